#pragma once
#include "engine/core/Object.hpp"
#include "ui/MainMenuUGUIBase.hpp"

class PanelTween;

/// The panel every concrete screen derives from: a full screen, a tab screen of the main
/// menu, or a dialog-like panel over the current screen (isPopupOrPanel). Opening shows
/// the object and plays `showAnim` (when set) forwards.
class AnimatorUGUIPanel : public MainMenuUGUIBase {
 public:
  bool isPopupOrPanel = false;
  bool isMainGroupScreen = false;
  bool _isOpen = false;
  /// The card's show tween, if the panel has one.
  engine::Ref<PanelTween> showAnim;

  void OnCustomAwake() override;
  void OnCustomShow(const PanelData& data) override;
  bool IsOpened() const override { return _isOpen; }
  void Open() override;
  void Close() override;
  void OpenPanelOnly() override;
  void ClosePanelOnly() override;
  void CloseNotPlayAnimation() override;
  /// Destroys the panel when it is marked isCanDestroyOnClose.
  void ClearObject();
  /// Stretches a dialog-like panel over its parent.
  void ResizePopup();

  void OnDestroy() override;
};
