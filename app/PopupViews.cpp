#include "PopupViews.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UIText.hpp"

namespace app {

namespace {

// Lives across the change to the game scene and opens its popup once that scene runs.
class OpenWhenSceneRuns final : public engine::Component {
 public:
  std::function<void()> open;
  void Start() override { engine::DontDestroyOnLoad(gameObject()); }
  void Update() override {
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") {
      // Asked from here rather than while the view's own scene is built.
      if (!asked_) engine::SceneManager::LoadScene("GamePlay");
      asked_ = true;
      return;
    }
    if (++frames_ < 2) return;
    if (open) open();
    engine::Destroy(gameObject());
  }

 private:
  int frames_ = 0;
  bool asked_ = false;
};

void RegisterView(const std::string& name, std::function<void(PopupManager&)> open) {
  RegisterGameView(name, [open] {
    if (PopupManager* m = PopupManager::Instance()) open(*m);
  });
}

}  // namespace

void RegisterGameView(const std::string& name, std::function<void()> open) {
  engine::SceneManager::Register(name, [open] {
    engine::GameObject* go = engine::GameObject::Create("OpenWhenSceneRuns");
    go->AddComponent<OpenWhenSceneRuns>()->open = open;
  });
}

void RegisterPopupViews() {
  RegisterView("toast",
               [](PopupManager& m) { m.OpenToast(UIText("feature_is_coming_soon"), 600); });
  RegisterView("notification", [](PopupManager& m) {
    m.OpenNotification(UIText("are_you_sure_to_exit_game"), nullptr, true, nullptr);
  });
  RegisterView("show-item", [](PopupManager& m) {
    m.ShowPopup(PopupType::ShowItem, {1, "+50 " + UIText("gem") + "\n+1,200 " + UIText("gold")});
  });
}

}  // namespace app
