/*
 * Runs a countdown in whole seconds on screen. Run arms it and draws the first number, Update
 * subtracts the frame time and refreshes digits, ring and tick, and Show swaps digit sprites when
 * the whole number changes. At zero the object hides itself and then the stored callback runs.
 */
#include "BattleTemplatesFx.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace app {

const std::vector<std::shared_ptr<engine::Sprite>>& DigitSprites() {
  static std::vector<std::shared_ptr<engine::Sprite>> digits;
  if (digits.empty())
    for (int i = 0; i < 10; ++i)
      digits.push_back(engine::Sprite::Load("fx/digit_" + std::to_string(i) + ".svg"));
  return digits;
}

void CountDown::Run(float seconds, std::function<void()> done) {
  total_ = std::max(seconds, 0.f);
  remaining_ = total_;
  done_ = std::move(done);
  running_ = true;
  // No countdown shows -1, so the first Show after a restart gets past its early return and
  // redraws.
  shown_ = -1;
  gameObject()->SetActive(true);
  // Rounding up keeps 3 on screen while 2.3 seconds are left; 0 appears when time is up.
  Show(static_cast<int>(std::ceil(remaining_)));
}

void CountDown::Show(int n) {
  if (n == shown_) return;
  shown_ = n;
  const auto& d = DigitSprites();
  n = std::clamp(n, 0, 99);
  bool two = n >= 10;
  if (tens) {
    tens->set_enabled(two);
    tens->sprite = d[static_cast<size_t>(n / 10)];
    tens->transform()->SetLocalPosition({-0.22f, 0, 0});
  }
  if (ones) {
    ones->sprite = d[static_cast<size_t>(n % 10)];
    ones->transform()->SetLocalPosition({two ? 0.22f : 0.f, 0, 0});
  }
}

void CountDown::Update() {
  if (!running_) return;
  remaining_ -= engine::Time::deltaTime;
  if (remaining_ <= 0) {
    remaining_ = 0;
    running_ = false;
    Show(0);
    // The callback is taken out and the object hidden first, so a callback that calls Run again
    // keeps its new countdown visible.
    auto done = std::move(done_);
    done_ = nullptr;
    gameObject()->SetActive(false);
    if (done) done();
    return;
  }
  Show(static_cast<int>(std::ceil(remaining_)));
  // The ring beats once a second and the red arc grows as time runs out.
  float frac = remaining_ - std::floor(remaining_);
  float beat = BeatScale(frac);
  if (ring) ring->transform()->SetLocalScale({beat, beat, 1});
  if (tick && total_ > 0) {
    float left = remaining_ / total_;
    tick->color = engine::Color(1, 1, 1, 1 - left);
  }
}

}  // namespace app
