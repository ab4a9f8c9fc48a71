/*
 * Passes ad requests from the screens to one replaceable provider, and implements the house-ad
 * provider. The shared state holds the provider, the completion event and a showing flag that
 * keeps a second ad from starting. The flag is set when an ad starts and cleared by the provider's
 * callback, so a provider has to call back on every path, or no further ad can show until it is
 * replaced.
 */
#include "services/AdsManager.hpp"

#include <chrono>

#include "services/Log.hpp"
#include "services/ServicePopups.hpp"

namespace {
struct State {
  std::unique_ptr<IAdsProvider> provider;
  engine::UIEvent<const std::string&, const std::string&> completed;
  bool showing = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool AdsManager::IsRewardedAdReady() {
  State& s = S();
  return !s.showing && s.provider && s.provider->IsRewardedReady();
}

void AdsManager::ShowRewardedAd() {
  State& s = S();
  if (s.showing || !s.provider) return;
  // Set before the call, because test mode calls back at once; set afterwards, the flag would stay
  // true.
  s.showing = true;
  s.provider->ShowRewarded([](bool completed) {
    // Cleared before the listeners run, so that one of them may start the next ad.
    S().showing = false;
    if (completed) S().completed.Invoke(kNetwork, "rewarded");
  });
}

void AdsManager::CheckAndShowRewardAd() {
  if (IsRewardedAdReady()) {
    ShowRewardedAd();
    return;
  }
  ServicePopups::Toast(ServicePopups::Text("unavailable_video"), kToastSeconds);
}

engine::UIEvent<const std::string&, const std::string&>& AdsManager::RewardedAdCompleted() {
  return S().completed;
}

bool AdsManager::IsInterstitialAdReady() {
  State& s = S();
  return !s.showing && s.provider && s.provider->IsInterstitialReady();
}

void AdsManager::ShowInterstitialAd() {
  State& s = S();
  if (s.showing || !s.provider) return;
  s.showing = true;
  s.provider->ShowInterstitial([] { S().showing = false; });
}

void AdsManager::SetProvider(std::unique_ptr<IAdsProvider> provider) {
  S().provider = std::move(provider);
  S().showing = false;
}

IAdsProvider* AdsManager::provider() {
  return S().provider.get();
}
bool AdsManager::showing() {
  return S().showing;
}

double HouseAdProvider::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HouseAdProvider::HouseAdProvider(bool videos, bool interstitials, bool testMode, Presenter present)
    : videos_(videos),
      interstitials_(interstitials),
      testMode_(testMode),
      present_(std::move(present)) {}

bool HouseAdProvider::IsRewardedReady() {
  return videos_ && (testMode_ || present_);
}

void HouseAdProvider::ShowRewarded(std::function<void(bool)> done) {
  if (testMode_) {
    done(true);
    return;
  }
  if (!present_) {
    done(false);
    return;
  }
  // The time is stamped on closing, watched to the end or not, and before done, so readiness asked
  // from there already counts the gap.
  present_(Kind::Rewarded, [last = lastAdAt_, clock = now, done = std::move(done)](bool completed) {
    *last = clock();
    done(completed);
  });
}

bool HouseAdProvider::IsInterstitialReady() {
  if (!interstitials_ || testMode_ || !present_) return false;
  // A negative time means no ad has closed yet. With one closed at 300 s, the next interstitial is
  // ready from 420 s on.
  return *lastAdAt_ < 0 || now() - *lastAdAt_ >= kInterstitialGapSeconds;
}

void HouseAdProvider::ShowInterstitial(std::function<void()> done) {
  if (!present_) {
    // Without a presenter done still runs, which frees the manager's showing flag.
    done();
    return;
  }
  present_(Kind::Interstitial, [last = lastAdAt_, clock = now, done](bool) {
    *last = clock();
    done();
  });
}
