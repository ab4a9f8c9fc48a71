/*
 * Works out, pays and times the free gold for a video. Grant pays and calls StartWait, which
 * stores the local start time as JSON; RemainingSeconds reads it back, and CanWatch turns the
 * result into a yes or no while updating the stored flag. All state is in PlayerPrefs.
 */
#include "rewards/FreeGoldVideo.hpp"

#include <algorithm>

#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/Clock.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TimeInGame.hpp"
#include "services/AnalyticsEvents.hpp"

using engine::PlayerPrefs;

int FreeGoldVideo::Amount() {
  MapLevelManager* maps = MapLevelManager::Instance();
  // Without the level data the stage gold counts as 0, which gives 0 * 2 + 20 = 20.
  return maps ? maps->data.GetCurrentGoldWhenSeeVideo() : AmountForStageGold(0);
}

int FreeGoldVideo::RemainingSeconds() {
  std::string text = PlayerPrefs::GetString(kTimeWaitingKey);
  if (text.empty()) return 0;
  TimeInGame start;
  std::optional<std::time_t> at;
  if (engine::FromJson(text, start, nullptr))
    at = Clock::FromLocal(start.Year, start.Month, start.Day, start.Hours, start.Minutes,
                          start.Second);
  if (!at) return 0;  // a start that is no time ends the wait rather than keeping it forever
  std::time_t elapsed = Clock::Now() - *at;
  if (elapsed < 0) elapsed = 0;  // the clock went back: the wait is at most its length
  // After 4 seconds 6 remain, and from 10 seconds on the result stays 0.
  return static_cast<int>(std::clamp<std::time_t>(kWaitSeconds - elapsed, 0, kWaitSeconds));
}

bool FreeGoldVideo::CanWatch() {
  if (RemainingSeconds() > 0) {
    PlayerPrefs::SetInt(kCanSeeVideoKey, 0);
    return false;
  }
  PlayerPrefs::SetInt(kCanSeeVideoKey, 1);
  // The key is cleared only if it exists, so asking never creates it.
  if (PlayerPrefs::HasKey(kTimeWaitingKey)) PlayerPrefs::SetString(kTimeWaitingKey, "");
  return true;
}

void FreeGoldVideo::StartWait() {
  PlayerPrefs::SetInt(kCanSeeVideoKey, 0);
  std::tm local = Clock::LocalNow();
  PlayerPrefs::SetString(kTimeWaitingKey, engine::ToJson(TimeInGame(local)));
}

// The wait is not tested here, so CanWatch has to be asked beforehand.
int FreeGoldVideo::Grant() {
  int amount = Amount();
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), amount,
                       true);
  AnalyticsEvents::ShopReceiveFreeGold(amount);
  StartWait();
  return amount;
}
