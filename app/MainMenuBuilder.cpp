/*
 * Builds the main menu in code: widgets are created under a canvas and their pointers stored in
 * the control components that run them, while taps go back to those controls through listeners.
 * BuildMainMenu does the assembly and needs a canvas that already carries its PanelUGUIControl.
 * The settings and rating popups are registered as templates, and the menu views as scenes that
 * load GamePlay after writing the wanted opening into GamePlayOpening. WireMainMenu fills the
 * hooks through which the battle and the menu call each other. With autoplay on, a component
 * presses the start button through injected input.
 */
#include "MainMenuBuilder.hpp"

#include <string>

#include "BattleSetup.hpp"
#include "CareerBot.hpp"
#include "HudLayerCache.hpp"
#include "UITemplates.hpp"
#include "battle/AnimEvent.hpp"
#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIFactory.hpp"
#include "rewards/NotificationManager.hpp"
#include "ui/DataIndex.hpp"
#include "ui/EleBtnMainMenu.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/ModulePopupRateGame.hpp"
#include "ui/ModulePopupSetting.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/StartGroupControl.hpp"
#include "ui/TopBarControl.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_look;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Color kNavy = Color::FromBytes(30, 38, 62);
const Color kPill = Color(0.08f, 0.1f, 0.18f, 0.72f);
const Color kBadge = Color::FromBytes(236, 64, 64);

// A label that shows the text of `key` and follows language changes.
engine::Label* KeyLabel(engine::Transform* parent, const std::string& key, float fontSize,
                        Vector2 anchor, Vector2 position, Vector2 size) {
  // The label is created empty because Localized supplies the text for the key.
  return Localized(engine::UIFactory::CreateLabel(parent, "", fontSize, anchor, position, size),
                   key);
}

// Sets the outline colour as well, so a caller that wants another one must assign it after this
// call, as the game title does.
engine::Label* WhiteText(engine::Label* l, bool bold = true) {
  l->color = Color::white();
  l->bold = bold;
  l->outline = true;
  l->outlineColor = Color(0, 0, 0, 0.45f);
  return l;
}

// Returns the tween so that the caller can store it in the control that plays it. A fromScale of 1
// means the panel does not grow, and a zero slide means it stays in place. The CanvasGroup goes on
// before the tween; the tab icons, whose tween has fading switched off, get none.
PanelTween* ShowTween(GameObject* go, Vector2 slide, float fromScale, float duration) {
  go->AddComponent<engine::CanvasGroup>();
  auto* t = go->AddComponent<PanelTween>();
  t->slide = slide;
  t->fromScale = fromScale;
  t->duration = duration;
  t->ease = engine::Ease::OutCubic;
  return t;
}

// A red dot in a button's upper right corner.
GameObject* Badge(engine::Transform* parent) {
  // The rounding of 23 is half of the 46 side, which makes the square a circle.
  engine::Image* dot =
      engine::UIFactory::CreateImage(parent, "Badge", kBadge, {1, 1}, {-8, -8}, {46, 46}, 23);
  // The dot covers a corner of its button, so it must let taps through to it.
  dot->raycastTarget = false;
  engine::Label* mark =
      engine::UIFactory::CreateLabel(dot->transform(), "!", 34, kCentre, {}, {46, 46});
  WhiteText(mark);
  // Starts hidden; whoever keeps the returned object switches it on when there is something to
  // claim.
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

// A currency counter: a dark pill, the currency's picture over its left end, the number
// and a plus at the right end; the whole pill is one button.
engine::Label* Counter(engine::Transform* parent, const char* picture, float x,
                       engine::Button*& button) {
  // Hands back two things: the number label as the result and the button through the reference, so
  // the caller can update one and listen to the other.
  engine::Image* pill =
      engine::UIFactory::CreateImage(parent, "Counter", kPill, {0, 0.5f}, {x, 0}, {330, 92}, 46);
  button = pill->gameObject()->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->pressedScale = 0.95f;
  BuildIcon(pill->transform(), picture, {0, 0.5f}, {-22, 0}, 112);
  engine::Label* value =
      engine::UIFactory::CreateLabel(pill->transform(), "0", 50, {1, 0.5f}, {-96, 0}, {200, 80});
  // Right alignment keeps the last digit beside the plus, so a growing number extends to the left.
  value->alignment = engine::Label::Align::MiddleRight;
  WhiteText(value);
  BuildIcon(pill->transform(), "ui/icon_plus.svg", {1, 0.5f}, {-12, 0}, 70);
  return value;
}

// The controls the builders below share. It lives on BuildMainMenu's stack, so a listener must not
// capture it; listeners take an engine::Ref to the component they call instead.
struct Parts {
  MainMenuCanvas* menu = nullptr;
  PanelUGUIControl* control = nullptr;
};

TopBarControl* BuildTopBar(engine::Transform* root, Parts& p) {
  engine::RectTransform* bar =
      engine::UIFactory::CreateRect(root, "TopBar", {0.5f, 1}, {0, 0}, {0, 170});
  // The anchors span the full width of the parent, which is why the bar is created with a width of
  // 0 and only its height of 170 is given.
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->fitSafeArea = true;
  GameObject* go = bar->gameObject();
  auto* top = go->AddComponent<TopBarControl>();
  p.menu->topBar = ShowTween(go, {0, 180}, 1, 0.3f);
  p.menu->topBarFull = go;
  p.menu->topBarControl = top;
  engine::Button* goldBtn = nullptr;
  engine::Button* gemBtn = nullptr;
  engine::RectTransform* counters =
      engine::UIFactory::CreateRect(bar->transform(), "Counters", kCentre, {}, {});
  // The counters have a group of their own, while the gear hangs directly from the bar. Hiding the
  // group through top->counters therefore leaves the gear usable.
  counters->Stretch();
  top->counters = counters->gameObject();
  top->goldValue = Counter(counters->transform(), "coin.svg", 70, goldBtn);
  top->soulValue = Counter(counters->transform(), "gem.svg", 450, gemBtn);
  // The number label's parent is the pill made by Counter, so coins fly to the whole counter and
  // not to its digits.
  p.menu->targetCoinPos = top->goldValue->transform()->parent();
  // Listeners may outlive the control, so they hold this reference by value and test it before
  // calling.
  engine::Ref<TopBarControl> self(top);
  goldBtn->onClick.AddListener([self] {
    if (self) self->OnClickOpenGoldTABShop();
  });
  gemBtn->onClick.AddListener([self] {
    if (self) self->OnclickRecharge();
  });
  engine::Button* gear = BuildPressButton(bar->transform(), "", {1, 0.5f}, {-40, 0}, {124, 124},
                                          Color::FromBytes(92, 100, 124));
  BuildIcon(gear->targetGraphic->transform(), "ui/icon_gear.svg", kCentre, {}, 80);
  CacheChildrenAsPicture(gear->gameObject());  // drawn over every battle frame
  // In a battle it waits under the hero's health panel (which ends 272 below the top),
  // left of the round board, clear of both.
  top->settingButton = gear->GetComponent<engine::RectTransform>();
  // The menu position is read back from the button, but the two anchors are written out.
  // menuSettingAnchor has to match the anchor given to BuildPressButton above, or the gear would
  // return to a different spot after a battle.
  top->menuSettingPlace = top->settingButton->anchoredPosition;
  top->menuSettingAnchor = {1, 0.5f};
  top->battleSettingAnchor = {0, 0.5f};
  // The anchor is the middle of the bar's left edge, 85 below its top. Going 277 further down puts
  // the gear's centre at 362, and half its height of 124 puts its upper edge at 300, which leaves
  // 28 under the health panel.
  top->battleSettingPlace = {40, -277};
  gear->onClick.AddListener([self] {
    if (self) self->OnClickSetting();
  });
  return top;
}

// A round button of the home group with its caption under it.
engine::Button* RoundButton(engine::Transform* parent, const char* icon, const std::string& key,
                            Vector2 anchor, Vector2 position, Color color, GameObject** badge) {
  // The holder lets one anchor and position place the button and caption together. Of its 230
  // height the button takes the upper 160 and the caption the lower 60, with 10 between them.
  // Passing null for badge builds the button without a dot.
  engine::RectTransform* holder =
      engine::UIFactory::CreateRect(parent, key, anchor, position, {190, 230});
  engine::Button* b =
      BuildPressButton(holder->transform(), "", {0.5f, 1}, {0, 0}, {160, 160}, color);
  BuildIcon(b->targetGraphic->transform(), icon, kCentre, {0, 4}, 112);
  if (badge) *badge = Badge(b->transform());
  engine::Label* caption = KeyLabel(holder->transform(), key, 34, {0.5f, 0}, {0, 0}, {280, 60});
  WhiteText(caption);
  return b;
}

// Fills the fields of StartGroupControl and the two badge fields of the menu, so p.menu must be
// set before the call. mainHomeToggle is left for BuildTabBar, since the home tab does not exist
// yet.
StartGroupControl* BuildHomeGroup(engine::Transform* root, Parts& p) {
  engine::RectTransform* group = engine::UIFactory::CreateRect(root, "StartGroup", kCentre, {}, {});
  group->Stretch();
  GameObject* go = group->gameObject();
  auto* home = go->AddComponent<StartGroupControl>();
  home->boardRect = group;

  // The title and the floor the player stands on.
  engine::RectTransform* title =
      engine::UIFactory::CreateRect(group->transform(), "Title", {0.5f, 1}, {0, -250}, {1000, 420});
  title->fitSafeArea = true;
  home->gameTitleAnim = ShowTween(title->gameObject(), {0, 120}, 0.8f, 0.35f);
  BuildIcon(title->transform(), "stairshot.svg", {0.5f, 1}, {0, 0}, 190);
  engine::Label* name =
      KeyLabel(title->transform(), "game_title", 128, {0.5f, 1}, {0, -190}, {1000, 150});
  WhiteText(name);
  // These lines follow WhiteText because it would overwrite the outline colour.
  name->outlineWidth = 7;
  name->outlineColor = Color::FromBytes(40, 62, 130);
  name->shadow = true;
  name->shadowOffset = {0, -10};
  name->shadowColor = Color(0, 0, 0, 0.3f);
  engine::Image* floorPill = engine::UIFactory::CreateImage(title->transform(), "FloorPill", kPill,
                                                            {0.5f, 0}, {0, -20}, {420, 86}, 43);
  floorPill->raycastTarget = false;
  engine::RichLabel* floor =
      engine::UIFactory::CreateRichLabel(floorPill->transform(), "", 48, kCentre, {}, {400, 80});
  floor->color = Color::FromBytes(255, 220, 120);
  floor->bold = true;
  home->floorLevelLabel = floor;

  // Spin and daily gift on the left, achievements on the right.
  engine::RectTransform* side =
      engine::UIFactory::CreateRect(group->transform(), "SideButtons", kCentre, {0, 120}, {});
  side->Stretch();
  // Set after Stretch, so this value decides: the full-size group sits 60 above the middle,
  // whatever offset CreateRect was given.
  side->anchoredPosition = {0, 60};
  home->topGroupBtnAnim = ShowTween(side->gameObject(), {0, 0}, 0.7f, 0.3f);
  engine::Ref<MainMenuCanvas> menu(p.menu);
  // RoundButton writes the badges here. The spin button passes null and has none.
  GameObject* giftBadge = nullptr;
  GameObject* achievementBadge = nullptr;
  RoundButton(side->transform(), "ui/icon_spin.svg", "lucky_spin", {0, 0.5f}, {60, 190},
              Color::FromBytes(124, 84, 210), nullptr)
      ->onClick.AddListener([menu] {
        if (menu) menu->OnClickSpin();
      });
  RoundButton(side->transform(), "ui/icon_gift.svg", "daily_gift", {0, 0.5f}, {60, -120},
              Color::FromBytes(236, 112, 84), &giftBadge)
      ->onClick.AddListener([menu] {
        if (menu) menu->OnClickDailyReward();
      });
  RoundButton(side->transform(), "ui/icon_trophy.svg", "achievements", {1, 0.5f}, {-80, 190},
              Color::FromBytes(58, 96, 178), &achievementBadge)
      ->onClick.AddListener([menu] {
        if (menu) menu->OnClickAchievement();
      });
  p.menu->notiDailyGift = giftBadge;
  p.menu->notiAchievement = achievementBadge;

  // The start button above the tab bar.
  engine::RectTransform* bottom = engine::UIFactory::CreateRect(group->transform(), "StartHolder",
                                                                {0.5f, 0}, {0, 330}, {640, 220});
  // MenuAutoStart also reads this tween: it waits for progress to reach 1 before it taps.
  home->groupBtnAnim = ShowTween(bottom->gameObject(), {0, -160}, 0.85f, 0.3f);
  engine::Button* start = BuildPressButton(bottom->transform(), "start", kCentre, {}, {600, 196},
                                           kGreen, "ui/icon_play.svg");
  // BuildPressButton returns the button and not its caption, so the label is looked up among the
  // children and enlarged if found.
  if (auto* l = start->GetComponentInChildren<engine::Label>(true)) l->fontSize = 76;
  start->onClick.AddListener([menu] {
    if (menu) menu->StartToGame();
  });
  home->startBtn = start;
  go->SetActive(false);  // shown by the canvas's first CallAllElementAnim
  return home;
}

// Needs the finished home group: the control gets a pointer to it, and the home tab is stored back
// into it as mainHomeToggle.
MainGroupAnimControl* BuildTabBar(engine::Transform* root, Parts& p, StartGroupControl* home) {
  // The bar starts 40 below the screen's lower edge, which hides its lower rounded corners. That
  // leaves 230 of its 270 height visible, exactly the height of the Tabs group hung from its top.
  engine::Image* bar =
      engine::UIFactory::CreateImage(root, "TabBar", kNavy, {0.5f, 0}, {0, -40}, {0, 270}, 40);
  auto* brt = bar->GetComponent<engine::RectTransform>();
  brt->anchorMin = {0, 0};
  brt->anchorMax = {1, 0};
  p.menu->tabBar = bar->gameObject();
  // The tab buttons are the only children of the group, so each one's sibling position is
  // its tab index.
  engine::RectTransform* buttons =
      engine::UIFactory::CreateRect(bar->transform(), "Tabs", {0.5f, 1}, {0, 0}, {1080, 230});
  auto* group = buttons->gameObject()->AddComponent<DataIndex>();
  // Both indices start on the home tab, so the first switch has a valid tab to leave.
  group->index = MainGroupAnimControl::kHomeTab;
  group->lastIndex = MainGroupAnimControl::kHomeTab;
  auto* control = bar->gameObject()->AddComponent<MainGroupAnimControl>();
  control->mainBtnGroupDataIndex = group;
  control->startGroup = home;
  const struct {
    const char* icon;
    const char* key;
  } tabs[] = {{"ui/icon_hero.svg", "heroes"},
              {"ui/icon_shop.svg", "shop"},
              {"ui/icon_home.svg", "home"},
              {"ui/icon_stat.svg", "stats"},
              {"ui/icon_bow.svg", "bows"}};
  // The loop count must match the table, and the order of the rows is the tab index. If a row is
  // moved, kHomeTab has to follow the "home" row, because it selects the starting tab and
  // mainHomeToggle.
  for (int i = 0; i < 5; ++i) {
    // Five tabs of 216 fill the group's 1080. The centres run -432, -216, 0, 216, 432, so the
    // outer edges fall at -540 and 540.
    float x = -432 + 216.f * static_cast<float>(i);
    // An invisible image that gives the tab its tap area; the plate above it ignores taps so they
    // arrive here.
    engine::Image* hit = engine::UIFactory::CreateImage(
        buttons->transform(), tabs[i].key, Color::clear(), kCentre, {x, 0}, {216, 230});
    GameObject* tab = hit->gameObject();
    // The chosen tab: a lighter plate with its name.
    engine::Image* plate =
        engine::UIFactory::CreateImage(tab->transform(), "Chosen", Color::FromBytes(255, 176, 59),
                                       kCentre, {0, 14}, {200, 236}, 36);
    plate->raycastTarget = false;
    engine::Label* name =
        KeyLabel(plate->transform(), tabs[i].key, 34, {0.5f, 0}, {0, 16}, {196, 50});
    // Keeps a long translation on one line, as the label is only 50 high.
    name->wrap = false;
    WhiteText(name);
    engine::RectTransform* iconHolder =
        engine::UIFactory::CreateRect(tab->transform(), "Icon", kCentre, {0, 10}, {120, 120});
    BuildIcon(iconHolder->transform(), tabs[i].icon, kCentre, {}, 110);
    auto* iconTween = iconHolder->gameObject()->AddComponent<PanelTween>();
    iconTween->fade = false;
    iconTween->fromScale = 0.8f;
    iconTween->slide = {0, -26};
    iconTween->duration = 0.22f;
    iconTween->ease = engine::Ease::OutBack;
    auto* bob = iconHolder->gameObject()->AddComponent<engine::Animator>();
    // Keeps the icon moving while game time is slowed or stopped.
    bob->useUnscaledTime = true;
    // The loop swells the icon from 1 to 1.06 at 0.6 s and back to 1 at 1.2 s; equal ends avoid a
    // jump when it repeats.
    bob->AddClip("idleOn", true)
        .Scale("", {{0, {1, 1, 1}}, {0.6f, {1.06f, 1.06f, 1}}, {1.2f, {1, 1, 1}}});
    // Returns the scale to 1 when isOn goes false; otherwise the icon could stay at whatever size
    // the loop had reached.
    bob->AddClip("rest", false).Scale("", {{0, {1, 1, 1}}});
    bob->BindBool("isOn", "idleOn", "rest");
    auto* button = tab->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    auto* ele = tab->AddComponent<EleBtnMainMenu>();
    ele->label = plate->gameObject();
    ele->iconAnim = iconTween;
    ele->animOfIcon = bob;
    plate->gameObject()->SetActive(false);
    // Comes after the plate, tween and animator are stored and the plate is hidden. Hiding the
    // plate later would undo a selection shown by this call. The DataIndex is the same for all
    // tabs, and i tells them apart.
    ele->InitEquip(group, i);
    engine::Ref<EleBtnMainMenu> self(ele);
    button->onClick.AddListener([self] {
      if (self) self->ButtonEquip();
    });
    if (i == MainGroupAnimControl::kHomeTab) home->mainHomeToggle = ele;
  }
  return control;
}

void BuildFade(engine::Transform* root, Parts& p) {
  GameObject* fade = engine::Instantiate(engine::Resources::Load("UI/FadeTransition"), root);
  // Without an instance the menu's fadeTransition stays unset, and the rest of the menu is built
  // all the same.
  if (!fade) return;
  p.menu->fadeTransition = fade->GetComponent<AnimEvent>();
}

// Presses the start button for the autoplay bot, the way a player's tap would.
class MenuAutoStart final : public engine::Component {
 public:
  // Spreads a tap over two frames: one injects the press, the next the release. Pending releases
  // are handled first and end the frame, so a pointer or key is let go even if a popup or battle
  // has started meanwhile.
  void Update() override {
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    if (pressed_) {
      engine::Input::InjectPointerUp(at_);
      pressed_ = false;
      return;
    }
    if (keyDown_) {
      engine::Input::InjectKeyUp(engine::KeyCode::Escape);
      keyDown_ = false;
      return;
    }
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsAnyPopupOpen()) {
      // The first-launch language question: the back key leaves it as it is.
      if (++waited_ > 30) {
        // Sent on the 31st counted frame with a popup open. The counter then restarts, so a popup
        // that stays open gets the key again later.
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        keyDown_ = true;
        waited_ = 0;
      }
      return;
    }
    // The menu may not exist yet, and the start button must not be pressed during a battle or
    // while CareerBot is shopping.
    if (!menu || menu->inBattle() || CareerBot::Shopping()) return;
    StartGroupControl* home = menu->startGroupControl.get();
    engine::Button* start = home ? home->startBtn.get() : nullptr;
    // The tap point is taken from the button's current rectangle, so the button has to be at rest:
    // active, enabled, not sliding and with its entry tween at 1. A missing tween counts as
    // finished.
    if (!start || !start->interactable || !start->isActiveAndEnabled() || home->sliding() ||
        (home->groupBtnAnim && home->groupBtnAnim->progress() < 1))
      return;
    auto* rt = start->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->screenRect();
    // The centre of the button, for example x 240 and width 600 give 540. It is kept in a member
    // so the release lands on the same point as the press.
    at_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::InjectPointerDown(at_);
    pressed_ = true;
  }

 private:
  bool pressed_ = false;
  bool keyDown_ = false;
  int waited_ = 0;
  Vector2 at_{};
};

// Popups: a dimmed backdrop and a card under the Container the popup shows and hides.
struct PopupParts {
  GameObject* container = nullptr;
  engine::Image* card = nullptr;
  PanelTween* board = nullptr;
};

// Builds what both popups share. The backdrop is created before the card so that the card is drawn
// over it. The caller still has to copy container and board into its own popup component.
PopupParts PopupFrame(GameObject& root, Vector2 cardSize, const std::string& titleKey,
                      Color band = kHeader) {
  PopupParts parts;
  PanelRect(root)->Stretch();
  GameObject* container =
      engine::UIFactory::CreateRect(root.transform(), "Container", kCentre, {}, {})->gameObject();
  container->GetComponent<engine::RectTransform>()->Stretch();
  parts.container = container;
  engine::UIFactory::CreateBlocker(container->transform(), kBackdrop);
  parts.card = BuildCard(container->transform(), "Board", {0, 40}, cardSize);
  // BuildCard returns the inner image, so its parent is the object to animate if the whole card is
  // to move and fade together.
  GameObject* board = parts.card->transform()->parent()->gameObject();
  board->AddComponent<engine::CanvasGroup>();
  parts.board = board->AddComponent<PanelTween>();
  parts.board->duration = 0.28f;
  Localized(BuildCardTitle(parts.card, "", band), titleKey);
  return parts;
}

// A row of the settings card: an icon in a coloured square and a caption.
engine::RectTransform* SettingRow(engine::Transform* card, const char* icon, const std::string& key,
                                  float y, Color color) {
  // y is measured from the card's top and is negative downwards. Rows are 120 high and placed 140
  // apart, which leaves gaps of 20.
  engine::RectTransform* row =
      engine::UIFactory::CreateRect(card, key, {0.5f, 1}, {0, y}, {800, 120});
  engine::Image* square = engine::UIFactory::CreateImage(row->transform(), "IconBack", color,
                                                         {0, 0.5f}, {0, 0}, {104, 104}, 28);
  square->raycastTarget = false;
  BuildIcon(square->transform(), icon, kCentre, {}, 72);
  // The caption covers 130 to 390 of the 800 wide row. A slider 380 wide that ends 10 before the
  // right edge begins at 410, so the two stay 20 apart.
  engine::Label* caption = KeyLabel(row->transform(), key, 46, {0, 0.5f}, {130, 0}, {260, 100});
  caption->alignment = engine::Label::Align::MiddleLeft;
  caption->color = kInk;
  caption->bold = true;
  return row;
}

// Fills the given root when the template is built. The popup component goes on first, because the
// listeners refer to it and the widgets are stored in it.
void BuildSettingPopup(GameObject& root) {
  auto* s = root.AddComponent<ModulePopupSetting>();
  s->Type = PopupType::Setting;
  PopupParts parts = PopupFrame(root, {920, 1240}, "settings");
  s->Container = parts.container;
  s->boardAnim = parts.board;
  engine::Transform* card = parts.card->transform();
  engine::Ref<ModulePopupSetting> self(s);

  auto slider = [&](const char* icon, const std::string& key, float y, Color color) {
    engine::RectTransform* row = SettingRow(card, icon, key, y, color);
    engine::Slider* sl =
        engine::UIFactory::CreateSlider(row->transform(), {1, 0.5f}, {-10, 0}, {380, 80});
    // The fill is optional in the slider, so it is tested before it takes the colour of the row's
    // icon.
    if (auto* fill = sl->fillRect ? sl->fillRect->GetComponent<engine::Image>() : nullptr)
      fill->color = color;
    return sl;
  };
  s->musicSlider = slider("ui/icon_music.svg", "music", -200, Color::FromBytes(124, 84, 210));
  s->soundSlider = slider("ui/icon_sound.svg", "sound", -340, Color::FromBytes(58, 150, 220));
  s->musicSlider->onValueChanged.AddListener([self](float v) {
    if (self) self->sliderMusicDrag(v);
  });
  s->soundSlider->onValueChanged.AddListener([self](float v) {
    if (self) self->sliderSoundDrag(v);
  });

  // Vibration: a box with a tick; the whole row takes the tap.
  engine::RectTransform* vib =
      SettingRow(card, "ui/icon_vibrate.svg", "vibration", -480, Color::FromBytes(72, 182, 92));
  // A bare row has nothing to hit, so a transparent image makes all of it tappable. The button
  // uses no transition, as there is no visible graphic to change.
  vib->gameObject()->AddComponent<engine::Image>()->color = Color::clear();
  auto* vibBtn = vib->gameObject()->AddComponent<engine::Button>();
  vibBtn->transition = engine::Selectable::Transition::None;
  engine::Image* box =
      engine::UIFactory::CreateImage(vib->transform(), "Box", Color::FromBytes(222, 228, 238),
                                     {1, 0.5f}, {-10, 0}, {100, 100}, 22);
  box->raycastTarget = false;
  engine::Image* tick = BuildIcon(box->transform(), "ui/icon_check.svg", kCentre, {}, 84);
  tick->color = kGreen;
  // The tick is a separate object inside the box, so the setting can be shown by switching it on
  // and off while the box stays.
  s->imgTick = tick->gameObject();
  vibBtn->onClick.AddListener([self] {
    if (self) self->btn_vibrate();
  });

  // Language (outside a battle) and home (in one) share the place.
  engine::Button* language = BuildPressButton(card, "language", {0.5f, 1}, {0, -680}, {660, 130},
                                              Color::FromBytes(58, 96, 178), "ui/icon_globe.svg");
  language->onClick.AddListener([self] {
    if (self) self->OnClickSelectLanguage();
  });
  s->languageBtn = language->gameObject();
  engine::Button* home =
      BuildPressButton(card, "home", {0.5f, 1}, {0, -680}, {660, 130}, kOrange, "ui/icon_home.svg");
  home->onClick.AddListener([self] {
    if (self) self->OnClickBackToMain();
  });
  // Neither of the two is hidden here; the popup gets both objects so it can choose between them.
  s->homeBtn = home->gameObject();
  engine::Button* rate = BuildPressButton(card, "rate_us", {0.5f, 1}, {0, -840}, {660, 130},
                                          Color::FromBytes(236, 170, 40), "ui/icon_star.svg");
  rate->onClick.AddListener([self] {
    if (self) self->OnClickRateUs();
  });
  s->rateUsBtn = rate->gameObject();
  engine::Button* close =
      BuildPressButton(card, "close", {0.5f, 0}, {0, 90}, {420, 130}, kRed, "ui/icon_close.svg");
  close->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

void BuildRatePopup(GameObject& root) {
  auto* r = root.AddComponent<ModulePopupRateGame>();
  r->Type = PopupType::RateGame;
  PopupParts parts = PopupFrame(root, {900, 900}, "rate_game", Color::FromBytes(236, 170, 40));
  r->Container = parts.container;
  r->boardAnim = parts.board;
  engine::Transform* card = parts.card->transform();
  // The stars stand 120 apart around the middle, at -240, -120, 0, 120 and 240. They are plain
  // pictures without listeners; the answer comes from the two buttons below.
  for (int i = 0; i < 5; ++i) {
    engine::Image* star = BuildIcon(card, "ui/icon_star.svg", {0.5f, 1},
                                    {-240 + 120.f * static_cast<float>(i), -230}, 104);
    star->color = Color::FromBytes(255, 200, 40);
  }
  engine::Label* text = KeyLabel(card, "rate_game_content", 46, {0.5f, 1}, {0, -350}, {760, 200});
  text->color = kInk;
  engine::Ref<ModulePopupRateGame> self(r);
  // Two buttons 360 wide, centred at -200 and 200, leave 40 between them.
  BuildPressButton(card, "later", {0.5f, 0}, {-200, 90}, {360, 130},
                   Color::FromBytes(140, 148, 170))
      ->onClick.AddListener([self] {
        if (self) self->OnClickLater();
      });
  BuildPressButton(card, "rate_now", {0.5f, 0}, {200, 90}, {360, 130}, kGreen, "ui/icon_star.svg")
      ->onClick.AddListener([self] {
        if (self) self->OnClickRate();
      });
}

// Opens the game scene on the menu, then (for a popup view) the popup once it runs.
class OpenMenuView final : public engine::Component {
 public:
  // With None the view stops at the menu and opens nothing.
  PopupType popup = PopupType::None;
  /// Opens the popup once a battle is under way instead.
  bool inBattle = false;
  // This object asks for the scene change itself and must survive it, or nobody would be left to
  // open the popup.
  void Start() override { engine::DontDestroyOnLoad(gameObject()); }
  void Update() override {
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") {
      if (!asked_) {
        // Written before the load so that the scene finds the right opening when it is built.
        // asked_ keeps the request from being repeated while the load is still under way.
        GamePlayOpening() = inBattle ? GameOpening::Battle : GameOpening::Menu;
        engine::SceneManager::LoadScene("GamePlay");
      }
      asked_ = true;
      return;
    }
    // Returns before the frame count, so for a battle view the 30 frames begin when the battle has
    // started.
    if (inBattle && !GameManager::is_gameStart) return;
    // The first 29 frames are skipped and the 30th goes on, which gives the new scene time to
    // settle.
    if (++frames_ < 30) return;
    if (PopupManager* m = PopupManager::Instance(); m && popup != PopupType::None)
      m->ShowPopup(popup);
    // Reached whether or not a popup manager was found: there is a single try, then the helper
    // removes itself.
    engine::Destroy(gameObject());
  }

 private:
  int frames_ = 0;
  bool asked_ = false;
};

// The lambda runs later, when the scene is opened, so it captures the settings by value. They can
// be assigned after AddComponent because Start does not read them; Update does.
void RegisterMenuView(const std::string& name, PopupType popup, bool inBattle = false) {
  engine::SceneManager::Register(name, [popup, inBattle] {
    GameObject* go = GameObject::Create("OpenMenuView");
    auto* view = go->AddComponent<OpenMenuView>();
    view->popup = popup;
    view->inBattle = inBattle;
  });
}

}  // namespace

// One value for the whole program, returned by reference so that callers can set it. If nobody
// does, GamePlay opens with a battle. A value stays until it is overwritten.
GameOpening& GamePlayOpening() {
  static GameOpening opening = GameOpening::Battle;
  return opening;
}

void BuildMainMenu(engine::Canvas& canvas) {
  GameObject* go = canvas.gameObject();
  Parts p;
  p.control = go->GetComponent<PanelUGUIControl>();
  p.menu = go->AddComponent<MainMenuCanvas>();
  // Set before the groups are built, as they write into p.menu. The control is looked up and not
  // added, so it has to be on the canvas already.
  p.menu->panelControl = p.control;
  engine::Transform* root = canvas.transform();
  // Back to front: tab screens, the home group, the tab bar, the top bar, the fade.
  engine::RectTransform* screens =
      engine::UIFactory::CreateRect(root, "TabScreens", kCentre, {}, {});
  screens->Stretch();
  p.menu->tabScreens = screens->transform();
  // Built before the tab bar, which takes it as an argument; this order also puts the bar in front
  // of it.
  StartGroupControl* home = BuildHomeGroup(root, p);
  p.menu->startGroupControl = home;
  MainGroupAnimControl* tabs = BuildTabBar(root, p, home);
  p.menu->mainGroupAnimControl = tabs;
  TopBarControl* top = BuildTopBar(root, p);
  // BuildTopBar does not receive the tabs, so the link is made here once both exist.
  top->mainGroup = tabs;
  BuildFade(root, p);
  auto* app = engine::Application::current();
  if (app && app->options().autoplay) {
    go->AddComponent<MenuAutoStart>();
    go->AddComponent<CareerShopper>();
  }
}

// Must run before a popup or view is requested by these names. "settings" and "pause" open the
// same popup; the last argument makes "pause" wait for a running battle.
void RegisterMainMenuTemplates() {
  engine::Resources::Register("UI/Popups/Setting", BuildSettingPopup);
  engine::Resources::Register("UI/Popups/RateGame", BuildRatePopup);
  RegisterMenuView("menu", PopupType::None);
  RegisterMenuView("settings", PopupType::Setting);
  RegisterMenuView("pause", PopupType::Setting, true);
}

void WireMainMenu(const engine::AppOptions& /*options*/) {
  // The menu is looked up at the time of the call, so the hook keeps working when the menu is
  // rebuilt and does nothing when there is none.
  BattleContext::Get().showMainMenu = [] {
    if (MainMenuCanvas* menu = MainMenuCanvas::Instance) menu->BackToMain();
  };
  MainMenuCanvas::prepareBattle = PrepareStageFromProfile;
  // Without a NotificationManager the answer is false, so no gift is offered.
  MainMenuCanvas::canReceiveDailyGift = [] {
    NotificationManager* gifts = NotificationManager::Instance();
    return gifts && gifts->canReceiveDailyGift;
  };
}

}  // namespace app
