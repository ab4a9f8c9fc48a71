/*
 * Builds the language popup and supplies the two ways of opening it: the language manager's hook
 * and a helper object that waits in the game scene. A separate view scene sets a flag and loads
 * the game scene, where AskLanguageOnFirstLaunch reads the flag and makes the helper open the
 * popup outright instead of leaving the choice to the language manager. The flag is the one piece
 * of state carried between the scenes.
 */
#include "LanguagePopupView.hpp"

#include "UITemplates.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIFactory.hpp"
#include "services/LanguageManager.hpp"
#include "ui/ModulePopupSelectLanguage.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

using engine::Color;
using namespace ui_look;

void BuildSelectLanguage(engine::GameObject& root) {
  PanelRect(root)->Stretch();
  auto* p = root.AddComponent<ModulePopupSelectLanguage>();
  engine::GameObject* container =
      engine::UIFactory::CreateRect(root.transform(), "Container", {0.5f, 0.5f}, {}, {})
          ->gameObject();
  container->GetComponent<engine::RectTransform>()->Stretch();
  p->Container = container;
  engine::UIFactory::CreateBlocker(container->transform(), kBackdrop);
  engine::Image* card = BuildCard(container->transform(), "Board", {0, 40}, {860, 900});
  // The canvas group and the tween go on the card's parent, so they act on the whole board and not
  // just on the card's face.
  engine::GameObject* board = card->transform()->parent()->gameObject();
  board->AddComponent<engine::CanvasGroup>();
  p->boardAnim = board->AddComponent<PanelTween>();
  Localized(BuildCardTitle(card, ""), "select_language");
  auto* group = card->gameObject()->AddComponent<engine::ToggleGroup>();
  // Each language is named in its own words, whatever the current language.
  const char* names[] = {"english", "vietnamese"};
  // Bounded by both the logic's slots and the two names. Rows sit 160 apart, at y -270 and -430,
  // and toggles are added in slot order so that index i means the same language in both lists.
  for (size_t i = 0; i < p->logic.slots.size() && i < 2; ++i) {
    engine::Toggle* t = engine::UIFactory::CreateToggle(
        card->transform(), "", {0.5f, 1}, {0, -270 - 160 * static_cast<float>(i)}, {560, 110});
    if (auto* l = t->GetComponentInChildren<engine::Label>(true)) {
      Localized(l, names[i]);
      l->fontSize = 54;
      l->color = kInk;
    }
    t->SetGroup(group);
    p->slots.emplace_back(t);
  }
  engine::Button* ok = BuildPressButton(card->transform(), "confirm", {0.5f, 0}, {0, 120},
                                        {460, 130}, kGreen, "ui/icon_check.svg");
  engine::Ref<ModulePopupSelectLanguage> self(p);
  ok->onClick.AddListener([self] {
    if (self) self->OnClickConfirm();
  });
}

void OpenPopup() {
  if (PopupManager* m = PopupManager::Instance()) m->ShowPopup(PopupType::SelectLanguage);
}

// Asks on the second frame of the game scene, once the menu layer is in place.
class AskLanguage final : public engine::Component {
 public:
  bool always = false;
  void Update() override {
    if (++frames_ < 2) return;
    if (always) {
      OpenPopup();
    } else if (LanguageManager* m = LanguageManager::Instance()) {
      m->OpenAskSelectLanguage();
    }
    // Destroying the whole object after the first try is what limits it to one question per
    // helper.
    engine::Destroy(gameObject());
  }

 private:
  int frames_ = 0;
};

bool g_alwaysAsk = false;

// The view's own scene only hands over to the game scene (never from inside a build).
class ToGameScene final : public engine::Component {
 public:
  void Update() override {
    // Set before the load, so the game scene's own set-up finds it.
    g_alwaysAsk = true;
    engine::SceneManager::LoadScene("GamePlay");
    // Keeps another Update from asking for the same load again.
    set_enabled(false);
  }
};

}  // namespace

void RegisterLanguagePopup() {
  engine::Resources::Register("UI/Popups/SelectLanguage", BuildSelectLanguage);
  LanguageManager::openSelectLanguagePopup = OpenPopup;
  engine::SceneManager::Register("select-language", [] {
    engine::GameObject::Create("ToGameScene")->AddComponent<ToGameScene>();
  });
}

void AskLanguageOnFirstLaunch() {
  auto* app = engine::Application::current();
  if (app && app->options().autoplay) return;  // the bot plays in the stored language
  auto* ask = engine::GameObject::Create("AskLanguage")->AddComponent<AskLanguage>();
  ask->always = g_alwaysAsk;
  // The flag has been handed to this helper; cleared here, it leaves later game scenes to the
  // language manager's own check.
  g_alwaysAsk = false;
}

}  // namespace app
