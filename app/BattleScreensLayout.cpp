/*
 * Lays out the popups that interrupt or end a stage, and connects the battle's screen hooks to the
 * interface. Each Build function fills an empty root with widgets and stores the ones its screen
 * component drives in that component's fields. RegisterBattleScreenTemplates ties those builders
 * to panel types, and InstallBattleScreens fills the hooks, which open the popups by the same
 * types through Open. Templates therefore have to be registered before a hook opens one. The hooks
 * look up the current HUD, hero and stage at each call, so they hold nothing that belongs to one
 * battle.
 */
#include "BattleScreensLayout.hpp"

#include <functional>
#include <string>

#include "UITemplates.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ModuleUIBuyArrowPopup.hpp"
#include "battle/ModuleUIContinue.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gamedata/MapLevel.hpp"
#include "services/Localize.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vector2;
using namespace ui_look;

namespace {

const Vector2 kMid{0.5f, 0.5f};

// Fits the file into a square box without stretching it. It takes no raycasts, so a tap on an icon
// laid over a button still reaches the button.
engine::Image* Picture(engine::Transform* parent, const char* file, Vector2 anchor, Vector2 pos,
                       float size) {
  engine::Image* img =
      UIFactory::CreateImage(parent, file, Color::white(), anchor, pos, {size, size});
  img->sprite = engine::Sprite::Load(file);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// With rich set, the object made is a RichLabel returned as its base type; Rich depends on that.
engine::Label* Text(engine::Transform* parent, const std::string& text, float size, Vector2 anchor,
                    Vector2 pos, Vector2 box, Color c = kInk, bool rich = false) {
  engine::Label* l = rich ? UIFactory::CreateRichLabel(parent, text, size, anchor, pos, box)
                          : UIFactory::CreateLabel(parent, text, size, anchor, pos, box);
  l->color = c;
  l->bold = true;
  return l;
}

engine::RichLabel* Rich(engine::Transform* parent, float size, Vector2 anchor, Vector2 pos,
                        Vector2 box, Color c = Color::white()) {
  // The cast holds because the last argument makes Text create a RichLabel. Pass false there and
  // it would be undefined behaviour.
  auto* l = static_cast<engine::RichLabel*>(Text(parent, "", size, anchor, pos, box, c, true));
  l->icons = {engine::Sprite::Load("coin.svg"), engine::Sprite::Load("gem.svg")};
  return l;
}

// A press button whose text is rich (icons, colours): the plain label stays empty.
engine::RichLabel* RichButtonText(engine::Button* b, float size) {
  // The text goes on the button's graphic when it has one, otherwise on the button itself.
  engine::Transform* face = b->targetGraphic ? b->targetGraphic->transform() : b->transform();
  auto* rt = b->GetComponent<engine::RectTransform>();
  auto* l = Rich(face, size, kMid, {0, 0}, rt ? rt->sizeDelta : Vector2{400, 120});
  l->shadow = true;
  l->shadowColor = Color(0, 0, 0, 0.3f);
  return l;
}

// Ties a button to a method of its screen. The listener keeps an engine::Ref and tests it at each
// click, so a click that finds it empty does nothing instead of calling through a dead pointer.
template <class T>
void OnClick(engine::Button* b, T* screen, void (T::*handler)()) {
  engine::Ref<T> self(screen);
  b->onClick.AddListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

// Fills the second-chance dialog. The countdown label and both buttons are handed to the
// component, while the ring and texts stay as built.
void BuildContinue(GameObject& root, ModuleUIContinue& c) {
  c.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {860, 940});
  c.boardAnim = d.board;
  c.showAnim = nullptr;  // the screen restarts its board itself
  BuildCardTitle(d.card, Localize::GetLocalizedStringOrKey("continue_title"), kRed);
  // Two circles make the ring: 280 wide in orange with a 236 card-coloured disc on top, which
  // leaves a band 22 wide. Each corner radius is half the size, so the two must change together.
  engine::Image* ring = UIFactory::CreateImage(d.card->transform(), "Ring", kOrange, {0.5f, 1},
                                               {0, -250}, {280, 280}, 140);
  ring->raycastTarget = false;
  engine::Image* disc =
      UIFactory::CreateImage(ring->transform(), "Disc", kCard, kMid, {}, {236, 236}, 118);
  disc->raycastTarget = false;
  c.timeCountDownLabel = Text(disc->transform(), "10", 130, kMid, {0, 0}, {236, 236}, kRed);
  Text(d.card->transform(), Localize::GetLocalizedStringOrKey("revive"), 44, {0.5f, 1}, {0, -560},
       {760, 70});
  engine::Button* go =
      BuildPressButton(d.card->transform(), Localize::GetLocalizedStringOrKey("continue"),
                       {0.5f, 0}, {0, 250}, {560, 140}, kGreen, "ui/icon_video.svg");
  OnClick(go, &c, &ModuleUIContinue::OnClickContinue);
  engine::Button* cancel =
      BuildPressButton(d.card->transform(), Localize::GetLocalizedStringOrKey("cancel"), {0.5f, 0},
                       {0, 90}, {380, 110}, Color::FromBytes(140, 146, 162), "ui/icon_close.svg");
  OnClick(cancel, &c, &ModuleUIContinue::OnClickCancel);
  c.continueButton = go;
  c.cancelButton = cancel;
}

// Fills the arrow offer. The amount and the button text are kept in the component, so the screen
// can rewrite them.
void BuildBuyArrow(GameObject& root, ModuleUIBuyArrowPopup& b) {
  b.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {860, 900});
  b.boardAnim = d.board;
  b.showAnim = nullptr;
  BuildCardTitle(d.card, Localize::GetLocalizedStringOrKey("out_of_arrows"), kOrange);
  Picture(d.card->transform(), "ui/icon_arrow.svg", {0.5f, 1}, {-90, -185}, 200);
  b.arrowAdditiveValue =
      Text(d.card->transform(), "+5", 110, {0.5f, 1}, {110, -185}, {260, 200}, kGreen);
  Text(d.card->transform(), Localize::GetLocalizedStringOrKey("buy_arrows"), 44, {0.5f, 1},
       {0, -405}, {760, 70});
  // Made without a text of its own, since the rich label added next takes its place.
  engine::Button* buy =
      BuildPressButton(d.card->transform(), "", {0.5f, 0}, {0, 250}, {560, 140}, kOrange);
  b.buyBtnLabel = RichButtonText(buy, 56);
  OnClick(buy, &b, &ModuleUIBuyArrowPopup::OnClickOk);
  engine::Button* close =
      BuildPressButton(d.card->transform(), Localize::GetLocalizedStringOrKey("no"), {0.5f, 0},
                       {0, 90}, {380, 110}, Color::FromBytes(140, 146, 162), "ui/icon_close.svg");
  OnClick(close, &b, &ModuleUIBuyArrowPopup::OnClickClose);
  b.okButton = buy;
  b.closeButton = close;
}

// Builds the parts for both outcomes into one card. They overlap, so the screen has to switch off
// the set that doesn't apply, through the objects stored here.
void BuildResult(GameObject& root, ModuleUIGameResult& r) {
  r.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {900, 1300});
  r.boardAnim = d.board;
  r.showAnim = nullptr;
  engine::Transform* card = d.card->transform();
  // Two title bands: only one shows.
  engine::Label* win = BuildCardTitle(d.card, Localize::GetLocalizedStringOrKey("victory"), kGreen);
  // BuildCardTitle returns the label, and its parent is the band. Keeping the label alone would
  // leave an empty green band when it is hidden.
  r.victoryObj = win->transform()->parent()->gameObject();
  // Groups the defeat band, skull and hint so that one switch hides them all. It is stretched over
  // the card, so offsets inside it measure as they would on the card itself.
  engine::RectTransform* defeat = UIFactory::CreateRect(card, "Defeat", kMid, {}, {});
  defeat->Stretch();
  engine::Label* lose = BuildCardTitle(d.card, Localize::GetLocalizedStringOrKey("defeat"),
                                       Color::FromBytes(110, 116, 134));
  // Passing false keeps the band's local placement, so it lands in its usual spot under the new
  // parent.
  lose->transform()->parent()->SetParent(defeat->transform(), false);
  Picture(defeat->transform(), "ui/icon_skull.svg", {0.5f, 1}, {0, -290}, 220);
  // What to do about it: the upgrade button sits right under this.
  engine::Label* hint = Text(defeat->transform(), Localize::GetLocalizedStringOrKey("defeat_hint"),
                             42, {0.5f, 1}, {0, -550}, {760, 130}, Color::FromBytes(110, 116, 134));
  hint->wrap = true;
  r.defeatObj = defeat->gameObject();

  // Victory: the stars and the stage's gold.
  GameObject* info =
      UIFactory::CreateRect(card, "WinStageInfo", {0.5f, 1}, {0, -180}, {860, 420})->gameObject();
  r.winStageInfoObj = info;
  // Left, middle, right at x = -196, 0 and 196. The middle star is larger and sits 26 higher. They
  // are stored in that order, so the index is the star's number from the left.
  for (int i = 0; i < 3; ++i) {
    float x = static_cast<float>(i - 1) * 196;
    float y = i == 1 ? -6.f : -32.f;
    engine::Image* star =
        Picture(info->transform(), "star.svg", {0.5f, 1}, {x, y}, i == 1 ? 180.f : 144.f);
    r.stars.push_back(star->gameObject());
  }
  // What earned the stars, under them.
  r.starNote = Text(info->transform(), "", 36, {0.5f, 1}, {0, -196}, {800, 52},
                    Color::FromBytes(64, 150, 80));
  Text(info->transform(), Localize::GetLocalizedStringOrKey("stage_reward"), 40, {0.5f, 1},
       {0, -262}, {760, 56}, Color::FromBytes(110, 116, 134));
  Picture(info->transform(), "coin.svg", {0.5f, 1}, {-150, -326}, 84);
  engine::Label* gold = Text(info->transform(), "+0", 76, {0.5f, 1}, {100, -322}, {360, 92},
                             Color::FromBytes(230, 150, 20));
  // Left-aligned, so a longer amount grows away from the coin instead of over it.
  gold->alignment = engine::Label::Align::MiddleLeft;
  r.stageRewardValue = gold;

  // Video offers.
  engine::Button* x4 =
      BuildPressButton(card, "", {0.5f, 1}, {0, -650}, {760, 150}, kHeader, "ui/icon_video.svg");
  r.videoX4Btn = x4;
  engine::RichLabel* x4Label = RichButtonText(x4, 44);
  // Two texts share this face, so each gives up the full-size box from RichButtonText: the offer
  // goes above the middle, its value below.
  x4Label->GetComponent<engine::RectTransform>()->Place(kMid, {40, 26}, {600, 64});
  r.videoX4Label = x4Label;
  engine::RichLabel* x4Value = RichButtonText(x4, 40);
  x4Value->GetComponent<engine::RectTransform>()->Place(kMid, {40, -32}, {600, 56});
  r.rewardX4Value = x4Value;
  OnClick(x4, &r, &ModuleUIGameResult::OnClickVideo_X4);

  engine::Button* free =
      BuildPressButton(card, "", {0.5f, 1}, {0, -830}, {760, 130}, kOrange, "ui/icon_video.svg");
  r.freeCoinBtn = free;
  engine::RichLabel* freeLabel = RichButtonText(free, 42);
  freeLabel->GetComponent<engine::RectTransform>()->Place(kMid, {40, 0}, {620, 110});
  r.getVideoRewardValue = freeLabel;
  OnClick(free, &r, &ModuleUIGameResult::OnClickFreeCoin);

  // The ways on: home and upgrade, then next (victory) or replay (defeat).
  engine::Button* home =
      BuildPressButton(card, "", {0.5f, 0}, {-335, 90}, {150, 150}, Color::FromBytes(92, 100, 124));
  Picture(home->targetGraphic->transform(), "ui/icon_home.svg", kMid, {}, 90);
  OnClick(home, &r, &ModuleUIGameResult::OnClickHome);
  // Stored as an object, not a button, so the screen can show or hide the whole control.
  r.homeBtn = home->gameObject();
  engine::Button* upgrade =
      BuildPressButton(card, "", {0.5f, 0}, {-170, 90}, {150, 150}, Color::FromBytes(92, 100, 124));
  Picture(upgrade->targetGraphic->transform(), "ui/icon_upgrade.svg", kMid, {}, 90);
  OnClick(upgrade, &r, &ModuleUIGameResult::OnClickUpgrade);
  r.upgradeBtn = upgrade->gameObject();
  // Next and replay take exactly the same rectangle, so no more than one of them may be active at
  // a time.
  engine::Button* next = BuildPressButton(card, Localize::GetLocalizedStringOrKey("next_stage"),
                                          {0.5f, 0}, {160, 90}, {480, 150}, kGreen);
  OnClick(next, &r, &ModuleUIGameResult::OnClickNext);
  r.nextBtn = next->gameObject();
  engine::Button* replay = BuildPressButton(card, Localize::GetLocalizedStringOrKey("replay"),
                                            {0.5f, 0}, {160, 90}, {480, 150}, kOrange);
  OnClick(replay, &r, &ModuleUIGameResult::OnClickReplay);
  r.replayBtn = replay->gameObject();
  // Room for the longer words ("Màn tiếp theo").
  for (engine::Button* b : {next, replay})
    if (auto* l = b->GetComponentInChildren<engine::Label>()) l->fontSize = 50;
}

// Opens a popup on the current menu canvas. With no canvas it logs a warning and returns, and the
// caller gets no sign that nothing opened.
void Open(MainMenuPanelType type, const PanelData& data = {}) {
  PanelUGUIControl* c = PanelUGUIControl::Current();
  if (!c) {
    engine::Debug::LogWarning("no menu canvas to open " + ToString(type) + " on");
    return;
  }
  c->OpenPopupOnly(type, data);
}

// Rates the stage from the hero's health at this moment and the second chances used, so it must
// run before that health is changed for another stage. Without a hero it gives a default
// StageStars.
StageStars PlayedStageStars() {
  GameManager* gm = GameManager::instance;
  Hero* hero = gm ? gm->currentHero.get() : nullptr;
  if (!hero) return {};
  return StageStars::For(hero->currentHP, hero->maxHP, gm->secondChances);
}

// Takes the gold from the first difficulty entry, so that list must not be empty. Without a game
// manager or stage data it gives 0.
int PlayedStageGold() {
  GameManager* gm = GameManager::instance;
  return gm && gm->floorLevelData ? gm->floorLevelData->listStageByDifficult[0].rwGold : 0;
}

// Set by InstallBattleScreens and called at the start of openResult. There is one slot, so a later
// install replaces the earlier callback.
void (*g_stageResult)(bool) = nullptr;

}  // namespace

// Joins each panel type to its component class and builder. The types must match the ones the
// hooks pass to Open.
void RegisterBattleScreenTemplates() {
  RegisterPanel<ModuleUIContinue>(MainMenuPanelType::ContinuePopup, BuildContinue);
  RegisterPanel<ModuleUIBuyArrowPopup>(MainMenuPanelType::BuyArrowPopup, BuildBuyArrow);
  RegisterPanel<ModuleUIGameResult>(MainMenuPanelType::GameResultPopup, BuildResult);
}

// Fills the hooks the battle calls, replacing what they held. stageResult may be null, in which
// case a result is shown without telling anyone.
void InstallBattleScreens(void (*stageResult)(bool victory)) {
  g_stageResult = stageResult;
  BattleScreens::showHud = [] {
    // Looked up at each call, so the hook does nothing while there is no HUD.
    if (MainGameControl* h = MainGameControl::Current()) h->Show();
  };
  BattleScreens::hideHud = [] {
    if (MainGameControl* h = MainGameControl::Current()) h->Hide(nullptr);
  };
  BattleScreens::playToolBar = [](bool forward) {
    if (MainGameControl* h = MainGameControl::Current()) h->PlayToolBar(forward);
  };
  // A collected bonus item flies to the button of the booster it fills.
  ItemEarn::buttonPosition = [](int resourceId, engine::Vector3& world) {
    MainGameControl* h = MainGameControl::Current();
    ToolControl* b = h ? h->ButtonForResource(resourceId) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    // No HUD, button or camera, or a button that is hidden, means there is nowhere to fly to;
    // world is then left untouched.
    if (!b || !cam || !b->gameObject()->activeInHierarchy()) return false;
    // The button lives on the screen and the item in the world, so the centre is converted and put
    // on the z = 0 plane.
    engine::Vector2 at = cam->ScreenToWorldPoint(b->ScreenCentre());
    world = {at.x, at.y, 0};
    return true;
  };
  BattleScreens::openContinue = [] { Open(MainMenuPanelType::ContinuePopup); };
  BattleScreens::openBuyArrow = [] { Open(MainMenuPanelType::BuyArrowPopup); };
  BattleScreens::openResult = [](bool victory) {
    // Called before the gold and stars are read and before the popup opens, so whatever it changes
    // is already in place for them.
    if (g_stageResult) g_stageResult(victory);
    // A kept list: a result shown again makes no new one.
    thread_local PanelData data;
    // The order is a contract with the popup: the outcome, the gold, then the stars on a win. A
    // win worth 50 gold gives true, 50 and the stars; a defeat gives false and 50, so a reader
    // must check the length before taking a third entry.
    data.clear();
    data.emplace_back(victory);
    data.emplace_back(PlayedStageGold());
    if (victory) data.emplace_back(PlayedStageStars());
    Open(MainMenuPanelType::GameResultPopup, data);
    // Drops the values but keeps the list for the next result. Anything that held a reference to
    // it past Open would find it empty.
    data.clear();
  };
}

}  // namespace app
