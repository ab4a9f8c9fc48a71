/*
 * Passes animation events on to a stored callback or the hero.
 */
#include "battle/AnimEvent.hpp"

#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"

void AnimEvent::ShowFade(std::function<void()> cb) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  callBack = std::move(cb);
}

void AnimEvent::disableObj() {
  gameObject()->SetActive(false);
  // Emptied before the call, so a callback that calls ShowFade again keeps its new one.
  auto cb = std::move(callBack);
  callBack = nullptr;
  if (cb) cb();
}

void AnimEvent::moveDone() {
  if (hero) hero->moveDone();
}
