#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "services/AdsManager.hpp"

class MainGameControl;
class ResourcesUtil;
class PopupManager;

/// An ad provider that is ready when told and finishes a video when the test says so.
class ScriptedAds final : public IAdsProvider {
 public:
  bool ready = true;
  std::function<void(bool)> pending;
  int shown = 0;
  bool IsRewardedReady() override { return ready; }
  void ShowRewarded(std::function<void(bool)> done) override {
    ++shown;
    pending = std::move(done);
  }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial(std::function<void()> done) override { done(); }
  /// The video on screen ends (watched to the end when `completed`).
  void Finish(bool completed = true) {
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(completed);
  }
};

/// A battle with the HUD, the popup layer, the menu canvas with the battle screens, and a
/// resource store over an in-memory profile (nothing owned until a test adds it).
class HudFixture : public BattleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts a battle of these enemies and waits until the first round can be fought.
  void StartRound(const std::vector<int>& enemyIds = {0, 0, 0});
  void Give(int resourceId, int amount);
  long long Owned(int resourceId) const;
  /// Real seconds, so dialogs finish their animations.
  void Wait(float seconds) { Run(seconds); }
  /// The toast's text while one shows, else empty.
  std::string Toast() const;
  /// The notification dialog's text while it is open, else empty.
  std::string Notice() const;

  MainGameControl* hud = nullptr;
  ResourcesUtil* store = nullptr;
  ScriptedAds* ads = nullptr;
  DataCreatePlayer profile;
  std::vector<bool> resultsShown;  // every result screen opened (true = victory)
};
