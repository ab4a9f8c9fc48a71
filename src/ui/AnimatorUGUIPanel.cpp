/*
 * Opens and closes a panel according to its two flags, with the popup flag taking precedence. Open
 * prepares the top bar or tab group through the optional MenuCanvasLink hooks, then shows the
 * object. Close hands over to the current PanelUGUIControl, or hides the panel directly when there
 * is none. `_isOpen` is changed only by the show and hide methods.
 */
#include "ui/AnimatorUGUIPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "ui/MenuCanvasLink.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"

void AnimatorUGUIPanel::OnCustomAwake() {
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { UpdateLanguage(); });
  if (isPopupOrPanel) isMainGroupScreen = false;
}

void AnimatorUGUIPanel::OnDestroy() {
  // The listener captured `this`, so it must not outlive the panel.
  RemoveListener(this, EventID::ChangeLanguage);
}

void AnimatorUGUIPanel::ResizePopup() {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  rt->sizeDelta = {};
}

void AnimatorUGUIPanel::Open() {
  // A repeated Open does nothing, so the animation does not restart.
  if (_isOpen) return;
  if (isPopupOrPanel) {
    auto* rt = GetComponent<engine::RectTransform>();
    // A popup whose upper anchors are already at (1, 1) keeps its own offsets.
    if (rt && !(rt->anchorMax.x == 1 && rt->anchorMax.y == 1)) ResizePopup();
  } else if (isMainGroupScreen) {
    if (MenuCanvasLink::moveToTabGroup) MenuCanvasLink::moveToTabGroup(*this);
  } else if (MenuCanvasLink::hideTopBar) {
    MenuCanvasLink::hideTopBar();
  }
  OpenPanelOnly();
}

void AnimatorUGUIPanel::OnCustomShow(const PanelData& /*data*/) {
  if (!isPopupOrPanel && MenuCanvasLink::callTopBarAfterFade) MenuCanvasLink::callTopBarAfterFade();
}

void AnimatorUGUIPanel::Close() {
  if (!isPopupOrPanel) {
    OnCustomHide();
    if (!isMainGroupScreen && MenuCanvasLink::hideTopBar) MenuCanvasLink::hideTopBar();
  }
  PanelUGUIControl* control = PanelUGUIControl::Current();
  if (!control) {
    ClosePanelOnly();
    return;
  }
  // The callback gets a copy of the flag instead of `this`, so it does not need the panel to exist
  // when it runs.
  bool mainGroup = isMainGroupScreen;
  control->CloseCurrentPopupAndOpenOrigin(
      [mainGroup] {
        if (!mainGroup && MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim)
          MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim();
      },
      {});
}

void AnimatorUGUIPanel::OpenPanelOnly() {
  _isOpen = true;
  // A dialog goes in front of the panels already open.
  if (isPopupOrPanel) transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  if (showAnim) showAnim->Restart();
}

void AnimatorUGUIPanel::ClosePanelOnly() {
  _isOpen = false;
  gameObject()->SetActive(false);
}

void AnimatorUGUIPanel::CloseNotPlayAnimation() {
  _isOpen = false;
  gameObject()->SetActive(false);
}

void AnimatorUGUIPanel::ClearObject() {
  if (isCanDestroyOnClose) engine::Destroy(gameObject());
}
