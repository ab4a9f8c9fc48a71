#include "BattleSetup.hpp"

#include <cstdio>

#include "BattleAudio.hpp"
#include "BattleScreensLayout.hpp"
#include "BattleServices.hpp"
#include "CareerBot.hpp"
#include "BattleTemplates.hpp"
#include "BattleTemplatesFx.hpp"
#include "CountersSetup.hpp"
#include "EnemyLooks.hpp"
#include "MainMenuBuilder.hpp"
#include "ServicesSetup.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/CameraMove.hpp"
#include "battle/EleCoolDown.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/ObjectPooling.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "foundation/Extensions.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapTotalLevel.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AdsManager.hpp"

namespace app {

namespace {

// The battle plays what the saved profile says: the selected hero and bow, the stage reached.
void SyncFromProfile() {
  GameNewManager* profile = GameNewManager::Instance();
  if (!profile) return;
  BattleContext& ctx = BattleContext::Get();
  ctx.heroId = profile->SelectedHeroId();
  ctx.heroLevel = profile->SelectedHeroLevel();
  ctx.evolutionLevel = profile->SelectedEvolutionLevel();
  ctx.bowId = std::max(0, profile->SelectedBowId());
  ctx.bowLevel = profile->SelectedBowLevel();
  ctx.mapId = profile->GetCurrentMap();
  ctx.stageId = profile->GetCurrentMission();
  ctx.tryingHero = profile->isTryingHero;
}

struct AutoplayState {
  bool on = false;
  int stagesWanted = -1;
  int stagesDone = 0;
  int mapPlayed = 0;
  int stagePlayed = 0;
};

AutoplayState& Auto() {
  static AutoplayState s;
  return s;
}

// The chain starts with a screen's worth of platforms and each round's climb adds at most
// two: the longest stage of the campaign says how many the pool keeps ready.
size_t PlatformsForLongestStage() {
  constexpr size_t kFirstScreen = 10;
  const BattleContext& ctx = BattleContext::Get();
  if (!ctx.tables) return 0;
  int rounds = 0;
  for (const MapTotalLevel& map : ctx.tables->campaign.listAllMap)
    for (const MapLevel& stage : map.listStage) rounds = std::max(rounds, stage.RoundCount());
  return kFirstScreen + 2 * static_cast<size_t>(rounds);
}

const MapTotalLevel* CurrentMap() {
  const BattleContext& ctx = BattleContext::Get();
  if (!ctx.tables) return nullptr;
  const auto& maps = ctx.tables->campaign.listAllMap;
  if (ctx.mapId < 0 || ctx.mapId >= static_cast<int>(maps.size())) return nullptr;
  return &maps[static_cast<size_t>(ctx.mapId)];
}

// Readies the game scene's field: the player's stage laid out under the menu, or, when the
// scene opens straight into a battle, the battle started as the start button would.
class BattleStarter final : public engine::Component {
 public:
  void Start() override {
    GameManager* gm = GameManager::instance;
    if (!gm) {
      engine::Debug::LogError("the game scene has no battle controller");
      return;
    }
    PrepareStageFromProfile();
    gm->platformsAhead = PlatformsForLongestStage();
    gm->SpawnAllPlatforms();
    if (Auto().on) {
      auto* bot = gameObject()->AddComponent<AutoPlayer>();
      bot->onResultAnswered = [] {
        const AutoplayState& a = Auto();
        if (a.stagesWanted > 0 && a.stagesDone >= a.stagesWanted)
          if (auto* app = engine::Application::current()) app->Quit(0);
      };
    }
    if (GamePlayOpening() != GameOpening::Battle) {
      // The menu looks at the foot of the stair from close by.
      if (engine::Camera* cam = engine::Camera::main())
        cam->orthographicSize = CameraMove::ORTHO_SIZE_DEFAULT;
      return;
    }
    if (MainMenuCanvas* menu = MainMenuCanvas::Instance) {
      menu->StartToGame();
      return;
    }
    UIController::ZoomMainCamera(CameraMove::ORTHO_SIZE_DEFAULT, CameraMove::OrthoSizeCalculated, 1);
    if (BattleScreens::showHud) BattleScreens::showHud();
    gm->wellcomeGame([gm] { gm->onStartGame(); }, true);
  }
};

// One line per stage result, before the result screen opens.
void ReportStage(bool victory) {
  AutoplayState& a = Auto();
  GameManager* gm = GameManager::instance;
  Hero* hero = gm ? gm->currentHero.get() : nullptr;
  int total = gm && gm->floorLevelData ? gm->floorLevelData->RoundCount() : 0;
  int done = victory ? total : (gm ? std::max(0, gm->currentRound) : 0);
  std::printf("stage %d-%d: %s rounds %d/%d arrows %d hp %d\n", a.mapPlayed + 1, a.stagePlayed + 1,
              victory ? "victory" : "defeat", done, total, hero ? hero->arrowNumber : 0,
              hero ? static_cast<int>(hero->currentHP) : 0);
  std::fflush(stdout);
  ++a.stagesDone;
  if (a.on) CareerBot::OnStageResult(victory);
  // The next result line names the stage the result screen leads to.
  const BattleContext& ctx = BattleContext::Get();
  a.mapPlayed = ctx.mapId;
  a.stagePlayed = ctx.stageId;
}

}  // namespace

void PrepareStageFromProfile() {
  SyncFromProfile();
  const BattleContext& ctx = BattleContext::Get();
  Auto().mapPlayed = ctx.mapId;
  Auto().stagePlayed = ctx.stageId;
}

void ConfigureBattle(const engine::AppOptions& options) {
  BattleLayers::Configure();
  BattleContext& ctx = BattleContext::Get();
  ObjectDataManager* data = ObjectDataManager::Instance();
  ctx.tables = data && data->loaded() ? &data->data : nullptr;
  // The catalogue says which figure and behaviour each enemy id gets.
  if (ctx.tables) RegisterEnemyTemplates(ctx.tables->campaign.enemyCollection);
  ctx.testMode = options.testMode;
  WireBattleServices();
  ctx.zoomCamera = UIController::ZoomMainCamera;
  // The hero the next start will fight with, as the hero screen leaves it.
  HeroFigurePrep::wantedLook = [] {
    const BattleContext& c = BattleContext::Get();
    GameNewManager* p = GameNewManager::IsNull() ? nullptr : GameNewManager::Instance();
    if (!p) return HeroFigurePrep::Look{c.heroId, c.evolutionLevel, c.bowId};
    return HeroFigurePrep::Look{p->SelectedHeroId(), p->SelectedEvolutionLevel(),
                                std::max(0, p->SelectedBowId())};
  };
  SceneryHooks::Install();
  ObjectPooling::countdownStarted = [](engine::GameObject* cd, float seconds,
                                       const std::function<void()>& done) {
    auto* c = cd->GetComponent<CountDown>();
    if (auto* bar = cd->GetComponent<EleCoolDown>()) {
      if (c) c->Run(seconds);
      bar->CallCoolDown(seconds, done);
    } else if (c) {
      c->Run(seconds, done);
    }
  };
  // A collected bonus item adds one booster to the store, which tells the HUD.
  ItemEarn::giveBooster = [](int resourceId) {
    if (ResourcesUtil* store = ResourcesUtil::Instance())
      store->AddResource(TypeResources::Resources, resourceId, 1, true);
  };
  ctx.currentStage = []() -> const MapLevel* {
    const MapTotalLevel* map = CurrentMap();
    int s = BattleContext::Get().stageId;
    if (!map || s < 0 || s >= static_cast<int>(map->listStage.size())) return nullptr;
    return &map->listStage[static_cast<size_t>(s)];
  };
  ctx.bossProperties = []() -> const BossPropertiesFollowMap* {
    const MapTotalLevel* map = CurrentMap();
    return map ? &map->bossProperties : nullptr;
  };
  ctx.stageGold = [] {
    const MapLevel* stage = BattleContext::Get().currentStage();
    return stage ? stage->listStageByDifficult[0].rwGold : 0;
  };
  SetUpBattleAudio();
  WireMainMenu(options);
  WireBattleToServices();  // analytics and rewarded videos
  SyncFromProfile();
  if (GameNewManager::Instance()) {
    // The profile advances the campaign, saves, and pays the stage's gold in one go.
    ctx.onStageWon = [] {
      if (GameNewManager* profile = GameNewManager::Instance()) profile->OnStageWon();
      CountStageWon();
      SyncFromProfile();
    };
    ctx.stageGold = nullptr;
    ctx.addGold = [](int gold) {
      if (ResourcesUtil* store = ResourcesUtil::Instance())
        store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold),
                           gold, true);
    };
  } else {
    // Without a profile the campaign position lives for the run.
    ctx.onStageWon = [] {
      BattleContext& c = BattleContext::Get();
      if (++c.stageId >= CampaignLimits::MAX_STAGE_IN_MAP) {
        c.stageId = 0;
        c.mapId = std::min(c.mapId + 1, CampaignLimits::MAX_MAP_VALUE);
      }
    };
  }

  AutoplayState& a = Auto();
  a = AutoplayState{};
  a.on = options.autoplay;
  a.stagesWanted = options.stages;
  RegisterBattleScreenTemplates();
  InstallBattleScreens(ReportStage);
}

void UnwireBattle() {
  BattleContext::Get() = BattleContext{};
  SceneryHooks::Uninstall();
  BattleScreens::showHud = nullptr;
  BattleScreens::hideHud = nullptr;
  BattleScreens::playToolBar = nullptr;
  BattleScreens::openContinue = nullptr;
  BattleScreens::openBuyArrow = nullptr;
  BattleScreens::openResult = nullptr;
  BattleScreens::notice = nullptr;
  HeroFigurePrep::wantedLook = nullptr;
  EnemyFigurePool::picturesOf = nullptr;
  ObjectPooling::countdownStarted = nullptr;
  ItemEarn::giveBooster = nullptr;
  ItemEarn::buttonPosition = nullptr;
  MainMenuCanvas::prepareBattle = nullptr;
  MainMenuCanvas::canReceiveDailyGift = nullptr;
  Auto() = AutoplayState{};
}

void AddBattleStarter() {
  engine::GameObject::Create("BattleStarter")->AddComponent<BattleStarter>();
}

}  // namespace app
