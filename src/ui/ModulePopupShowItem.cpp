/*
 * Fills the received-item popup from the show data and keeps its glow turning until the board has
 * left. Show resets whatever the previous opening left running, and Hide hands over to a routine
 * that ends the turn and hides the popup.
 */
#include "ui/ModulePopupShowItem.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RichLabel.hpp"
#include "ui/PanelTween.hpp"
#include "ui/UISound.hpp"

void ModulePopupShowItem::Show(const PanelData& data) {
  // Stops a hide still in progress, which would otherwise close the new showing.
  StopAllCoroutines();
  gameObject()->SetActive(true);
  UguiPopUpBase::Show(data);
  if (!data.empty()) {
    if (icon) {
      // The pointer form of any_cast gives null on another type, so unsuitable data or an index
      // out of range leaves the picture as it was.
      if (auto* spr = std::any_cast<std::shared_ptr<engine::Sprite>>(&data[0]))
        icon->sprite = *spr;
      else if (auto* i = std::any_cast<int>(&data[0]);
               i && *i >= 0 && *i < static_cast<int>(iconSprList.size()))
        icon->sprite = iconSprList[static_cast<size_t>(*i)];
    }
    if (label && data.size() > 1)
      if (auto* text = std::any_cast<std::string>(&data[1])) label->text = *text;
  }
  if (boardAnim) boardAnim->Restart();
  if (effectAnim) {
    // The old endless turn ends before the angle is reset, so reopening leaves one tween, starting
    // from 0.
    rotate_.Kill();
    effectAnim->transform()->SetLocalRotation(0);
    rotate_ = engine::Tween::LocalRotate(effectAnim->transform(), -360, 6)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1)
                  .SetUpdate(true)
                  .SetLink(effectAnim.get());
  }
}

void ModulePopupShowItem::Hide() {
  PlayClickSound();
  if (!IsShowing()) return;
  StopAllCoroutines();
  StartCoroutine(HideAfterBoard());
}

engine::Routine ModulePopupShowItem::HideAfterBoard() {
  co_await PanelTween::Hide(boardAnim);
  // Ended after the wait, so the glow turns while the board leaves.
  rotate_.Kill();
  UguiPopUpBase::Hide();
}

void ModulePopupShowItem::OnDestroy() {
  rotate_.Kill();
}
