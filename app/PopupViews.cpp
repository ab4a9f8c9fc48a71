#include "PopupViews.hpp"

#include <functional>
#include <string>

#include "MainMenuBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UIText.hpp"

namespace app {

namespace {

// Lives across the change to the game scene; once that scene has run `delay` frames it
// calls `step` each frame until the step says it is done.
class StepWhenSceneRuns final : public engine::Component {
 public:
  std::function<bool()> step;
  int delay = 2;
  bool onMenu = false;
  void Start() override { engine::DontDestroyOnLoad(gameObject()); }
  void Update() override {
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") {
      // Asked from here rather than while the view's own scene is built.
      if (!asked_) {
        if (onMenu) GamePlayOpening() = GameOpening::Menu;
        engine::SceneManager::LoadScene("GamePlay");
      }
      asked_ = true;
      return;
    }
    if (++frames_ < delay) return;
    if (!step || step()) engine::Destroy(gameObject());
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
  RegisterGameViewSteps(name, 2, false, [open] {
    if (open) open();
    return true;
  });
}

void RegisterGameViewSteps(const std::string& name, int delayFrames, bool onMenu,
                           std::function<bool()> step) {
  engine::SceneManager::Register(name, [delayFrames, onMenu, step] {
    auto* c = engine::GameObject::Create("StepWhenSceneRuns")->AddComponent<StepWhenSceneRuns>();
    c->step = step;
    c->delay = delayFrames;
    c->onMenu = onMenu;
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
