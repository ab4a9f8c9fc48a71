/*
 * Keeps a panel's way back as two stacks, one of origin panel types and one of callbacks. They are
 * pushed and popped by separate calls, so callers have to keep the two in step.
 */
#include "ui/MainMenuUGUIBase.hpp"

MainMenuPanelType MainMenuUGUIBase::originPanelType() const {
  return originPanelTypes.empty() ? MainMenuPanelType::None : originPanelTypes.back();
}

void MainMenuUGUIBase::SetOriginPanelType(MainMenuPanelType type) {
  if (type != MainMenuPanelType::None)
    originPanelTypes.push_back(type);
  else
    RemoveParent();
}

void MainMenuUGUIBase::RemoveParent() {
  if (!originPanelTypes.empty()) originPanelTypes.pop_back();
}

std::function<void()> MainMenuUGUIBase::actionCallBackOpenParentAgain() const {
  return listActionCallBackOpenParentAgain.empty() ? std::function<void()>{}
                                                   : listActionCallBackOpenParentAgain.back();
}

void MainMenuUGUIBase::AddCallBack(std::function<void()> callback) {
  listActionCallBackOpenParentAgain.push_back(std::move(callback));
}

void MainMenuUGUIBase::CallActionOpenParentAgain() {
  if (listActionCallBackOpenParentAgain.empty()) return;
  // Popped before running, so a callback that opens panels sees a consistent stack.
  std::function<void()> cb = std::move(listActionCallBackOpenParentAgain.back());
  listActionCallBackOpenParentAgain.pop_back();
  // An empty function can be on the stack; it is popped like the others but not called.
  if (cb) cb();
}

void MainMenuUGUIBase::OpenPanelParent(const PanelData& /*data*/) {
  // Drops the origin only; the matching callback stays until CallActionOpenParentAgain pops it.
  RemoveParent();
}
