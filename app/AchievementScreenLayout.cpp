// The achievement screen's look: a card with a title band, the achievements and daily
// quests tabs, and a scrolling list of rows; plus the scenes that open it.
#include "MainMenuBuilder.hpp"
#include "PopupViews.hpp"
#include "UITemplates.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UIFactory.hpp"
#include "rewards/AchievementManager.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/ModuleUIAchievement.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/UISound.hpp"

namespace app {

using AchievementNamespace::AchievementManager;
using AchievementNamespace::AchievementType;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_look;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Color kRowColor = Color::FromBytes(240, 234, 222);
const Color kBarBack = Color::FromBytes(70, 76, 98);
const Color kBarFill = Color::FromBytes(255, 186, 64);
constexpr float kRowWidth = 940;

// `file` serves both as the object's name and as the sprite to load. The box is square, so
// preserveAspect is what keeps an oblong picture from being stretched to fill it.
engine::Image* Picture(engine::Transform* parent, const char* file, Vector2 anchor, Vector2 pos,
                       float size) {
  engine::Image* img =
      engine::UIFactory::CreateImage(parent, file, Color::white(), anchor, pos, {size, size});
  img->sprite = engine::Sprite::Load(file);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

engine::Label* Text(engine::Transform* parent, float size, Vector2 anchor, Vector2 pos, Vector2 box,
                    Color color, bool bold = false) {
  engine::Label* l = engine::UIFactory::CreateLabel(parent, "", size, anchor, pos, box);
  l->color = color;
  l->bold = bold;
  l->alignment = engine::Label::Align::MiddleLeft;
  return l;
}

// A row of the list, placed below the rows already under `parent`.
template <class Row>
Row* BuildRow(engine::Transform* parent, bool quest) {
  // The place comes from the children already there, so it must be read before the new row is
  // created. The first row sits at -20 and the third at -20 minus two row heights; removing a row
  // from the middle would make the next one land on the last.
  const float y = -20 - static_cast<float>(parent->childCount()) * ModuleUIAchievement::kRowHeight;
  engine::Image* bg =
      engine::UIFactory::CreateImage(parent, "Row", kRowColor, {0.5f, 1}, {0, y},
                                     {kRowWidth, ModuleUIAchievement::kRowHeight - 24}, 30);
  bg->raycastTarget = false;
  engine::Transform* t = bg->transform();
  // Both row types must offer the same field names and an OnClickClaimButton, since this one
  // template fills either.
  Row* row = bg->gameObject()->AddComponent<Row>();
  float left = 30;
  {
    engine::Image* disc =
        engine::UIFactory::CreateImage(t, "IconDisc", kHeader, {0, 0.5f}, {30, 0}, {140, 140}, 70);
    disc->raycastTarget = false;
    row->typeIcon = Picture(disc->transform(), "ui/icon_trophy.svg", kCentre, {}, 96);
    // The disc ends at 30 + 140 = 170, so the text column begins 25 past it.
    left = 195;
  }
  // A quest says all in its title, on up to two lines.
  row->titleText = quest ? Text(t, 38, {0, 1}, {left, -12}, {470, 104}, kInk, true)
                         : Text(t, 44, {0, 1}, {left, -22}, {480, 60}, kInk, true);
  // A quest's title box reaches from 12 to 116 below the row's top, which covers the start of this
  // label at 80. The label is created for both kinds, so a quest that filled it would draw over
  // its own title.
  row->descriptionText =
      Text(t, 34, {0, 1}, {left, -80}, {480, 46}, Color::FromBytes(96, 100, 118));
  // The bar ends at 195 + 460 = 655 and the claim button starts at 940 - 30 - 250 = 660, so
  // widening either makes them meet.
  engine::Image* back =
      engine::UIFactory::CreateImage(t, "Progress", kBarBack, {0, 0}, {left, 26}, {460, 48}, 24);
  back->raycastTarget = false;
  engine::Image* fill = engine::UIFactory::CreateImage(back->transform(), "Fill", kBarFill, kCentre,
                                                       {}, {460, 48}, 24);
  // A filled image is cut off at its fill amount rather than resized, so the bar can keep the full
  // size and rounding of its back.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  engine::RichLabel* pt =
      engine::UIFactory::CreateRichLabel(back->transform(), "", 32, kCentre, {}, {460, 48});
  pt->bold = true;
  pt->color = Color::FromBytes(255, 236, 170);
  pt->shadow = true;
  // The fill and the text are children of the bar's back, so switching this one object hides the
  // whole bar.
  row->progressGroup = back->gameObject();
  row->progressFill = fill;
  row->progressText = pt;
  // The reward: its picture and amount at the top right.
  row->rewardIcon = Picture(t, "coin.svg", {1, 1}, {-200, -26}, 70);
  row->rewardText = Text(t, 44, {1, 1}, {-30, -28}, {160, 66}, kInk, true);
  engine::Button* claim = BuildPressButton(t, "claim", {1, 0}, {-30, 24}, {250, 96}, kGreen);
  row->claimButton = claim;
  // The tick takes the same corner as the claim button, so it starts hidden while the button
  // starts visible.
  engine::Image* tick = Picture(t, "ui/icon_check.svg", {1, 0}, {-90, 20}, 100);
  tick->color = kGreen;
  row->tick = tick->gameObject();
  tick->gameObject()->SetActive(false);
  // The listener keeps a checked reference instead of the raw pointer, so a click that comes when
  // the row no longer exists does nothing.
  engine::Ref<Row> self(row);
  claim->onClick.AddListener([self] {
    if (self) self->OnClickClaimButton();
  });
  return row;
}

// Hangs the list 360 below the card's top, leaving room for the title and tabs; it ends at 360 +
// 1180 = 1540 of the card's 1600. The transform that holds the scrolled content goes out through
// `content`.
engine::ScrollView* List(engine::Transform* card, engine::Ref<engine::Transform>& content) {
  engine::ScrollView* s =
      engine::UIFactory::CreateScrollView(card, {0.5f, 1}, {0, -360}, {980, 1180}, 100);
  content = s->content.get()->transform();
  return s;
}

// Returns the dot's object, hidden. The exclamation mark is its child, so one SetActive on the
// result shows or hides both.
GameObject* Badge(engine::Transform* parent) {
  engine::Image* dot =
      engine::UIFactory::CreateImage(parent, "Badge", kRed, {1, 1}, {-6, -6}, {44, 44}, 22);
  dot->raycastTarget = false;
  engine::Label* mark =
      engine::UIFactory::CreateLabel(dot->transform(), "!", 32, kCentre, {}, {44, 44});
  mark->color = Color::white();
  mark->bold = true;
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

void BuildAchievementScreen(GameObject& root, ModuleUIAchievement& screen) {
  screen.isPopupOrPanel = false;
  PanelRect(root)->Stretch();
  engine::UIFactory::CreateBlocker(root.transform(), kBackdrop);
  engine::Image* card = BuildCard(root.transform(), "Board", {0, -70}, {1020, 1600});
  // The tween goes on the card's parent, so the card and all inside it move as one. The blocker
  // hangs from the root and stays out of the animation.
  GameObject* board = card->transform()->parent()->gameObject();
  board->AddComponent<engine::CanvasGroup>();
  PanelTween* tween = board->AddComponent<PanelTween>();
  tween->duration = 0.28f;
  screen.showAnim = tween;
  engine::Label* title = BuildCardTitle(card, "");
  Localized(title, "achievements");
  GameObject* header = title->transform()->parent()->gameObject();
  header->AddComponent<engine::CanvasGroup>();
  PanelTween* titleTween = header->AddComponent<PanelTween>();
  titleTween->slide = {0, 60};
  titleTween->fromScale = 1;
  screen.titleBarAnim = titleTween;
  engine::Button* close = BuildPressButton(card->transform(), "", {1, 1}, {-24, -26}, {100, 100},
                                           kRed, "ui/icon_close.svg");
  engine::Ref<ModuleUIAchievement> self(&screen);
  close->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
  // The two tabs; the chosen one wears a bright underline.
  const char* keys[] = {"achievements", "quests_tab"};
  for (int k = 0; k < 2; ++k) {
    // Tabs 470 wide centred at -245 and 245 span -480 to -10 and 10 to 480, which leaves 20
    // between them.
    engine::Button* tab =
        BuildPressButton(card->transform(), keys[k], {0.5f, 1}, {k == 0 ? -245.f : 245.f, -185},
                         {470, 110}, k == 0 ? kHeader : kOrange);
    engine::Image* mark = engine::UIFactory::CreateImage(tab->transform(), "Selected", kInk,
                                                         {0.5f, 0}, {0, -22}, {300, 12}, 6);
    mark->raycastTarget = false;
    // Entries go in by tab index, so entry k is the underline of the tab whose click calls
    // ShowTab(k). Reordering one without the other would light the wrong tab.
    screen.tabSelected.emplace_back(mark->gameObject());
    if (k == 1) screen.questBadge = Badge(tab->transform());
    tab->onClick.AddListener([self, k] {
      if (!self) return;
      PlayClickSound();
      self->ShowTab(k);
    });
  }
  screen.scrollAchievement = List(card->transform(), screen.contentPos);
  screen.scrollQuest = List(card->transform(), screen.questContentPos);
  // No row is built here. The screen receives functions that make one under a given parent, so
  // each row works out its place when it is requested.
  screen.achievementPrefab = [](engine::Transform* parent) {
    return BuildRow<EleAchievement>(parent, false);
  };
  screen.questPrefab = [](engine::Transform* parent) { return BuildRow<EleQuest>(parent, true); };
  root.SetActive(false);
}

// Fills the manager's icon list once. Without a manager nothing happens, and a list that already
// has entries is left alone, so building the panel again adds no duplicates.
void SetTypeIcons() {
  AchievementManager* m = AchievementManager::Instance();
  if (!m || !m->achievementIconSprList.empty()) return;
  const std::pair<AchievementType, const char*> icons[] = {
      {AchievementType::Combative, "ui/icon_skull.svg"},
      {AchievementType::BossHunter, "ui/icon_trophy.svg"},
      {AchievementType::Level, "ui/icon_upgrade.svg"},
      {AchievementType::StarCollector, "ui/icon_star.svg"},
      {AchievementType::Superman, "ui/icon_hero.svg"},
      {AchievementType::BowMastery, "ui/icon_bow.svg"},
      {AchievementType::GoldDigger, "coin.svg"},
      {AchievementType::Loyal, "ui/icon_gift.svg"},
      {AchievementType::GenerousMan, "gem.svg"},
  };
  for (const auto& [type, file] : icons)
    m->achievementIconSprList.push_back({type, engine::Sprite::Load(file)});
}

// Opens the screen through the menu's own button, as a player would (for --scene); the
// quests view then takes its tab as a player's tap would.
void RegisterView(const std::string& name, int tab) {
  // The step reports false until it is finished. The first call presses the menu button; later
  // calls wait until the screen exists and is open. `pressed` lives in the lambda's own copy,
  // hence `mutable`, and stops the button being pressed again.
  RegisterGameViewSteps(name, 30, true, [tab, pressed = false]() mutable {
    if (!pressed) {
      pressed = true;
      if (MainMenuCanvas* menu = MainMenuCanvas::Instance) menu->OnClickAchievement();
      return false;
    }
    PanelUGUIControl* control = PanelUGUIControl::Current();
    auto* screen = control ? dynamic_cast<ModuleUIAchievement*>(
                                 control->GetControllerUI(MainMenuPanelType::AchievementScreen))
                           : nullptr;
    if (!screen || !screen->IsOpened()) return false;
    if (tab == ModuleUIAchievement::kQuests) screen->ShowTab(tab);
    return true;
  });
}

}  // namespace

void RegisterAchievementScreen() {
  RegisterPanel<ModuleUIAchievement>(MainMenuPanelType::AchievementScreen,
                                     [](GameObject& root, ModuleUIAchievement& screen) {
                                       SetTypeIcons();
                                       BuildAchievementScreen(root, screen);
                                     });
  RegisterView("achievements", ModuleUIAchievement::kAchievements);
  RegisterView("quests", ModuleUIAchievement::kQuests);
  // The menu's badge: an achievement or a daily quest waits to be claimed.
  MainMenuCanvas::canClaimAchievement = [] {
    // The managers are looked up at each call, not captured, so the check may run before either
    // exists. A missing one counts as nothing to claim, and one of the two being ready is enough.
    AchievementManager* a = AchievementManager::Instance();
    auto* q = DailyQuestNamespace::QuestManager::Instance();
    return (a && a->IsCanRewardAny()) || (q && q->CheckCanClamQuest());
  };
}

}  // namespace app
