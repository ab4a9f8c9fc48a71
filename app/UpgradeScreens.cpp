#include "UpgradeScreens.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "ArcherFigure.hpp"
#include "BattleArt.hpp"
#include "BattleTemplates.hpp"
#include "CareerBot.hpp"
#include "FigureView.hpp"
#include "GamePlayScene.hpp"
#include "MainMenuBuilder.hpp"
#include "PopupViews.hpp"
#include "ScreensAhead.hpp"
#include "UITemplates.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/GameManager.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIFactory.hpp"
#include "foundation/Extensions.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "progression/EleBowUI.hpp"
#include "progression/EleCharacter.hpp"
#include "progression/ModuleUIUpgradeBow.hpp"
#include "progression/ModuleUIUpgradeHero.hpp"
#include "progression/ModuleUIUpgradeStat.hpp"
#include "services/LocalizeHelper.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/UIText.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace ui_look;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Color kNight = Color::FromBytes(28, 34, 58);
const Color kBlue = Color::FromBytes(64, 132, 226);
constexpr float kSlotSize = 132;
constexpr float kSlotStep = 148;
// The figure's feet stand at its root; its head is about this far above (world units).
constexpr float kFigureHeight = 1.05f;
// Real seconds from the way home to choosing the hero tab: the menu's fade is over by then.
constexpr float kTabAfterHome = 1.2f;

// Lays the strip's slots side by side and keeps the chosen one in view.
class SlotStripLayout final : public engine::Component {
 public:
  engine::Ref<DataIndex> selector;
  float visibleHalfWidth = 380;

  void LateUpdate() override {
    const auto& kids = transform()->children();
    const int n = static_cast<int>(kids.size());
    const float full = (n - 1) * kSlotStep;
    const float room = std::max(0.f, full * 0.5f - visibleHalfWidth);
    int chosen = selector ? selector->Index() : -1;
    if (chosen >= 0) {
      float at = chosen * kSlotStep - full * 0.5f + offset_;
      if (at > visibleHalfWidth) target_ -= at - visibleHalfWidth;
      if (at < -visibleHalfWidth) target_ += -visibleHalfWidth - at;
    }
    target_ = std::clamp(target_, -room, room);
    float k = std::min(1.f, engine::Time::unscaledDeltaTime * 12);
    offset_ += (target_ - offset_) * k;
    if (std::abs(target_ - offset_) < 0.5f) offset_ = target_;
    for (int i = 0; i < n; ++i) {
      GameObject* go = kids[static_cast<size_t>(i)]->gameObject();
      auto* rt = go->GetComponent<engine::RectTransform>();
      if (!rt) continue;
      float x = i * kSlotStep - full * 0.5f + offset_;
      rt->anchoredPosition = {x, 0};
      // Slots that scrolled under the browse arrows are put away.
      bool inView = std::abs(x) <= visibleHalfWidth + kSlotStep * 0.5f;
      if (go->activeSelf() != inView) go->SetActive(inView);
    }
  }

 private:
  float offset_ = 0;
  float target_ = 0;
};

engine::Label* Text(Transform* parent, const std::string& text, float size, Vector2 anchor,
                    Vector2 pos, Vector2 box, Color color = Color::white()) {
  engine::Label* l = engine::UIFactory::CreateLabel(parent, text, size, anchor, pos, box);
  l->color = color;
  return l;
}

constexpr size_t kLineRoom = 128;

engine::RichLabel* Rich(Transform* parent, float size, Vector2 anchor, Vector2 pos, Vector2 box,
                        engine::Label::Align align = engine::Label::Align::MiddleLeft) {
  engine::RichLabel* l = engine::UIFactory::CreateRichLabel(parent, "", size, anchor, pos, box);
  l->color = Color::white();
  l->alignment = align;
  l->icons = {engine::Sprite::Load("coin.svg"), engine::Sprite::Load("gem.svg")};
  // Room for a stat or price line with its tags, made with the screen: the lines are
  // written into this text, so showing a hero or bow for the first time allocates nothing.
  l->text.reserve(kLineRoom);
  return l;
}

// A raised button whose text is a rich label (price lines with icons).
engine::Button* PriceButton(Transform* parent, Vector2 pos, Vector2 size, Color color,
                            engine::Ref<engine::RichLabel>& label) {
  engine::Button* b = BuildPressButton(parent, "", {0.5f, 0}, pos, size, color);
  Transform* face = b->transform()->Find("Face");
  engine::RichLabel* rich =
      Rich(face ? face : b->transform(), 40, kCentre, {}, size, engine::Label::Align::MiddleCenter);
  rich->bold = true;
  rich->shadow = true;
  label = rich;
  return b;
}

// The glowing stand the figure is drawn over.
void Stand(Transform* parent, Vector2 pos, float size) {
  engine::Image* glow =
      engine::UIFactory::CreateImage(parent, "Glow", Color::white(), kCentre, pos, {size, size});
  glow->sprite = engine::Sprite::Load("ui/glow_rays.svg");
  glow->color = Color(1, 0.93f, 0.6f, 0.9f);
  glow->preserveAspect = true;
  glow->raycastTarget = false;
  engine::Image* disc = engine::UIFactory::CreateImage(parent, "Disc", Color(1, 1, 1, 0.16f),
                                                       kCentre, {pos.x, pos.y - size * 0.43f},
                                                       {size * 0.5f, size * 0.1f}, size * 0.05f);
  disc->raycastTarget = false;
}

// A figure of the battle far off the field, posed drawing its bow.
struct Figure {
  GameObject* root = nullptr;
  ArcherRig rig;
  engine::SpriteRenderer* arrow = nullptr;
};

void PoseFigure(const ArcherRig& rig) {
  rig.bodyAnimator->Play("Idle");
  rig.bodyAnimator->Sample();
  rig.bodyAnimator->set_enabled(false);
  PoseDraw(rig, 1.35f, 118);
}

Figure BuildFigure(int heroId, int bowId, Vector3 place) {
  Figure f;
  f.root = GameObject::Create("DisplayFigure");
  FigureLook look = HeroFigureLook(heroId);
  look.bowId = bowId;
  look.protectTag.clear();
  BuildArcherFigure(*f.root, look, f.rig);
  f.root->transform()->SetPosition(place);
  // Mirrored as in the battle.
  f.root->transform()->SetLocalScale({-ArcherGeometry::kScale, ArcherGeometry::kScale, 1});
  f.rig.bodyAnimator->BindBool("IsUpgrade", "x3Arrow", "Idle");
  PoseFigure(f.rig);
  f.root->AddComponent<StringArmReach>()->rig = f.rig;
  GameObject* nocked = GameObject::Create("NockedArrow");
  nocked->transform()->SetParent(f.rig.arrowHolder, false);
  nocked->transform()->SetLocalPosition({-1.7f, 0, 0});
  f.arrow = nocked->AddComponent<engine::SpriteRenderer>();
  f.arrow->sprite = ArrowSprite(bowId);
  f.arrow->SetSortingLayerName(BattleSorting::Effects);
  f.arrow->sortingOrder = 50;
  return f;
}

// The head the hero wears at that evolution level.
void AddHair(const Figure& f, int heroId, int evolution) {
  const auto* hair = engine::Resources::Load("Hero/hero_" + std::to_string(heroId) + "_hair_" +
                                             std::to_string(std::max(0, evolution)));
  if (!hair) return;
  GameObject* h = engine::Instantiate(hair, f.rig.headPosSpawn);
  h->transform()->SetLocalPosition({0, 0, 0});
}

int InUseBowId() {
  GameNewManager* p = GameNewManager::Instance();
  int id = p && p->dataPlayerCreated ? p->SelectedBowId() : 0;
  return std::max(0, id);
}

int InUseHeroId() {
  GameNewManager* p = GameNewManager::Instance();
  return p && p->dataPlayerCreated ? p->SelectedHeroId() : 0;
}

// The figure view in a rect, showing a figure from its feet up (or its head, for a slot).
FigureView* AddFigureView(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  engine::RectTransform* rt =
      engine::UIFactory::CreateRect(parent, "FigureView", anchor, pos, size);
  return rt->gameObject()->AddComponent<FigureView>();
}

void FrameWhole(FigureView& view, const Figure& f) {
  view.SetFigure(f.root);
  Vector3 p = f.root->transform()->position();
  view.worldCentre = {p.x + 0.02f, p.y + kFigureHeight * 0.5f + 0.03f};
  view.worldHeight = kFigureHeight * 1.3f;
}

void FrameHead(FigureView& view, const Figure& f) {
  view.SetFigure(f.root);
  Vector3 h = f.rig.head ? f.rig.head->position() : f.root->transform()->position();
  view.worldCentre = {h.x, h.y + 0.16f};
  view.worldHeight = 0.52f;
  view.clip = true;
}

// A hero slot's picture: the hero's own head, drawn like the battle draws it.
void AddPortrait(EleCharSlot& slot, int heroId) {
  Figure f = BuildFigure(heroId, 0, FigureView::NextFigurePlace());
  f.rig.bowRenderer->gameObject()->SetActive(false);
  AddHair(f, heroId, 0);
  FigureView* portrait =
      AddFigureView(slot.transform(), kCentre, {0, 4}, {kSlotSize - 12, kSlotSize - 12});
  portrait->transform()->SetSiblingIndex(3);  // over the tile, under the lock band
  FrameHead(*portrait, f);
}

// One slot: a rounded tile with its picture, a lock band, a coming-soon mark and a ring
// that shows while it is chosen.
EleCharSlot* BuildSlot(Transform* strip) {
  engine::RectTransform* rt =
      engine::UIFactory::CreateRect(strip, "Slot", kCentre, {}, {kSlotSize, kSlotSize});
  GameObject* go = rt->gameObject();
  engine::Image* ring = engine::UIFactory::CreateImage(go->transform(), "Ring", kOrange, kCentre,
                                                       {}, {kSlotSize + 18, kSlotSize + 18}, 34);
  ring->raycastTarget = false;
  engine::Image* tile =
      engine::UIFactory::CreateImage(go->transform(), "Tile", Color::FromBytes(236, 232, 222),
                                     kCentre, {}, {kSlotSize, kSlotSize}, 28);
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->targetGraphic = tile;
  toggle->transition = engine::Selectable::Transition::Scale;
  engine::Image* ava = engine::UIFactory::CreateImage(
      go->transform(), "Avatar", Color::white(), kCentre, {}, {kSlotSize - 20, kSlotSize - 20});
  ava->preserveAspect = true;
  ava->raycastTarget = false;
  engine::Image* lock =
      engine::UIFactory::CreateImage(go->transform(), "Lock", Color(0.05f, 0.07f, 0.14f, 0.72f),
                                     {0.5f, 0}, {0, 8}, {kSlotSize - 16, 40}, 14);
  lock->raycastTarget = false;
  engine::Image* padlock = engine::UIFactory::CreateImage(lock->transform(), "Padlock",
                                                          Color::white(), kCentre, {}, {34, 34});
  padlock->sprite = engine::Sprite::Load("ui/icon_lock.svg");
  padlock->preserveAspect = true;
  padlock->raycastTarget = false;
  engine::Image* soon = engine::UIFactory::CreateImage(go->transform(), "ComingSoon",
                                                       Color::white(), kCentre, {0, 10}, {70, 70});
  soon->sprite = engine::Sprite::Load("ui/icon_question.svg");
  soon->preserveAspect = true;
  soon->raycastTarget = false;
  auto* slot = go->AddComponent<EleCharSlot>();
  slot->characterAva = ava;
  slot->lockBar = lock->gameObject();
  slot->comingSoon = soon->gameObject();
  slot->highlight = ring->gameObject();
  slot->myToggle = toggle;
  ring->gameObject()->SetActive(false);
  return slot;
}

// The parts both upgrade screens share: the name, the figure over its stand, the stats
// card, the buttons and the slot strip with its browse arrows.
struct ScreenParts {
  engine::RectTransform* board = nullptr;
  engine::RectTransform* figureArea = nullptr;
  engine::Image* card = nullptr;
};

ScreenParts BuildScreenFrame(GameObject& root, UpgradeScreenBase& s) {
  ScreenParts parts;
  PanelRect(root)->Stretch();
  engine::RectTransform* board =
      engine::UIFactory::CreateRect(root.transform(), "Board", kCentre, {}, {});
  board->Stretch();
  parts.board = board;
  s.board = board;
  Transform* b = board->transform();

  engine::Label* name = Text(b, "", 66, {0.5f, 1}, {0, -200}, {1000, 96});
  name->bold = true;
  name->outline = true;
  s.nameLabel = name;
  s.gloryName = Rich(b, 42, {0.5f, 1}, {0, -292}, {900, 60}, engine::Label::Align::MiddleCenter);

  engine::RectTransform* area =
      engine::UIFactory::CreateRect(b, "FigureArea", {0.5f, 1}, {0, -350}, {760, 660});
  parts.figureArea = area;
  // A soft window over the busy field behind, so the figure reads at a glance.
  engine::Image* window = engine::UIFactory::CreateImage(
      area->transform(), "Window", Color(0.08f, 0.1f, 0.2f, 0.38f), kCentre, {}, {760, 660}, 60);
  window->raycastTarget = false;
  Stand(area->transform(), {0, 0}, 640);
  engine::Image* soon = engine::UIFactory::CreateImage(
      area->transform(), "ComingSoonIcon", Color::white(), kCentre, {0, 40}, {260, 260});
  soon->sprite = engine::Sprite::Load("ui/icon_question.svg");
  soon->preserveAspect = true;
  soon->raycastTarget = false;
  soon->gameObject()->SetActive(false);
  s.comingSoonIcon = soon->gameObject();

  engine::Image* card =
      engine::UIFactory::CreateImage(b, "StatsCard", Color(kNight.r, kNight.g, kNight.b, 0.9f),
                                     {0.5f, 0}, {0, 610}, {980, 270}, 40);
  card->raycastTarget = false;
  parts.card = card;
  s.levelLabel = Rich(card->transform(), 40, {0, 1}, {40, -20}, {460, 110});
  s.levelLabel->GetComponent<engine::RectTransform>()->pivot = {0, 1};
  s.damageLabel = Rich(card->transform(), 40, {0, 0}, {40, 20}, {460, 110});
  s.damageLabel->GetComponent<engine::RectTransform>()->pivot = {0, 0};

  engine::Ref<UpgradeScreenBase> self(&s);
  engine::Button* apply = BuildPressButton(b, UIText("apply"), {0.5f, 0}, {-265, 440}, {400, 140},
                                           kBlue, "ui/icon_check.svg");
  if (auto* l = apply->GetComponentInChildren<engine::Label>()) LocalizeHelper::Attach(l, "apply");
  s.applyBtn = apply;
  s.upgradeBtn = PriceButton(b, {235, 440}, {500, 140}, kGreen, s.upgradeLabel);
  s.unlockBtn = PriceButton(b, {235, 440}, {500, 140}, kOrange, s.unlockLabel);

  engine::RectTransform* strip =
      engine::UIFactory::CreateRect(b, "SlotStrip", {0.5f, 0}, {0, 250}, {860, kSlotSize + 30});
  auto* selector = strip->gameObject()->AddComponent<DataIndex>();
  selector->index = -1;
  selector->lastIndex = -1;
  strip->gameObject()->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;
  strip->gameObject()->AddComponent<SlotStripLayout>()->selector = selector;
  s.changeIndex = selector;
  s.slotStrip = strip;
  s.makeSlot = BuildSlot;
  for (int side : {-1, 1}) {
    engine::Button* arrow =
        BuildPressButton(b, side < 0 ? "<" : ">", {0.5f, 0}, {side * 480.f, 266}, {90, 130},
                         Color::FromBytes(92, 100, 124));
    arrow->onClick.AddListener([self, side] {
      if (self) self->Browse(side);
    });
  }
  return parts;
}

void BuildHeroScreen(GameObject& root, ModuleUIUpgradeHero& s) {
  ScreenParts parts = BuildScreenFrame(root, s);
  s.hpLabel = Rich(parts.card->transform(), 40, {1, 1}, {-30, -20}, {470, 110});
  s.hpLabel->GetComponent<engine::RectTransform>()->pivot = {1, 1};
  s.evolutionLevelLabel = Rich(parts.card->transform(), 40, {1, 0}, {-30, 20}, {470, 110});
  s.evolutionLevelLabel->GetComponent<engine::RectTransform>()->pivot = {1, 0};

  FigureView* view = AddFigureView(parts.figureArea->transform(), kCentre, {0, 0}, {760, 660});
  s.display = view->gameObject();
  auto* character = root.AddComponent<EleCharacter>();
  s.characterUIControl = character;
  engine::Ref<FigureView> viewRef(view);
  engine::Ref<ModuleUIUpgradeHero> self(&s);
  const Vector3 place = FigureView::NextFigurePlace();
  // The figure shown stays while its hero and bow do: opening the screen again builds nothing.
  auto shown = std::make_shared<std::pair<int, int>>(-1, -1);
  character->buildBody = [viewRef, self, place, shown](EleCharacter& c, int heroId) {
    const std::pair<int, int> wanted{heroId, InUseBowId()};
    if (viewRef && viewRef->figureRoot && c.charAnim && *shown == wanted) return;
    *shown = wanted;
    Figure f = BuildFigure(heroId, wanted.second, place);
    c.headPos = f.rig.headPosSpawn;
    c.charAnim = f.rig.bodyAnimator;
    c.upgradeGloryEff = f.rig.effLight;
    c.evolutionEff = f.rig.effectContinue;
    if (self) self->auraEff = f.rig.effAura;
    if (viewRef) FrameWhole(*viewRef, f);
  };
  character->pose = [](EleCharacter& c) {
    if (c.charAnim) {
      auto* holder = c.charAnim->gameObject()->GetComponentInParent<ArcherRigHolder>();
      if (holder) PoseFigure(holder->rig);
    }
  };
  // Each hero slot shows the hero's own head, drawn like the battle draws it. The heads are
  // built a frame each when the screen is made ahead, else all when it is switched on.
  auto* later = root.AddComponent<StepsLater>();
  engine::Ref<StepsLater> laterRef(later);
  s.decorateSlot = [laterRef](EleCharSlot& slot, int heroId) {
    if (slot.characterAva && slot.characterAva->sprite) return;
    if (slot.characterAva) slot.characterAva->set_enabled(false);
    engine::Ref<EleCharSlot> slotRef(&slot);
    auto portrait = [slotRef, heroId] {
      if (slotRef) AddPortrait(*slotRef, heroId);
    };
    if (laterRef) {
      // Its pictures are read from disk in a frame of their own, before the one that builds it.
      laterRef->pending.push_back([heroId] {
        for (const std::string& path : ArcherFigurePictures(HeroFigureLook(heroId)))
          engine::Sprite::Load(path);
      });
      laterRef->pending.push_back(std::move(portrait));
    } else
      portrait();
  };
  s.upgradeBtn->onClick.AddListener([self] {
    if (self) self->OnClickUpgradeChar();
  });
  s.unlockBtn->onClick.AddListener([self] {
    if (self) self->OnClickUnlockChar();
  });
  s.applyBtn->onClick.AddListener([self] {
    if (self) self->OnClickApplyHero();
  });
  root.SetActive(false);
}

void BuildBowScreen(GameObject& root, ModuleUIUpgradeBow& s) {
  ScreenParts parts = BuildScreenFrame(root, s);
  s.arrowNumberLabel = Rich(parts.card->transform(), 40, {1, 1}, {-30, -20}, {470, 110});
  s.arrowNumberLabel->GetComponent<engine::RectTransform>()->pivot = {1, 1};
  s.effectLabel = Rich(parts.card->transform(), 40, {1, 0}, {-30, 20}, {470, 110});
  s.effectLabel->GetComponent<engine::RectTransform>()->pivot = {1, 0};

  FigureView* view = AddFigureView(parts.figureArea->transform(), kCentre, {0, 0}, {760, 660});
  s.display = view->gameObject();
  auto* bowUI = root.AddComponent<EleBowUI>();
  s.bowUIControl = bowUI;
  engine::Ref<ModuleUIUpgradeBow> self(&s);
  // The hero in use shows each bow at full draw, its arrow on the string; the figure is
  // made again when the screen opens with another hero (or head) in use than it shows.
  engine::Ref<FigureView> viewRef(view);
  engine::Ref<EleBowUI> bowRef(bowUI);
  const Vector3 place = FigureView::NextFigurePlace();
  auto shown = std::make_shared<std::pair<int, int>>(-1, -1);
  auto dress = [viewRef, bowRef, self, place, shown] {
    if (!viewRef || !bowRef || !self) return;
    GameNewManager* profile = GameNewManager::Instance();
    const std::pair<int, int> wanted{InUseHeroId(), profile && profile->dataPlayerCreated
                                                        ? profile->SelectedEvolutionLevel()
                                                        : 0};
    if (viewRef->figureRoot && *shown == wanted) return;
    *shown = wanted;
    Figure f = BuildFigure(wanted.first, InUseBowId(), place);
    AddHair(f, wanted.first, wanted.second);
    FrameWhole(*viewRef, f);
    bowRef->bowAvatar = f.rig.bowRenderer;
    bowRef->arrowAvatar = f.arrow;
    bowRef->upgradeGloryEff = f.rig.effLight;
    self->auraEff = f.rig.effAura;
  };
  // Made a frame after the screen when it is built ahead, else as it is switched on.
  auto* later = root.AddComponent<StepsLater>();
  later->pending.push_back(dress);
  // Each slot's bow picture takes a millisecond to read: one a frame, before the slots.
  if (ObjectDataManager* data = ObjectDataManager::Instance())
    for (const BowData& bow : data->data.bowCollection._bowList)
      later->reads.push_back([file = bow.bowAvatarOnUI] { EleBowUI::TablePicture(file); });
  s.beforeShow = dress;
  s.upgradeBtn->onClick.AddListener([self] {
    if (self) self->OnClickUpgradeBow();
  });
  s.unlockBtn->onClick.AddListener([self] {
    if (self) self->OnClickUnlockBow();
  });
  s.applyBtn->onClick.AddListener([self] {
    if (self) self->OnClickApplyBow();
  });
  root.SetActive(false);
}

void BuildStatScreen(GameObject& root, ModuleUIUpgradeStat& s) {
  PanelRect(root)->Stretch();
  engine::RectTransform* board =
      engine::UIFactory::CreateRect(root.transform(), "Board", kCentre, {}, {});
  board->Stretch();
  s.board = board;
  engine::Image* card = BuildCard(board->transform(), "StatCard", {0, 0}, {940, 1180});
  engine::Label* title = BuildCardTitle(card, UIText("stats"), Color::FromBytes(132, 84, 196));
  LocalizeHelper::Attach(title, "stats");
  engine::Image* panel = engine::UIFactory::CreateImage(card->transform(), "Figures", kNight,
                                                        {0.5f, 1}, {0, -190}, {860, 930}, 36);
  panel->raycastTarget = false;
  engine::Label* hero = Text(panel->transform(), "", 54, {0.5f, 1}, {0, -30}, {800, 90});
  hero->bold = true;
  s.heroLabel = hero;
  for (int i = 0; i < 6; ++i) {
    engine::RichLabel* line = Rich(panel->transform(), 48, {0.5f, 1},
                                   {0, -170.f - 125.f * static_cast<float>(i)}, {760, 100});
    s.statLines.emplace_back(line);
  }
  root.SetActive(false);
}

// Opens the game scene on the menu, then chooses one tab once the menu runs (the "hero",
// "bow" and "stat" views).
void RegisterTabView(const char* name, int tab) {
  RegisterGameViewSteps(name, 30, true, [tab] {
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    if (menu && menu->mainGroupAnimControl) menu->mainGroupAnimControl->SelectTab(tab);
    return true;
  });
}

}  // namespace

void RegisterUpgradeScreens() {
  RegisterPanel<ModuleUIUpgradeHero>(MainMenuPanelType::UpgradeHeroScreen, BuildHeroScreen);
  RegisterPanel<ModuleUIUpgradeBow>(MainMenuPanelType::UpgradeBowScreen, BuildBowScreen);
  RegisterPanel<ModuleUIUpgradeStat>(MainMenuPanelType::UpgradeStatScreen, BuildStatScreen);
  UpgradeScreenBase::congratulate = [] {
    if (GameManager::instance) GameManager::instance->CallEffectCongratulation();
  };
  // The result screen's upgrade button leads home and on to the hero screen.
  ModuleUIGameResult::openUpgradeScreen = [] {
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    if (!menu) return;
    Extensions::StartDelayMethod(menu, kTabAfterHome, [] {
      MainMenuCanvas* m = MainMenuCanvas::Instance;
      if (m && m->mainGroupAnimControl && !m->inBattle())
        m->mainGroupAnimControl->SelectTab(ModuleUIUpgradeHero::kTab);
    });
  };
  // "Not enough" on an upgrade screen offers the shop: its tab opens on the currency asked for.
  UpgradeScreenBase::openShop = [](int tab) {
    MainMenuCanvas* m = MainMenuCanvas::Instance;
    if (m && m->mainGroupAnimControl && !m->inBattle()) m->mainGroupAnimControl->OpenShop(tab);
  };
  AutoPlayer::goHome = [] { return CareerBot::Shopping(); };
  RegisterTabView("hero", ModuleUIUpgradeHero::kTab);
  RegisterTabView("bow", ModuleUIUpgradeBow::kTab);
  RegisterTabView("stat", ModuleUIUpgradeStat::kTab);
}

}  // namespace app
