/*
 * Sets the board at its start at once, then lets a tween write x while y is read back at each
 * step, so vertical moves made meanwhile survive.
 */
#include "progression/BoardSlide.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

engine::Tween SlideBoard(engine::RectTransform* board, float fromX, float toX, float seconds,
                         engine::GameObject* link, engine::SmallFunction<void()> done) {
  if (!board) {
    // With no board the callback runs before this function returns.
    if (done) done();
    return {};
  }
  board->anchoredPosition = {fromX, board->anchoredPosition.y};
  // The board may go before the tween does, so each step tests this reference.
  engine::Ref<engine::RectTransform> target(board);
  engine::Tween t =
      engine::Tween::Value(fromX, toX, seconds,
                           [target](float x) {
                             if (target) target->anchoredPosition = {x, target->anchoredPosition.y};
                           })
          .SetEase(engine::Ease::Linear)
          .SetUpdate(true)
          .SetLink(link);
  if (done) t.OnComplete(std::move(done));
  return t;
}
