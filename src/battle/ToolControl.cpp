/*
 * Switches a booster button between its count badge and its price, and keeps the usable flag in
 * step with the fade.
 */
#include "battle/ToolControl.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/UtilityGame.hpp"

void ToolControl::onShow(int num, int /*type*/) {
  // The whole badge, the label's parent, is toggled, so its background goes away with the number.
  engine::GameObject* badge = txtNum && txtNum->transform()->parent()
                                  ? txtNum->transform()->parent()->gameObject()
                                  : nullptr;
  if (num > 0) {
    if (badge) badge->SetActive(true);
    if (txtNum) txtNum->text = std::to_string(num);
    if (valueObj) valueObj->SetActive(false);
    return;
  }
  if (badge) badge->SetActive(false);
  if (txtNum) txtNum->text.clear();
  if (valueObj) valueObj->SetActive(true);
  // The price fields are read only here, so set them before calling; 5 and 1 give "5 <sprite=1>".
  if (price) price->text = UtilityGame::Format("{0} <sprite={1}>", {priceValue, priceResourceId});
}

// Reads the price object's own active flag, so it follows the last onShow.
bool ToolControl::showsPrice() const {
  return valueObj && valueObj->activeSelf();
}

void ToolControl::SetUsable(bool usable) {
  // The flag starts true, matching a button at its full look, so a first call with true changes
  // nothing.
  if (usable == usable_) return;
  usable_ = usable;
  if (look) look->alpha = usable ? 1.f : 0.45f;
}

engine::Vector2 ToolControl::ScreenCentre() const {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return {};
  engine::Rect r = rt->screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}
