#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/MainMenuPanelType.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class RichLabel;
}  // namespace engine

/// The notification dialog: a title, a rich-text message and either one OK button or a
/// Yes and a No button. It counts as open from Init until its hide has finished.
class ModuleUINotification : public AnimatorUGUIPanel {
 public:
  engine::Ref<PanelTween> boardAnim;
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::RichLabel> contentText;
  engine::Ref<engine::GameObject> yesNoBar;
  engine::Ref<engine::GameObject> reverseYesNoBar;
  TypeNotificationWindow typeNotice = TypeNotificationWindow::Normal;
  engine::Ref<engine::Button> okBtn;
  std::function<void()> ClickYes;
  std::function<void()> ClickNo;
  /// The popup the manager counts this dialog as.
  PopupType popupType = PopupType::Notification;

  void OnCustomStart() override;
  /// Shows the dialog with the buttons of typeNotice and plays its board in.
  void Init();
  void ClickBtnYes();
  void ClickBtnNo();
  /// No for a Yes/No dialog, else OK.
  void CloseNoti();
  bool hiding() const { return hiding_; }
  /// A title of the caller's; until then the dialog shows the "notification" text.
  void SetTitle(const std::string& title);
  void UpdateLanguage() override;

 private:
  engine::Routine CrHide();
  void StartHide();
  bool hiding_ = false;
  bool ownTitle_ = false;
};
