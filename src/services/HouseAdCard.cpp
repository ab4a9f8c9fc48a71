/*
 * Start freezes game time, Update runs the countdown, and each way the card can end goes through
 * Finish, which restores the saved time scale and calls onDone. finished_ makes that happen once,
 * whichever ending comes first.
 */
#include "services/HouseAdCard.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "services/ServicePopups.hpp"

void HouseAdCard::Start() {
  remaining_ = seconds;
  savedTimeScale_ = engine::Time::timeScale;
  engine::Time::timeScale = 0;
  paused_ = true;
  if (auto* b = closeButton.get()) b->SetActive(false);
  ShowCount();
}

void HouseAdCard::ShowCount() {
  // Rounded up: 4.2 seconds left shows 5, and the text empties only at 0.
  int whole = static_cast<int>(std::ceil(std::max(0.f, remaining_)));
  if (whole == shown_) return;
  shown_ = whole;
  engine::Label* label = countdownLabel.get();
  if (!label) return;
  std::string text = ServicePopups::Text(rewarded ? "house_ad_reward_in" : "house_ad_close_in");
  if (size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(whole));
  label->text = whole > 0 ? text : "";
}

void HouseAdCard::Update() {
  if (finished_ || remaining_ <= 0) return;
  // Unscaled time, because Start set the time scale to 0.
  remaining_ -= engine::Time::unscaledDeltaTime;
  ShowCount();
  if (remaining_ > 0) return;
  if (rewarded) {
    Finish(true);
  } else if (auto* b = closeButton.get()) {
    b->SetActive(true);
  } else {
    Finish(false);
  }
}

void HouseAdCard::Close() {
  if (!rewarded && remaining_ > 0) return;  // the close button appears only after the count
  Finish(false);
}

void HouseAdCard::Finish(bool completed, bool destroy) {
  if (finished_) return;
  // Set before Destroy, so the later OnDestroy does not report a second time.
  finished_ = true;
  if (paused_) engine::Time::timeScale = savedTimeScale_;
  paused_ = false;
  auto done = std::move(onDone);
  onDone = nullptr;
  if (destroy) engine::Destroy(gameObject());
  if (done) done(completed);
}

void HouseAdCard::OnDestroy() {
  // Taken away by a scene change: the game must not stay frozen, and the caller hears it.
  if (!finished_) Finish(false, false);
}
