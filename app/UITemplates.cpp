/*
 * Builds the popup and menu layers in code and registers the builders under resource paths, so
 * that a panel is laid out when its template is used. Small builders for icons, cards, titles,
 * buttons and dialogs are combined by the layouts, which hand the finished widgets to the screen's
 * module through its fields and connect the buttons to its methods. The popup manager's builder
 * looks up its popup templates by path, so the registrations have to be done before the manager or
 * the menu layer is made.
 */
#include "UITemplates.hpp"

#include "IssueReportRow.hpp"
#include "MainMenuBuilder.hpp"
#include "ScreensAhead.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "services/LocalizeHelper.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/ModulePopupShowItem.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/ModuleUITesting.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UIText.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_look;

namespace {

const Vector2 kCentre{0.5f, 0.5f};

// Scales the colour channels and keeps alpha, so a solid colour stays solid: at 0.68, green 72,
// 182, 92 becomes about 49, 124, 63.
Color Darker(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// The file path also serves as the object's name. The white tint leaves the picture's own colours
// unchanged.
engine::Image* BuildIcon(engine::Transform* parent, const char* file, Vector2 anchor,
                         Vector2 position, float size) {
  engine::Image* img =
      engine::UIFactory::CreateImage(parent, file, Color::white(), anchor, position, {size, size});
  img->sprite = engine::Sprite::Load(file);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// Sets the text at once, then leaves the key and label with a helper component. Each call adds
// another helper, so call it once per label. The label is returned so the call can wrap the one
// that creates it.
engine::Label* Localized(engine::Label* label, const std::string& key) {
  label->text = UIText(key);
  auto* helper = label->gameObject()->AddComponent<LocalizeHelper>();
  helper->Key = key;
  helper->label = label;
  return label;
}

// The result is the card itself, not the holder that carries both shadow and card. Code that moves
// or animates the whole thing has to take the card's parent, as BuildDialog does.
engine::Image* BuildCard(engine::Transform* parent, const char* name, Vector2 position,
                         Vector2 size) {
  engine::RectTransform* holder =
      engine::UIFactory::CreateRect(parent, name, kCentre, position, size);
  // Made before the card so that it lies beneath it, and set 14 units lower so its edge shows
  // below.
  engine::Image* shadow = engine::UIFactory::CreateImage(
      holder->transform(), "Shadow", Color(0, 0, 0, 0.28f), kCentre, {0, -14}, size, 56);
  shadow->raycastTarget = false;
  engine::Image* card =
      engine::UIFactory::CreateImage(holder->transform(), "Card", kCard, kCentre, {}, size, 52);
  // Ties the card to the holder's size instead of the fixed size it was created with.
  card->GetComponent<engine::RectTransform>()->Stretch();
  return card;
}

// The returned label can be given an empty text and passed to Localized, as the item popup and
// testing panel do.
engine::Label* BuildCardTitle(engine::Image* card, const std::string& text, Color band) {
  engine::Image* header = engine::UIFactory::CreateImage(card->transform(), "Header", band,
                                                         {0.5f, 1}, {0, 0}, {0, 150}, 52);
  auto* hrt = header->GetComponent<engine::RectTransform>();
  // Anchored to both top corners, so the width of 0 means no difference from the card's width;
  // only the height of 150 is a real size.
  hrt->anchorMin = {0, 1};
  hrt->anchorMax = {1, 1};
  hrt->pivot = {0.5f, 1};
  header->raycastTarget = false;
  // Square off the band's lower corners where it meets the card.
  engine::Image* foot = engine::UIFactory::CreateImage(header->transform(), "HeaderFoot", band,
                                                       {0.5f, 0}, {0, 0}, {0, 60});
  // The foot is 60 high, more than the band's corner radius of 52, so it covers both lower corners
  // completely.
  auto* frt = foot->GetComponent<engine::RectTransform>();
  frt->anchorMin = {0, 0};
  frt->anchorMax = {1, 0};
  frt->pivot = {0.5f, 0};
  foot->raycastTarget = false;
  engine::Label* title =
      engine::UIFactory::CreateLabel(header->transform(), text, 60, kCentre, {}, {0, 0});
  title->GetComponent<engine::RectTransform>()->Stretch(20);
  title->bold = true;
  title->color = Color::white();
  title->shadow = true;
  title->shadowColor = Color(0, 0, 0, 0.3f);
  return title;
}

// The parts scale with the height: at 130, the corner radius is 41.6, the text 52 and the icon
// 72.8. An empty key leaves the label blank and without a helper, for callers that put their own
// content on the button.
engine::Button* BuildPressButton(engine::Transform* parent, const std::string& textKey,
                                 Vector2 anchor, Vector2 position, Vector2 size, Color color,
                                 const char* icon) {
  // The holder takes the press; the face sinks onto its darker lip while pressed.
  engine::Image* hit =
      engine::UIFactory::CreateImage(parent, "Button", Color::clear(), anchor, position, size);
  auto* b = hit->gameObject()->AddComponent<engine::Button>();
  float radius = size.y * 0.32f;
  // Drawn before the face and 10 units lower, so only a darker strip shows under it.
  engine::Image* lip = engine::UIFactory::CreateImage(hit->transform(), "Lip", Darker(color, 0.68f),
                                                      kCentre, {0, -10}, size, radius);
  lip->raycastTarget = false;
  // The upgrade screens look this child up by the name "Face" to put their price text on it, so
  // the name has to stay.
  engine::Image* face = engine::UIFactory::CreateImage(hit->transform(), "Face", color, kCentre,
                                                       {0, 0}, size, radius);
  face->raycastTarget = false;
  // The press is received by the clear holder, but its visible response goes to the face, leaving
  // the lip in place.
  b->targetGraphic = face;
  b->transition = engine::Selectable::Transition::Scale;
  b->pressedScale = 0.93f;
  // A lighter top band reads as a rounded, raised face.
  engine::Image* shine =
      engine::UIFactory::CreateImage(face->transform(), "Shine", Color(1, 1, 1, 0.16f), {0.5f, 1},
                                     {0, -8}, {size.x - 24, size.y * 0.42f}, size.y * 0.2f);
  shine->raycastTarget = false;
  // Without an icon this is 0, which keeps the text centred; with one, the text moves right by
  // half the icon's width to make room.
  float iconSize = icon ? size.y * 0.56f : 0;
  engine::Label* label = engine::UIFactory::CreateLabel(
      face->transform(), "", std::min(size.y * 0.4f, 54.f), kCentre, {iconSize * 0.5f, 0}, size);
  if (!textKey.empty()) Localized(label, textKey);
  label->bold = true;
  label->color = Color::white();
  label->shadow = true;
  label->shadowColor = Color(0, 0, 0, 0.3f);
  if (icon) BuildIcon(face->transform(), icon, {0, 0.5f}, {size.y * 0.3f, 0}, iconSize);
  return b;
}

// Expects the panel component to be on the root already: it is looked up here to receive the show
// tween, and a root without one simply goes without. RegisterPanel and BuildPopupManager both add
// it before the layout runs.
DialogParts BuildDialog(GameObject& root, Vector2 cardSize) {
  DialogParts d;
  PanelRect(root)->Stretch();
  d.backdrop = engine::UIFactory::CreateBlocker(root.transform(), kBackdrop);
  d.card = BuildCard(root.transform(), "Board", {0, 40}, cardSize);
  // The group and the tween go on the holder, so card and shadow appear as one.
  GameObject* board = d.card->transform()->parent()->gameObject();
  board->AddComponent<engine::CanvasGroup>();
  d.board = board->AddComponent<PanelTween>();
  d.board->duration = 0.28f;
  if (auto* p = root.GetComponent<AnimatorUGUIPanel>()) p->showAnim = d.board;
  return d;
}

// Can be called repeatedly: RegisterPanel calls it on the root and BuildDialog calls it again, and
// the second call finds the same component.
engine::RectTransform* PanelRect(GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  return rt ? rt : go.AddComponent<engine::RectTransform>();
}

namespace {

// The notification dialog: title band, icon, message, and OK or Yes / No.
void BuildNotification(GameObject& root, ModuleUINotification& n) {
  // BuildDialog has just set the panel's showAnim to the board tween, so clearing it must come
  // after that call; boardAnim keeps the tween for the module.
  n.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {900, 700});
  n.boardAnim = d.board;
  n.showAnim = nullptr;  // Init restarts the board itself
  n.titleText = BuildCardTitle(d.card, UIText("notification"));
  BuildIcon(d.card->transform(), "ui/icon_info.svg", {0.5f, 1}, {0, -225}, 110);
  engine::RichLabel* content = engine::UIFactory::CreateRichLabel(d.card->transform(), "", 46,
                                                                  kCentre, {0, -10}, {780, 250});
  content->color = kInk;
  n.contentText = content;
  // The OK button and the Yes / No bar stand at the same height in the middle of the card, so they
  // are alternatives, not meant to be seen together.
  engine::Button* ok = BuildPressButton(d.card->transform(), "ok", {0.5f, 0}, {0, 110}, {420, 130},
                                        kOrange, "ui/icon_check.svg");
  n.okBtn = ok;
  GameObject* bar = engine::UIFactory::CreateRect(d.card->transform(), "YesNoBar", {0.5f, 0},
                                                  {0, 110}, {820, 130})
                        ->gameObject();
  // The two buttons are 370 wide and centred at -205 and 205, so they cover -390 to -20 and 20 to
  // 390: a gap of 40 inside the 820 bar.
  engine::Button* no = BuildPressButton(bar->transform(), "no", kCentre, {-205, 0}, {370, 130},
                                        kRed, "ui/icon_close.svg");
  engine::Button* yes = BuildPressButton(bar->transform(), "yes", kCentre, {205, 0}, {370, 130},
                                         kGreen, "ui/icon_check.svg");
  // The listeners hold a Ref and test it on each press, so a press does nothing when the module is
  // gone.
  engine::Ref<ModuleUINotification> self(&n);
  yes->onClick.AddListener([self] {
    if (self) self->ClickBtnYes();
  });
  no->onClick.AddListener([self] {
    if (self) self->ClickBtnNo();
  });
  n.yesNoBar = bar;
  GameObject* reverse = engine::UIFactory::CreateRect(d.card->transform(), "ReverseYesNoBar",
                                                      {0.5f, 0}, {0, 110}, {820, 130})
                            ->gameObject();
  reverse->SetActive(false);
  n.reverseYesNoBar = reverse;
  // Built hidden; the dialog stays out of sight until it is switched on.
  root.SetActive(false);
}

// The toast: a dark pill near the top that slides down, with a bell and one line of text.
GameObject* BuildToast(engine::Transform* parent, engine::Ref<engine::Label>& text) {
  // The label is handed back through `text` and the whole toast through the return value, already
  // switched off. The root fills the layer while the board inside it carries the motion.
  engine::RectTransform* root = engine::UIFactory::CreateRect(parent, "Toast", kCentre, {}, {});
  root->Stretch();
  engine::RectTransform* board = engine::UIFactory::CreateRect(root->transform(), "ToastBoard",
                                                               {0.5f, 1}, {0, -230}, {940, 150});
  // A toast covers part of the screen under it, so it must not catch presses meant for what lies
  // below.
  board->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  auto* tween = board->gameObject()->AddComponent<PanelTween>();
  tween->duration = 0.3f;
  // It starts at nine tenths of its size and 120 units away from its resting place.
  tween->fromScale = 0.9f;
  tween->slide = {0, 120};
  tween->ease = engine::Ease::OutCubic;
  engine::Image* pill = engine::UIFactory::CreateImage(
      board->transform(), "Pill", Color(0.11f, 0.13f, 0.2f, 0.97f), kCentre, {}, {940, 150}, 75);
  pill->raycastTarget = false;
  BuildIcon(pill->transform(), "ui/icon_bell.svg", {0, 0.5f}, {34, 0}, 96);
  engine::Label* label =
      engine::UIFactory::CreateLabel(pill->transform(), "", 46, {0, 0.5f}, {160, 0}, {740, 130});
  // With the pivot on the left edge the text starts at 160, clear of the bell, and ends at 900 of
  // the pill's 940.
  label->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  label->alignment = engine::Label::Align::MiddleLeft;
  label->color = Color::white();
  text = label;
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

// All the visible parts hang under Container, apart from the root that carries the popup
// component, so the contents can be switched without touching the component's own object.
void BuildShowItem(GameObject& root) {
  PanelRect(root)->Stretch();
  auto* popup = root.AddComponent<ModulePopupShowItem>();
  popup->Type = PopupType::ShowItem;
  GameObject* container =
      engine::UIFactory::CreateRect(root.transform(), "Container", kCentre, {}, {})->gameObject();
  container->GetComponent<engine::RectTransform>()->Stretch();
  popup->Container = container;
  engine::UIFactory::CreateBlocker(container->transform(), kBackdrop);
  engine::Image* card = BuildCard(container->transform(), "Board", {0, 40}, {860, 900});
  GameObject* board = card->transform()->parent()->gameObject();
  board->AddComponent<engine::CanvasGroup>();
  popup->boardAnim = board->AddComponent<PanelTween>();
  Localized(BuildCardTitle(card, "", kGreen), "you_received");
  // The rays share the icon's centre and are made first, so they lie behind it: 380 against 210
  // leaves 85 units showing on each side.
  engine::Image* glow = BuildIcon(card->transform(), "ui/glow_rays.svg", kCentre, {0, 120}, 380);
  popup->effectAnim = glow->gameObject();
  popup->icon = BuildIcon(card->transform(), "coin.svg", kCentre, {0, 120}, 210);
  engine::RichLabel* label =
      engine::UIFactory::CreateRichLabel(card->transform(), "", 50, kCentre, {0, -105}, {760, 150});
  label->color = kInk;
  popup->label = label;
  // Coin first, gem second: the same order as the icons of the upgrade screens' rich labels.
  popup->iconSprList = {engine::Sprite::Load("coin.svg"), engine::Sprite::Load("gem.svg")};
  engine::Button* ok = BuildPressButton(card->transform(), "ok", {0.5f, 0}, {0, 110}, {420, 130},
                                        kGreen, "ui/icon_check.svg");
  // The press goes through the manager by popup type, so the listener needs no hold on this popup;
  // with no manager it does nothing.
  ok->onClick.AddListener([] {
    if (PopupManager* m = PopupManager::Instance()) m->HidePopup(PopupType::ShowItem);
  });
}

void BuildPopupManager(GameObject& root) {
  PanelRect(root);
  auto* canvas = root.AddComponent<engine::Canvas>();
  // Well above the 10 given to the menu canvas, so popups cover the menu.
  canvas->sortingOrder = 100;
  // Fields are set before the manager wakes: it makes its popups from the templates then.
  GameObject* managerHolder = &root;
  auto* m = managerHolder->AddComponent<PopupManager>();
  for (auto [name, type] : {std::pair{"Notification", PopupType::Notification},
                            std::pair{"ChildNotification", PopupType::ChildNotification}}) {
    // The two notification dialogs are made here as children, not from templates. The child dialog
    // comes second and therefore lies over the first, so it can be shown on top of it.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root.transform(), false);
    go->AddComponent<engine::RectTransform>();
    auto* n = go->AddComponent<ModuleUINotification>();
    n->popupType = type;
    BuildNotification(*go, *n);
    (type == PopupType::Notification ? m->moduleUINoti : m->moduleUIChildNoti) = n;
  }
  // Passes the manager's own field by reference, so BuildToast fills in the label while the panel
  // is assigned from the result.
  m->toastPanel = BuildToast(root.transform(), m->toastText);
  // The popups of the layer; one line each.
  for (const char* path : {"UI/Popups/ShowItem", "UI/Popups/SelectLanguage", "UI/Popups/Setting",
                           "UI/Popups/RateGame"}) {
    // A path with no template is logged and skipped, so one absent popup does not stop the others
    // or the manager.
    if (const engine::Template* t = engine::Resources::Load(path))
      m->popupTemplates.push_back(t);
    else
      engine::Debug::LogWarning(std::string("no popup template ") + path);
  }
}

// The rows are placed down from the card's top edge, starting below the 150 high title band, while
// the close button is placed up from the bottom edge.
void BuildTestingPanel(GameObject& root, ModuleUITesting& t) {
  t.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {900, 1000});
  t.boardAnim = d.board;
  Localized(BuildCardTitle(d.card, "", Color::FromBytes(92, 100, 124)), "testing_title");
  engine::Label* floorLabel = Localized(
      engine::UIFactory::CreateLabel(d.card->transform(), "", 44, {0.5f, 1}, {0, -220}, {760, 70}),
      "floor_level");
  floorLabel->color = kInk;
  floorLabel->alignment = engine::Label::Align::MiddleLeft;
  engine::InputField* field = engine::UIFactory::CreateInputField(d.card->transform(), "",
                                                                  {0.5f, 1}, {0, -320}, {760, 110});
  field->GetComponent<engine::Image>()->color = Color::FromBytes(236, 240, 248);
  // Four characters, so a typed floor number cannot go above 9999.
  field->characterLimit = 4;
  // The hint belongs to the placeholder, which keeps it apart from the text the player types.
  Localized(field->placeholder(), "floor_level_hint");
  t.floorLevelIPField = field;
  engine::Toggle* toggle =
      engine::UIFactory::CreateToggle(d.card->transform(), "", {0.5f, 1}, {0, -470}, {760, 90});
  // The toggle is created with an empty caption, and its own label is then found among its
  // children, inactive ones included, to be localized.
  Localized(toggle->GetComponentInChildren<engine::Label>(true), "test_mode");
  t.testToggle = toggle;
  AddIssueReportRow(d.card->transform(), {0.5f, 1}, {0, -600});
  engine::Button* close = BuildPressButton(d.card->transform(), "close", {0.5f, 0}, {0, 110},
                                           {420, 130}, kRed, "ui/icon_close.svg");
  engine::Ref<ModuleUITesting> self(&t);
  close->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

}  // namespace

// Registering only stores the builders. The order among these calls does not matter to the popup
// manager, because it looks up its popups when its own builder runs.
void RegisterUITemplates() {
  engine::Resources::Register("UI/Popups/ShowItem", BuildShowItem);
  engine::Resources::Register("Managers/PopupManager", BuildPopupManager);
  // RegisterPanel adds the module and sets its windowType before calling the layout, which is why
  // the layout receives a ready module to fill.
  RegisterPanel<ModuleUITesting>(MainMenuPanelType::TestingPopup, BuildTestingPanel);
  RegisterMainMenuTemplates();
}

// The testing panel is opened here by type, so RegisterUITemplates has to have run before its
// button is pressed.
void BuildMenuLayer() {
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas("MainMenuCanvas", 10);
  GameObject* go = canvas->gameObject();
  auto* control = go->AddComponent<PanelUGUIControl>();
  // Panels are given the menu's own canvas as their root, so they share its sorting order and stay
  // below the popup layer.
  control->panelRoot = canvas->transform();
  go->AddComponent<ScreensAhead>();
  BuildMainMenu(*canvas);  // the menu answers the back key
  auto* app = engine::Application::current();
  // With no running application, or without the test flag, the menu is left as it is and the
  // button is never made.
  if (app && app->options().testMode) {
    engine::Button* test = BuildPressButton(canvas->transform(), "", {1, 1}, {-110, -260},
                                            {130, 130}, Color::FromBytes(92, 100, 124));
    // Added separately to stand in the middle: passed as the button's icon, it would be placed 39
    // units from the left edge (0.3 of 130), beside the blank label.
    BuildIcon(test->transform(), "ui/icon_gear.svg", kCentre, {}, 84);
    test->onClick.AddListener([] {
      // The control is looked up at the time of the press, not kept, so a press with no current
      // control does nothing.
      if (PanelUGUIControl* c = PanelUGUIControl::Current())
        c->OpenPopupOnly(MainMenuPanelType::TestingPopup);
    });
  }
}

}  // namespace app
