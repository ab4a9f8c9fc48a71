#pragma once
// The menu layer's one owner of the panel stack.
//
// Adding a panel:
//  1. give it a MainMenuPanelType value (MainMenuPanelType.hpp, with its name in ToString);
//  2. write the screen class, deriving from AnimatorUGUIPanel (behaviour only: handlers and
//     state; override OnCustomShow / Close and call the base first);
//  3. register one template "UI/<TypeName>" whose builder lays the screen out
//     (app/UITemplates.cpp shows the pattern: RegisterPanel<T>(type, builder)).
// Then PanelUGUIControl::Current()->OpenPopupOnly(type) opens it; the control loads it
// once on first use, and the back key walks back along its origins.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "ui/MainMenuUGUIBase.hpp"

namespace engine {
struct Template;
class Transform;
}  // namespace engine

/// A template that may be created on demand, with the type it makes.
struct PanelPrefab {
  MainMenuPanelType windowType = MainMenuPanelType::None;
  const engine::Template* prefab = nullptr;
};

/// Knows the current panel and where the next back step returns; opens panels by type
/// (from the scene, or loaded once from "UI/<TypeName>") and walks back along each
/// panel's stack of origins.
class PanelUGUIControl : public engine::Component {
 public:
  MainMenuPanelType currentWindow = MainMenuPanelType::None;
  MainMenuPanelType originWindow = MainMenuPanelType::None;
  /// Panels that already stand in the scene.
  std::vector<engine::Ref<MainMenuUGUIBase>> allPanelInMainMenu;
  std::vector<PanelPrefab> allPanelMainMenuPrefabs;
  /// Where loaded panels go (the menu canvas); this object when unset.
  engine::Transform* panelRoot = nullptr;

  /// Asked when the player confirms leaving the game (default: the application quits).
  static inline std::function<void()> quitGame;

  /// The live control of the menu canvas, or null.
  static PanelUGUIControl* Current();

  void OpenPopup(MainMenuUGUIBase* panelOpen, const PanelData& data);
  void ClosePanel(MainMenuUGUIBase* panelOpen, bool imidiate);
  /// The panel of that type, activated; loaded when the scene has none. Null for None.
  MainMenuUGUIBase* GetPanelPopup(MainMenuPanelType type);
  MainMenuUGUIBase* LoadFromResources(MainMenuPanelType type);
  template <class T>
  T* GetPanelControl(MainMenuPanelType type) {
    return dynamic_cast<T*>(GetPanelPopup(type));
  }
  /// The known panel of that type; never loads or activates.
  MainMenuUGUIBase* GetControllerUI(MainMenuPanelType type);
  bool isExistInScene(MainMenuPanelType type);

  void OpenPopupOnly(MainMenuPanelType type, const PanelData& data = {});
  void OpenPopupAndCloseParent(MainMenuPanelType type, std::function<void()> callback,
                               const PanelData& data = {});
  void OpenPopupAndKeepParent(MainMenuPanelType type, std::function<void()> callback,
                              const PanelData& data = {});
  void OpenPopupAndCloseAllParentBefore(MainMenuPanelType type, std::function<void()> callback,
                                        const PanelData& data = {});
  /// The back step: closes the current panel and returns to its origin.
  void CloseCurrentPopupAndOpenOrigin(std::function<void()> callBack, const PanelData& data = {});
  /// Closes the chain from the current panel back to the home state.
  void CloseToNonePopup();
  void CloseToPopup(MainMenuPanelType type);
  void SetBackToOriginPanel();
  void HideCurrentPanel();
  void HideForcePanelChildren();
  void ShowCurrentPanel();
  void ShowPanel(MainMenuPanelType type);
  void HidePanel(MainMenuPanelType type);
  /// The back key: asks to leave the game from the home state and the four tab screens,
  /// else takes the back step.
  void BackGlobalWindow();

  /// Panel types loaded from templates so far (each once).
  int loadsFromTemplates() const { return loads_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<MainMenuPanelType, engine::Ref<MainMenuUGUIBase>>& allController();
  void CloseAllOpenedAtOnce();
  // Opens `type` with the current panel as its origin, closing that one (or all) at once.
  void OpenOverCurrent(MainMenuPanelType type, std::function<void()> callback,
                       const PanelData& data, bool closeAll);
  std::map<MainMenuPanelType, engine::Ref<MainMenuUGUIBase>> _allControllerDict;
  bool built_ = false;
  int loads_ = 0;
};
