/*
 * Scales, fades and slides one object between a hidden pose (0) and a shown pose (1), using a
 * single tween that is made on first use and kept for replays in either direction. The moves that
 * start or place the animation call Ensure first, then drive the tween or write an end pose
 * through Apply.
 */
#include "ui/PanelTween.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

void PanelTween::Ensure() {
  // Read once, before the first Apply can shift the object; a later read could take a half-slid
  // position for the resting one.
  if (!baseTaken_) {
    if (auto* rt = GetComponent<engine::RectTransform>()) basePosition_ = rt->anchoredPosition;
    baseTaken_ = true;
  }
  if (made_ && tween_.IsActive()) return;
  made_ = true;
  engine::Ref<PanelTween> self(this);
  tween_ = engine::Tween::Value(0, 1, duration,
                                [self](float p) {
                                  if (self) self->Apply(p);
                                })
               .SetEase(ease)
               .SetUpdate(true)
               .SetAutoKill(false)
               .SetLink(gameObject());
  tween_.Pause();
}

void PanelTween::Apply(float p) {
  progress_ = p;
  // With fromScale 0.85, p = 0.5 gives 0.925. An overshooting ease such as OutBack takes p past 1,
  // so scale and slide overshoot while alpha is clamped.
  float s = fromScale + (1 - fromScale) * p;
  transform()->SetLocalScale({s, s, 1});
  if (fade)
    if (auto* g = GetComponent<engine::CanvasGroup>()) g->alpha = std::clamp(p, 0.f, 1.f);
  if (slide.x != 0 || slide.y != 0)
    if (auto* rt = GetComponent<engine::RectTransform>())
      rt->anchoredPosition = basePosition_ + slide * (1 - p);
}

void PanelTween::Restart() {
  Ensure();
  Apply(0);
  tween_.Restart();
}

void PanelTween::PlayBackwards() {
  Ensure();
  tween_.PlayBackwards();
}

engine::Routine PanelTween::Hide(engine::Ref<PanelTween> tween) {
  if (!tween) co_return;
  tween->PlayBackwards();
  co_await engine::WaitForSecondsRealtime{tween->Duration()};
}

void PanelTween::Rewind() {
  Ensure();
  tween_.Pause();
  Apply(0);
}

void PanelTween::Complete() {
  Ensure();
  tween_.Complete();
  Apply(1);
}

void PanelTween::OnDestroy() {
  tween_.Kill();
}
