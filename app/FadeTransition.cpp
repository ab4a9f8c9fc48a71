/*
 * Builds the fade in code: an animator clip drives the alpha of one black image, and the clip's
 * last event switches the object off through AnimEvent.
 */
#include "FadeTransition.hpp"

#include "battle/AnimEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void BuildFadeTransition(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* cover = root.AddComponent<engine::Image>();
  cover->color = engine::Color(0, 0, 0, 0);
  auto* anim = root.AddComponent<engine::Animator>();
  anim->useUnscaledTime = true;  // a paused game still fades
  auto* ev = root.AddComponent<AnimEvent>();
  // With 0.5 seconds in all, alpha rises until 0.2, stays full until 0.3 and is back at 0 by 0.5,
  // when the event fires.
  anim->AddClip("fade", false)
      .Float("", {{0, 0}, {kFadeSeconds * 0.4f, 1}, {kFadeSeconds * 0.6f, 1}, {kFadeSeconds, 0}},
             [](engine::GameObject& g, float a) {
               if (auto* img = g.GetComponent<engine::Image>()) img->color.a = a;
             })
      .AddEvent(kFadeSeconds, [ev](engine::Animator&) { ev->disableObj(); });
  anim->defaultClip = "fade";
  // Left off, so the cover stays out of the way until it is switched on.
  root.SetActive(false);
}

void RegisterFadeTransition() {
  engine::Resources::Register("UI/FadeTransition", BuildFadeTransition);
}

}  // namespace app
