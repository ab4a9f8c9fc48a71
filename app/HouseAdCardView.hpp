#pragma once
#include <functional>

#include "services/AdsManager.hpp"

namespace app {

/// Puts the house-ad card over everything: the desktop stand-in for a video or an
/// interstitial. `done(completed)` runs when it goes away.
void ShowHouseAdCard(HouseAdProvider::Kind kind, std::function<void(bool)> done);

/// "house-ad" and "house-ad-interstitial": the card over an empty sky, for screenshots;
/// also "testing-panel", where issue reports are filed from.
void RegisterHouseAdScenes();

}  // namespace app
