#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "ui/MainMenuPanelType.hpp"

/// What a caller hands a panel when it opens it.
using PanelData = std::vector<std::any>;

/// Base of every panel of the menu layer. A panel remembers where it was opened from as
/// a stack of origins, with a parallel stack of what to run when it becomes current again
/// after a child closed. The control (PanelUGUIControl) drives the lifecycle:
/// OnCustomAwake once at creation, OnCustomStart once before the first frame,
/// OnCustomShow at every open, OnCustomHide at every close through the control.
class MainMenuUGUIBase : public engine::Component {
 public:
  PanelData instantiateData;
  MainMenuPanelType windowType = MainMenuPanelType::None;
  bool isCanDestroyOnClose = false;
  std::vector<MainMenuPanelType> originPanelTypes;
  std::vector<std::function<void()>> listActionCallBackOpenParentAgain;

  /// The panel to return to; None when the stack is empty.
  MainMenuPanelType originPanelType() const;
  /// A real type pushes it; None pops the top one (RemoveParent).
  void SetOriginPanelType(MainMenuPanelType type);
  void RemoveParent();
  /// The top callback, or an empty one.
  std::function<void()> actionCallBackOpenParentAgain() const;

  virtual void OnCustomAwake() {}
  virtual void OnCustomStart() {}
  virtual void OnCustomShow(const PanelData& /*data*/) {}
  virtual void OnCustomHide() {}
  virtual bool IsOpened() const = 0;
  /// False refuses the back step.
  virtual bool CanClose() const { return true; }
  virtual void Open() {}
  virtual void Close() = 0;
  virtual void OpenPanelOnly() = 0;
  virtual void ClosePanelOnly() = 0;
  virtual void CloseNotPlayAnimation() = 0;
  /// Re-reads the panel's texts after a change of language.
  virtual void UpdateLanguage() {}

  void AddCallBack(std::function<void()> callback);
  /// Runs the top callback (when set) and pops it.
  void CallActionOpenParentAgain();
  void OpenPanelParent(const PanelData& data);
  void OpenPanelWithoutCloseParent() { OpenPanelOnly(); }
  void ClosePanelWithoutOpenParent() { ClosePanelOnly(); }

  void Awake() override { OnCustomAwake(); }
  void Start() override { OnCustomStart(); }
};
