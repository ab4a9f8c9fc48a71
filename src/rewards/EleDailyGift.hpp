#pragma once
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

/// One day's card of the daily gift: its header band and text, gift picture and amount.
struct EleDailyGift {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> titleImg;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> value;
  engine::Ref<engine::Label> titleLabel;
  /// The check mark over a received card.
  engine::Ref<engine::GameObject> receivedMark;
};
