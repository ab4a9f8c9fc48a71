#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class RichLabel;
}  // namespace engine

/// One booster button of the HUD: the owned count in a badge, or the price with its
/// resource icon when none is owned; greyed while the booster cannot be used.
class ToolControl : public engine::Component {
 public:
  engine::Ref<engine::Label> txtNum;  // its parent is the count badge
  engine::Ref<engine::GameObject> valueObj;
  engine::Ref<engine::RichLabel> price;
  engine::Ref<engine::Button> button;
  /// Fades the whole button for the disabled look.
  engine::Ref<engine::CanvasGroup> look;
  /// Price of one booster: amount and the resource id of what pays (0 gold, 1 gem).
  int priceValue = 0;
  int priceResourceId = 1;

  /// num > 0: the badge with num; otherwise the price.
  void onShow(int num, int type);
  /// The greyed look while the booster cannot be used now.
  void SetUsable(bool usable);
  bool usable() const { return usable_; }
  bool showsPrice() const;
  /// Where the button sits on the screen (pixels), for pickups flying to it.
  engine::Vector2 ScreenCentre() const;

 private:
  bool usable_ = true;
};
