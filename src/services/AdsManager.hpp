#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/UIEvent.hpp"

/// An advertising service: rewarded videos and interstitials. A platform port supplies its
/// own; the desktop one shows the game's house-ad card.
class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual bool IsRewardedReady() = 0;
  /// `done(true)` once the video was watched to the end, `done(false)` when it was not.
  virtual void ShowRewarded(std::function<void(bool completed)> done) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(std::function<void()> done) = 0;
};

/// The advertising wrapper the screens call.
class AdsManager {
 public:
  static bool IsRewardedAdReady();
  static void ShowRewardedAd();
  /// Shows a rewarded video when one is ready, otherwise the "unavailable_video" toast (2 s).
  static void CheckAndShowRewardAd();
  /// Raised with (network, location) when a rewarded video was watched to the end. Screens
  /// add a listener while enabled and remove it when disabled; every listener hears every
  /// completion.
  static engine::UIEvent<const std::string&, const std::string&>& RewardedAdCompleted();
  static bool IsInterstitialAdReady();
  static void ShowInterstitialAd();

  static void SetProvider(std::unique_ptr<IAdsProvider> provider);
  static IAdsProvider* provider();
  /// An ad is on screen now.
  static bool showing();

  static constexpr float kToastSeconds = 2;
  static constexpr const char* kNetwork = "house";
};

/// The desktop provider: a full-screen card drawn by the game, a countdown of 5 s
/// (rewarded) or 3 s then a close button (interstitial). Like an ad network's fill rate,
/// an interstitial is ready again only a while after the last ad. In test mode rewarded
/// videos pay at once without a card.
class HouseAdProvider final : public IAdsProvider {
 public:
  enum class Kind { Rewarded, Interstitial };
  /// Puts the card up; calls `done(completed)` when it goes away.
  using Presenter = std::function<void(Kind kind, std::function<void(bool)> done)>;

  HouseAdProvider(bool videosAvailable, bool interstitialsAvailable, bool testMode,
                  Presenter present);
  bool IsRewardedReady() override;
  void ShowRewarded(std::function<void(bool)> done) override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(std::function<void()> done) override;

  static constexpr float kRewardedSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;
  static constexpr double kInterstitialGapSeconds = 120;
  /// Real seconds, for the gap between interstitials (tests set it).
  std::function<double()> now = SteadySeconds;
  static double SteadySeconds();

 private:
  bool videos_, interstitials_, testMode_;
  Presenter present_;
  // Shared with the card's callback, which may outlive this provider.
  std::shared_ptr<double> lastAdAt_ = std::make_shared<double>(-1);
};
