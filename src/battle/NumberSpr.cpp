/*
 * Shows a number with up to three digit sprites for a set time, then gives itself back to
 * ObjectPooling. onShow places the digits, switches the object on and sets the time that Update
 * counts down.
 */
#include "battle/NumberSpr.hpp"

#include <algorithm>

#include "battle/ObjectPooling.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

int NumberSpr::Shown(int num) {
  return std::clamp(num, 0, kMaxShown);
}

void NumberSpr::onShow(int num, engine::Vector3 pos) {
  onShow(num, pos, colorDefault);
}

void NumberSpr::onShow(int num, engine::Vector3 pos, engine::Color color) {
  shown_ = Shown(num);
  // 47 splits into 0, 4, 7 and 305 into 3, 0, 5.
  int digits[3] = {shown_ / 100, shown_ / 10 % 10, shown_ % 10};
  auto set = [&](size_t slot, int digit, float x) {
    engine::SpriteRenderer* r = sprs[slot];
    if (!r) return;
    r->set_enabled(digit >= 0);
    r->color = color;
    if (digit >= 0 && static_cast<size_t>(digit) < numSprs.size())
      r->sprite = numSprs[static_cast<size_t>(digit)];
    r->transform()->SetLocalPosition({x, 0, 0});
  };
  // Below 100 two digits are centred and the third slot is switched off by -1; 7 therefore reads
  // 07.
  if (shown_ < 100) {
    set(0, digits[1], -0.125f);
    set(1, digits[2], 0.125f);
    set(2, -1, 0);
  } else {
    set(0, digits[0], -0.25f);
    set(1, digits[1], 0);
    set(2, digits[2], 0.25f);
  }
  transform()->SetPosition(pos);
  gameObject()->SetActive(true);
  if (animator) animator->Play("numAnim", 0);
  left_ = showSeconds;
}

void NumberSpr::Update() {
  // Once the time has run out, the number is not handed back again.
  if (left_ <= 0) return;
  left_ -= engine::Time::deltaTime;
  if (left_ > 0) return;
  if (ObjectPooling* pool = ObjectPooling::ins)
    pool->addEffNum(this);
  else
    gameObject()->SetActive(false);
}
