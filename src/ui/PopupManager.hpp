#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "ui/MainMenuPanelType.hpp"
#include "ui/MainMenuUGUIBase.hpp"
#include "ui/UguiPopUpBase.hpp"

namespace engine {
struct Template;
class GameObject;
class Label;
}  // namespace engine
class ModuleUINotification;
class PanelTween;
struct Item;

/// The popup layer above every panel, for the whole run: the popups by type, the main and
/// the child notification dialog, and a toast that closes by itself. Every delay here runs
/// in real time, so a paused game still closes its toasts and dialogs.
class PopupManager : public SingletonMonoDontDestroy<PopupManager> {
 public:
  static constexpr const char* kTypeName = "PopupManager";

  /// The popup the back key closes; None when none is open.
  PopupType currentPopup = PopupType::None;
  engine::Ref<engine::GameObject> toastPanel;
  /// The toast's text (a label under the toast's first child).
  engine::Ref<engine::Label> toastText;
  engine::Ref<ModuleUINotification> moduleUINoti;
  engine::Ref<ModuleUINotification> moduleUIChildNoti;
  /// Popup templates made at creation.
  std::vector<const engine::Template*> popupTemplates;
  engine::Ref<PanelTween> toastAnim;
  engine::RoutineId CorouCloseToast = 0;

  void ShowPopup(PopupType type, const PanelData& data = {});
  void HidePopup(PopupType type);
  /// Closes the open popup the way its No button would.
  void CloseAllPopups();
  /// A message with OK (or Yes and No). Ignored while the main dialog is showing.
  void OpenNotification(const std::string& content, std::function<void()> action = nullptr,
                        bool isYesNo = false, std::function<void()> actionClose = nullptr);
  void OpenNotification_SetTitle(const std::string& title, const std::string& content,
                                 std::function<void()> action = nullptr, bool isYesNo = false);
  /// A second dialog over the first, once the first has had time to show.
  void OpenChildNoti(const std::string& content, std::function<void()> action = nullptr,
                     bool isYesNo = false);
  /// Shows `content` for `timeDelayToClose` seconds; a new toast replaces the text and
  /// restarts the timer.
  void OpenToast(const std::string& content, float timeDelayToClose = 2);
  void CloseToastImmediate();
  void OpenBonusLevelUp(int preLevel, int nextLevel);

  /// The popup registered for that type, or null.
  uGUI::PopUps::UguiPopUpBase* GetPopup(PopupType type) const;
  bool toastShowing() const;
  bool IsAnyPopupOpen() const { return currentPopup != PopupType::None; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ListenToScene();
  void OnBuyMoneySuccess(const std::any& param);
  engine::Routine CloseToastAfter(float seconds);
  engine::Routine ChildNotiAfterMain(std::string content, std::function<void()> action,
                                     bool isYesNo);
  std::map<PopupType, engine::Ref<uGUI::PopUps::UguiPopUpBase>> _popUpDictionary;
  int sceneListener_ = 0;
  int listenedScene_ = 0;
};
