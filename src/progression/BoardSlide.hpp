#pragma once
#include <functional>

#include "engine/anim/Tween.hpp"
#include "engine/core/SmallFunction.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

/// Moves a screen's board across from x `fromX` to `toX` (canvas units) in real time with
/// linear easing, then runs `done`. The tween dies with `link`.
engine::Tween SlideBoard(engine::RectTransform* board, float fromX, float toX, float seconds,
                         engine::GameObject* link, engine::SmallFunction<void()> done = nullptr);
