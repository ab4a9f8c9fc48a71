/*
 * Runs a battle from the hero's entrance to victory or defeat, and turns touches into aiming.
 * wellcomeGame brings the hero in and then calls back, onStartGame resets the counters, and each
 * nextRound puts up one enemy until the rounds run out and gameWin takes over. A lost battle can
 * resume through a video or added arrows, and both ways end in ProcessContinue. The shared flag
 * is_gameStart gates touches, so the paths that stop play clear it first. Replaying or moving on
 * clears the old figures, lays new platforms and enters through wellcomeGame again.
 */
#include "battle/GameManager.hpp"

#include <cmath>

#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/HeroFigurePrep.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/Platform.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/Extensions.hpp"
#include "gamedata/GameConfig.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

using engine::Vector2;
using engine::Vector3;

namespace {


// Without a main camera the screen point comes back unchanged.
engine::Vector2 ScreenToWorld(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void Analytics(const std::string& event, const std::string& param, const std::string& value) {
  if (auto& a = BattleContext::Get().analytics) a(event, param, value);
}

void Sound(const std::string& name) {
  if (auto& s = BattleContext::Get().playSound) s(name);
}

void ToolBar(bool forward) {
  if (BattleScreens::playToolBar) BattleScreens::playToolBar(forward);
}

}  // namespace

void GameManager::Awake() {
  // A second manager removes itself before it touches the flags, which belong to the running one.
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  is_camMove = false;
  is_gameStart = false;
}

void GameManager::Start() {
  // Planning begins here, so figures can be made before the battle. wellcomeGame asks again, which
  // leaves an unfinished plan for the same stage alone.
  PrepareStageFigures();
  HeroFigurePrep::Instance();  // the hero's figure, while the menu shows
}

void GameManager::OnEnable() {
  RegisterListener(this, EventID::HeroDie, [this](engine::Component*, const std::any&) { ProcessGameLose(); });
  RegisterListener(this, EventID::OutOfArrowNumber, [this](engine::Component*, const std::any&) {
    // Arrows are offered twice per battle: ProcessOutOfArrowNumber raises the counter from 0 to 1,
    // then to 2, and the third shortage is a defeat. onStartGame sets it back to 0.
    if (buyArrowLimitValue < 2) {
      ProcessOutOfArrowNumber();
    } else {
      ProcessingLose();
      ShowDefeatPopup();
    }
  });
  RegisterListener(this, EventID::BackToMain,
                   [this](engine::Component*, const std::any&) { ProcessBackToMainFromSetting(); });
}

void GameManager::OnDisable() {
  // The listeners capture this, so each one registered in OnEnable has to be removed here.
  RemoveListener(this, EventID::HeroDie);
  RemoveListener(this, EventID::OutOfArrowNumber);
  RemoveListener(this, EventID::BackToMain);
}

void GameManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the running
  // manager's state.
  if (instance == this) {
    instance = nullptr;
    is_gameStart = false;
    is_camMove = false;
  }
}

// ---- Platform chain ----

Platform* GameManager::SpawnPlatform() {
  engine::GameObject* go = ObjectPooling::Instance()->Spawn(platformPrefab, platformSpawn);
  Platform* p = go ? go->GetComponent<Platform>() : nullptr;
  if (!p) {
    engine::Debug::LogError("no platform template at " + platformPrefab);
    return nullptr;
  }
  // The new platform is only appended. Its position, colour, order and facing come from the next
  // resetListPlatform call.
  listPlatform.push_back(p);
  return p;
}

void GameManager::SpawnAllPlatforms() {
  ObjectPooling* pool = ObjectPooling::Instance();
  for (Platform* p : listPlatform) pool->Despawn(p->gameObject());
  listPlatform.clear();
  if (platformsAhead > 0) pool->Reserve(platformPrefab, platformsAhead);
  if (!colorStarts.empty())
    colorStart = colorStarts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colorStarts.size())))];
  Platform* bottom = SpawnPlatform();
  platformIdleHero = bottom;
  if (!bottom) return;
  bottom->setNumPlatform(engine::Random::Range(2, 4), -1);
  bottom->transform()->SetPosition({0, -1, 0});
  bottom->transform()->SetLocalScale({-1, 1, 1});
  resetListPlatform();
  float camY = _camera ? _camera->transform()->position().y : 0;
  // Stacks platforms until the top one stands at least 7 units above the camera. The reset after
  // each spawn gives the new platform its real height before the loop tests it, and a failed spawn
  // breaks out so the loop can't run forever.
  while (listPlatform.back()->transform()->position().y < camY + 7) {
    if (!SpawnPlatform()) break;
    resetListPlatform();
  }
}

// Works from the bottom up, because each platform takes its height, colour, order and facing from
// the one below, which must be up to date already. The first platform keeps its position and
// facing.
void GameManager::resetListPlatform() {
  if (listPlatform.empty()) return;
  listPlatform[0]->setColor(colorStart);
  listPlatform[0]->setSortingOder(startSorting);
  for (size_t i = 1; i < listPlatform.size(); ++i) {
    Platform* below = listPlatform[i - 1];
    Platform* p = listPlatform[i];
    // The next base stands on top of this one: a base at -1 with getNum() 3 puts it at -1 + 3 *
    // heightPlatform.
    float y = below->transform()->position().y + below->getNum() * GameConfig::heightPlatform;
    p->transform()->SetPosition({0, y, 0});
    p->setColor(getColorNextPlatform(below->getColor()));
    p->setSortingOder(below->getSortingOder() - 1);
    // The facing alternates along the chain: -1 at the bottom, then 1, then -1.
    p->transform()->SetLocalScale({-below->transform()->localScale().x, 1, 1});
  }
}

void GameManager::UpdateAllPlatforms() {
  if (listPlatform.empty()) return;
  float camY = _camera ? _camera->transform()->position().y : 0;
  if (listPlatform.front()->getPosYTop() < camY - 5) SpawnPlatform();
  if (listPlatform.back()->transform()->position().y < camY + 10) SpawnPlatform();
  resetListPlatform();
}

// Null for the top platform as well as for one that isn't in the chain.
Platform* GameManager::getNextPlatform(const Platform* p) const {
  for (size_t i = 0; i + 1 < listPlatform.size(); ++i)
    if (listPlatform[i] == p) return listPlatform[i + 1];
  return nullptr;
}

// Steps back two places where it can, otherwise one: index 5 gives 3, index 1 gives 0, and index 0
// gives itself. A platform outside the chain is returned as it came.
Platform* GameManager::getPreviousPlatform(const Platform* p) const {
  for (size_t i = 0; i < listPlatform.size(); ++i) {
    if (listPlatform[i] != p) continue;
    if (i >= 2) return listPlatform[i - 2];
    if (i >= 1) return listPlatform[i - 1];
    return listPlatform[i];
  }
  return const_cast<Platform*>(p);
}

int GameManager::getNumOfCurentPlatform(const Platform* p) const { return p ? p->getNum() : 0; }

engine::Color GameManager::getColorNextPlatform(engine::Color c) {
  // The factor compounds up the chain: if it were 0.9, the third platform would have 0.81 of the
  // start colour. Alpha is set to 1 each time and doesn't fade.
  const float k = GameConfig::percentColor;
  return {k * c.r, k * c.g, k * c.b, 1};
}

// ---- Hero ----

void GameManager::CreateHero() {
  // Made and dressed ahead while the menu showed: switching it on is all this costs.
  std::string path = HeroFigurePrep::TemplateOf(BattleContext::Get().heroId);
  engine::GameObject* go = ObjectPooling::Instance()->Spawn(path);
  Hero* hero = go ? go->GetComponent<Hero>() : nullptr;
  if (!hero) {
    engine::Debug::LogError("no hero template at " + path);
    return;
  }
  float s = BattleTuning::SIZE_OF_CHARACTER;
  go->transform()->SetLocalScale({s, s, s});
  go->transform()->SetPosition(spawnHeroPos);
  currentHero = hero;
  hero->platformIdle = platformIdleHero;
  hero->OnSpawn();
}

void GameManager::DespawnHero() {
  if (Hero* hero = currentHero.get()) {
    // The object goes back to the pool, so its coroutines and tweens must end first or they would
    // go on driving a figure that is hidden or in use again.
    hero->StopAllCoroutines();
    engine::Tween::Kill(hero->transform());
    ObjectPooling::Instance()->Despawn(hero->gameObject());
  }
  currentHero.reset();
}

void GameManager::ResetPosHero() {
  if (Hero* hero = currentHero.get()) hero->transform()->SetPosition(spawnHeroPos);
}

// Drops the hero in and times the start around it: landing at 0.5 s, the camera flag at 1 s and
// CallBack at 1.5 s. Without a hero nothing is scheduled and CallBack doesn't run.
void GameManager::wellcomeGame(std::function<void()> CallBack, bool /*isFromMainMenu*/) {
  PrepareStageFigures();
  CreateHero();
  Hero* hero = currentHero.get();
  if (!hero) return;
  hero->transform()->SetPosition({-1, 10, 0});
  engine::Tween::Move(hero->transform(), {0, GameConfig::posYHeroTheFirst, 0}, 0.5f).SetLink(hero);
  hero->playAnim("startGame");
  delayFunction(0.3f, [this] {
    // Looked up again when the delay ends, since the hero may have been despawned by then.
    if (Hero* h = currentHero.get()) h->playAudio(h->audio_start, "start");
  });
  delayFunction(1.f, [] { is_camMove = true; });
  Extensions::StartDelayMethod(this, 1.5f, [CallBack] {
    if (!CallBack) return;
    if (auto& music = BattleContext::Get().playMusic) music(1);
    CallBack();
  });
}

// ---- Rounds ----

void GameManager::onStartGame() {
  is_gameStart = true;
  buyArrowLimitValue = 0;
  secondChances = 0;
  const BattleContext& ctx = BattleContext::Get();
  floorLevelData = ctx.currentStage ? ctx.currentStage() : nullptr;
  EnemyFigurePool::Instance()->PrepareStage(floorLevelData);  // kept if it is the one planned
  // nextRound adds one before it reads the entry, so -1 makes the first round index 0.
  currentRound = -1;
  nextRound();
}

// With a and b spread evenly over 0 to 99, an item shows in 50 of 100 last rounds and 15 of 100
// others. Of the items shown, 30 in 100 are animated in the last round and 70 in 100 before it.
GameManager::ItemDraw GameManager::DrawBonusItem(bool lastRound, int a, int b) {
  ItemDraw d;
  d.shown = lastRound ? a <= 49 : a <= 14;
  d.animated = lastRound ? b < 30 : b < 70;
  return d;
}

engine::Color GameManager::EnemyBarColor(bool special) const {
  size_t i = special ? 1 : 0;
  return i < enemyHPColorList.size() ? enemyHPColorList[i] : engine::Color::white();
}

// Clears the last obstacle, then either starts the next round or ends the stage. With 5 rounds,
// indexes 0 to 4 are fought and the sixth call wins. Without stage data the count is 0, so the
// first call wins.
void GameManager::nextRound() {
  SwitchOffObstacle();
  ++currentRound;
  int rounds = floorLevelData ? floorLevelData->RoundCount() : 0;
  if (currentRound >= rounds) {
    gameWin();
    return;
  }
  const DataEnemySpawn_Ele* entry = floorLevelData->GetDataEnemyRound(currentRound);
  const BattleContext& ctx = BattleContext::Get();
  const DataObject* kind = entry ? EnemyFigurePool::KindOf(entry->idE) : nullptr;
  EnemyFigurePool* figures = EnemyFigurePool::Instance();
  // Made ahead while the hero walked in or climbed: switching it on is all a round start does.
  engine::GameObject* go = kind ? figures->Take(kind->enemyTemplate) : nullptr;
  Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr;
  if (!enemy) {
    // A figure without an Enemy goes back to the pool. With no opponent to fight, whether the
    // entry, kind or template is lacking, the stage ends as won instead of waiting for a fall that
    // can't come.
    if (go) figures->Give(go);
    gameWin();
    return;
  }
  float s = BattleTuning::SIZE_OF_CHARACTER;
  go->transform()->SetLocalScale({s, s, s});
  currentEnemy = enemy;
  Hero* hero = currentHero.get();
  // Worked out before moveNextPlatform sends the hero on, so that the next platform is still
  // counted from the one he stands on.
  enemy->platformIdle = getNextPlatform(hero ? hero->platformIdle.get() : platformIdleHero);
  enemy->UpdateInfoSpawn(kind->name, *entry);
  if (hero) hero->moveNextPlatform();

  bool last = currentRound == rounds - 1;
  ItemDraw item = DrawBonusItem(last, engine::Random::Range(0, 100), engine::Random::Range(0, 100));
  if (item.shown && hero && ctx.showBonusItem) {
    // An animated item starts in the middle, while a still one is placed up to 2.5 units to either
    // side.
    float x = item.animated ? 0.f : engine::Random::Range(-2.5f, 2.5f);
    float y = hero->transform()->position().y + engine::Random::Range(4.f, 6.5f);
    ctx.showBonusItem({x, y, 0}, engine::Random::Range(0, 4), item.animated);
  }
  // The index starts at 0 and the event carries the number counted from 1.
  PostEvent(this, EventID::UpdateRound, std::any(currentRound + 1));
}

// Height of the obstacle's holder above the hero, in world units.
float GameManager::ObstacleOffset(ObstacleType type) {
  switch (type) {
    case ObstacleType::SHAW: return 1;
    case ObstacleType::WOOD: return 2;
    case ObstacleType::ROPE: return 5;
    default: return 0;
  }
}

void GameManager::SpawnObstacle() {
  if (!floorLevelData || currentRound < 0 || currentRound >= floorLevelData->RoundCount()) return;
  const DataEnemySpawn_Ele* entry = floorLevelData->GetDataEnemyRound(currentRound);
  Hero* hero = currentHero.get();
  if (!entry || !hero) return;
  ObstaclesBase* obj = nullptr;
  switch (entry->obstacleType) {
    case ObstacleType::SHAW: obj = shaw; break;
    case ObstacleType::WOOD: obj = wood; break;
    case ObstacleType::ROPE: obj = rope; break;
    // A type without a case above leaves the round without an obstacle.
    default: return;
  }
  if (!obj) return;
  obstaclesBase = obj;
  engine::GameObject* holder = obj->holder();
  // Measured from the hero's present height: a ROPE for a hero at y 12 hangs at 12 + 5 = 17.
  holder->transform()->SetPosition({0, hero->transform()->position().y + ObstacleOffset(entry->obstacleType), 0});
  obj->gameObject()->SetActive(true);
  if (holder->activeSelf())
    obj->onEnableObj();  // still up from the round before: make it whole again
  else
    holder->SetActive(true);
}

void GameManager::SwitchOffObstacle() {
  if (obstaclesBase) obstaclesBase->onDisbleObj();
  // Cleared so that a second call before the next obstacle does nothing.
  obstaclesBase = nullptr;
}

std::string GameManager::StageLabel() const {
  const BattleContext& ctx = BattleContext::Get();
  // Map and stage are joined as tens and units: map 2, stage 3 gives Level_23.
  return "Level_" + std::to_string(ctx.mapId * 10 + ctx.stageId);
}

void GameManager::PrepareStageFigures() {
  const BattleContext& ctx = BattleContext::Get();
  EnemyFigurePool::Instance()->PrepareStage(ctx.currentStage ? ctx.currentStage() : nullptr);
}

// ---- Win and lose ----

void GameManager::gameWin() {
  engine::Debug::Log("_____________ WIN ________________");
  is_gameStart = false;
  const BattleContext& ctx = BattleContext::Get();
  // Called before the planning below, which asks currentStage again and so picks up a stage the
  // hook has moved on to.
  if (ctx.onStageWon) ctx.onStageWon();
  PrepareStageFigures();  // the next stage's, while the victory shows
  Analytics("Win_Game", "Next_Level", StageLabel());
  saveData();
  disableActiveDot();
  if (ctx.addGold && ctx.stageGold) ctx.addGold(ctx.stageGold());
  // Saved a second time because the gold was added after the first save.
  saveData();
  if (Hero* hero = currentHero.get()) hero->StopShieldEffect();
  Extensions::StartDelayMethod(this, 1, [] {
    if (auto& stop = BattleContext::Get().stopMusic) stop();
    if (BattleScreens::hideHud) BattleScreens::hideHud();
  });
  Extensions::StartDelayMethod(this, 2, [] {
    Sound("victory");
    if (BattleScreens::openResult) BattleScreens::openResult(true);
  });
}

// Shared by both defeats. After the hero's death ProcessGameLose goes on to offer a way to
// continue, while running out of arrows for the third time leads straight to the defeat screen.
void GameManager::ProcessingLose() {
  is_gameStart = false;
  Analytics("Close_Game", "At_Level", StageLabel());
  if (Enemy* e = currentEnemy.get()) e->DestroyCoolDownEle();
  ToolBar(false);
  disableActiveDot();
  if (Hero* hero = currentHero.get()) hero->StopShieldEffect();
  if (auto& stop = BattleContext::Get().stopMusic) stop();
}

void GameManager::ProcessGameLose() {
  ProcessingLose();
  delayFunction(3, [] {
    if (BattleScreens::openContinue) BattleScreens::openContinue();
  });
}

void GameManager::OnClickWatchVideoToContinueGame() {
  const BattleContext& ctx = BattleContext::Get();
  if (ctx.testMode) {
    ProcessContinueFromLoseGame();
    return;
  }
  if (ctx.videoReady && ctx.videoReady() && ctx.showVideo) {
    // 0 marks a video that continues the battle, 1 one that pays gold. Both fields are set before
    // showVideo, so the completion handler finds them even if it runs during that call.
    indexads = 0;
    videoRequested_ = true;
    ctx.showVideo();
  } else {
    onWatchVideoFail();
  }
}

void GameManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
  if (!videoRequested_) return;  // another screen asked for this one
  // Cleared before the reward is given, so a repeated completion for the same video pays nothing.
  videoRequested_ = false;
  if (indexads == 0) {
    ProcessContinueFromLoseGame();
    return;
  }
  const BattleContext& ctx = BattleContext::Get();
  if (ctx.addGold) ctx.addGold(100);
  if (ctx.countWatchedVideo) ctx.countWatchedVideo();
  saveData();
  if (BattleScreens::notice) BattleScreens::notice(kVideoGoldNotice, nullptr);
}

void GameManager::onWatchVideoGetCoin() {
  const BattleContext& ctx = BattleContext::Get();
  if (ctx.videoReady && ctx.videoReady() && ctx.showVideo) {
    indexads = 1;
    videoRequested_ = true;
    ctx.showVideo();
  } else {
    watchVideoFail();
  }
}

void GameManager::watchVideoFail() {
  if (BattleScreens::notice) BattleScreens::notice(kVideoNotReady, nullptr);
}

void GameManager::onWatchVideoFail() {
  if (BattleScreens::notice) {
    // The defeat screen is handed to the notice as its callback. Without a notice hook it opens
    // directly, so the player isn't left on a stopped battle.
    BattleScreens::notice(kVideoNotReady, [this] { ShowDefeatPopup(); });
  } else {
    ShowDefeatPopup();
  }
}

void GameManager::ProcessContinueFromLoseGame() {
  Hero* hero = currentHero.get();
  if (!hero) return;
  ++secondChances;
  // Set before OnSpawn so that the spawn can tell a revival from a first entrance. It stays set
  // until the continue effect calls back.
  hero->isRespawn = true;
  hero->OnSpawn();
  hero->playAnim("startGame");
  // The effect may call back after the hero is gone, so the callback holds a checked reference
  // instead of the plain pointer.
  engine::Ref<Hero> ref(hero);
  hero->onShowEffContinue([this, ref] {
    if (ref) ref->isRespawn = false;
    ProcessContinue();
  });
}

void GameManager::ProcessContinue() {
  is_gameStart = true;
  is_camMove = true;
  // A fallen enemy has no attack to restart, so it is left alone.
  if (Enemy* e = currentEnemy.get(); e && !e->is_die) e->ReEnemyAttack();
  ToolBar(true);
}

void GameManager::ProcessOutOfArrowNumber() {
  is_gameStart = false;
  Analytics("Out_Of_Arrow", "At_Level", StageLabel());
  ToolBar(false);
  if (Hero* hero = currentHero.get()) hero->StopShieldEffect();
  disableActiveDot();
  if (Enemy* e = currentEnemy.get(); e && !e->is_die) e->idle();
  ++buyArrowLimitValue;
  if (BattleScreens::openBuyArrow) BattleScreens::openBuyArrow();
}

void GameManager::AddArrowsToContinueGame(int arrowNumber) {
  Hero* hero = currentHero.get();
  if (!hero) return;
  ++secondChances;
  // The arrows come first: if play resumed with none, the next touch would report a shortage
  // again.
  hero->UpdateArrowNumber(arrowNumber);
  ProcessContinue();
  // Play has already resumed here, so the effect has no callback, unlike after a defeat, where the
  // battle waits for it.
  hero->onShowEffContinue(nullptr);
}

void GameManager::ShowDefeatPopup() {
  Sound("defeat");
  if (BattleScreens::openResult) BattleScreens::openResult(false);
}

// ---- Leaving and restarting ----

void GameManager::RemoveEnemy() {
  Enemy* e = currentEnemy.get();
  // The enemy may have been switched off or marked for destruction by its own fall, and then just
  // the reference is dropped.
  if (e && e->gameObject()->activeInHierarchy() && !e->IsDestroying()) e->DisableEnemy();
  currentEnemy.reset();
}

void GameManager::ResetCamera() {
  is_camMove = false;
  if (_camera) _camera->transform()->SetPosition({0, 0, -10});
}

void GameManager::ProcessBackToHome() {
  RemoveEnemy();
  DespawnHero();
  ResetCamera();
  const BattleContext& ctx = BattleContext::Get();
  if (ctx.showMainMenu) ctx.showMainMenu();
  delayFunction(1.2f, [] {
    engine::Camera* cam = engine::Camera::main();
    if (auto& zoom = BattleContext::Get().zoomCamera; zoom && cam) zoom(cam->orthographicSize, 3, 1);
  });
  SwitchOffObstacle();
}

void GameManager::ProcessBackToMainFromSetting() {
  is_gameStart = false;
  ToolBar(false);
  if (Hero* hero = currentHero.get()) hero->StopShieldEffect();
  disableActiveDot();
  if (Enemy* e = currentEnemy.get(); e && !e->is_die) e->idle();
  ProcessBackToHome();
}

void GameManager::ProcessReplayGame() {
  // The enemy and hero each refer to a platform of the old chain, so they leave before it is
  // rebuilt.
  RemoveEnemy();
  DespawnHero();
  SpawnAllPlatforms();
  ResetCamera();
  SwitchOffObstacle();
  PostEvent(this, EventID::UpdateMainGameElement);
  // The first round waits for the entrance: onStartGame runs from the callback, 1.5 s later.
  wellcomeGame([this] { onStartGame(); }, false);
}

void GameManager::ProcessNextLevel() {
  RemoveEnemy();
  // Done before the platforms are laid, because SpawnAllPlatforms fills up to a height measured
  // from the camera.
  ResetCamera();
  DespawnHero();
  SpawnAllPlatforms();
  PostEvent(this, EventID::UpdateMainGameElement);
  wellcomeGame([this] { onStartGame(); }, false);
}

bool GameManager::CanUseBoosterItem() const {
  Hero* hero = currentHero.get();
  return hero && !hero->is_die && is_gameStart && hero->body_animator && hero->body_animator->enabled() &&
         hero->is_idle;
}

void GameManager::camVibrate() {
  if (camAnim) camAnim->Play("cameraVir", 0);
  const BattleContext& ctx = BattleContext::Get();
  // A missing vibrationOn hook counts as switched off.
  if (ctx.vibrationOn && ctx.vibrationOn() && ctx.vibrate) ctx.vibrate();
}

void GameManager::CallEffectCongratulation() {
  if (engine::GameObject* fx = ObjectPooling::Instance()->Spawn(effectCongra)) {
    fx->transform()->SetLocalScale({1, 1, 1});
    fx->transform()->SetLocalPosition({0, 0, 0});
  }
}

void GameManager::saveData() {
  if (auto& save = BattleContext::Get().saveGameData) save();
}

// ---- Aiming ----

void GameManager::disableActiveDot() {
  // The start dot also marks a pull in progress: once it is hidden, onClickDrag ignores further
  // movement. Hiding the dots therefore cuts off aiming too.
  if (dotStart) dotStart->SetActive(false);
  if (dotEnd) dotEnd->SetActive(false);
  if (lineDot) lineDot->gameObject()->SetActive(false);
}

void GameManager::onClickDown(Vector2 screen) {
  if (!is_gameStart) return;
  Hero* hero = currentHero.get();
  if (!hero) return;
  // Tested ahead of canAttack, so a touch with an empty quiver reports the shortage even when the
  // hero couldn't shoot yet.
  if (hero->arrowNumber <= 0) {
    PostEvent(this, EventID::OutOfArrowNumber);
    return;
  }
  if (!hero->canAttack || hero->is_die) return;
  // Kept in world units as the fixed end of the pull. Dots and line both start here, so the line
  // has no length until the first drag.
  pointStart = ScreenToWorld(screen);
  for (engine::GameObject* dot : {dotStart, dotEnd}) {
    if (!dot) continue;
    dot->transform()->SetPosition(pointStart);
    dot->SetActive(true);
  }
  if (lineDot) {
    lineDot->SetPositionCount(2);
    lineDot->SetPosition(0, pointStart);
    lineDot->SetPosition(1, pointStart);
    lineDot->gameObject()->SetActive(true);
  }
  hero->archeryDown();
}

void GameManager::onClickDrag(Vector2 screen) {
  Hero* hero = currentHero.get();
  if (!hero || !hero->canAttack || !is_gameStart || !dotStart || !dotStart->activeSelf()) return;
  Vector2 p = ScreenToWorld(screen);
  if (dotEnd) dotEnd->transform()->SetPosition(p);
  if (lineDot) {
    lineDot->SetPositionCount(2);
    lineDot->SetPosition(0, pointStart);
    lineDot->SetPosition(1, p);
  }
  Vector2 pull = p - pointStart;
  float angle = 0;
  // A pull of almost no length has no direction, so its angle stays 0. The clamp keeps rounding
  // from pushing the dot product outside the range acos accepts.
  if (pull.sqrMagnitude() > 1e-12f)
    angle = std::acos(engine::Mathf::Clamp(Vector2::Dot(pull.normalized(), {0, 1}), -1, 1)) *
            engine::Mathf::Rad2Deg;
  // Strength is twice the pull's length, and the angle is measured from straight up, 0 to 180
  // degrees, the same for left and right. A pull of (3, -4) has length 5 and gives strength 10 and
  // about 143 degrees.
  hero->archeryUp(2 * pull.magnitude(), angle);
}

void GameManager::onClickUp(Vector2 /*screen*/) {
  Hero* hero = currentHero.get();
  if (!hero || !hero->canAttack || !is_gameStart) return;
  disableActiveDot();
  hero->ExecuteAttack();
  // Posted after ExecuteAttack, so listeners run once the attack call has returned.
  PostEvent(this, EventID::HeroAtacked);
}
