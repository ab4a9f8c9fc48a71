/*
 * Manages the hero slots and the gold and exp multipliers of the profile. Slots live in a list,
 * and a map from hero id to list position speeds up lookups, so both must change together. Reading
 * a multiplier can also change the profile, because the limited part is checked for expiry on each
 * read.
 */
#include "profile/DataCreatePlayer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace {

// The multiplier drops to 1 once the date stored under `key` has passed. A multiplier
// without a readable date never expires.
int CheckExpiry(int& limited, const char* key) {
  // Values of 0 and 1 give no bonus, so the stored date is not looked up for them.
  if (limited > 1 && engine::PlayerPrefs::HasKey(key)) {
    TimeInGame expiry;
    std::string text = engine::PlayerPrefs::GetString(key);
    if (!engine::FromJson(text, expiry)) {
      engine::Debug::LogError(std::string("unreadable expiry date under ") + key + ": " + text);
      return limited;
    }
    if (expiry.CompareTo(TimeInGame::Now()) < 0) {
      // Reset before the callback runs, so a save made there stores 1 and a nested read does not
      // expire it again.
      limited = 1;
      engine::PlayerPrefs::DeleteKey(key);
      if (DataCreatePlayer::onLimitedRatioExpired) DataCreatePlayer::onLimitedRatioExpired();
    }
  }
  return limited;
}

int Combined(int permanent, int limited) {
  // The two do not stack: permanent 2 and limited 3 give 3, while 1 and 0 give 1.
  int best = std::max(permanent, limited);
  return best < 2 ? 1 : best;
}

}  // namespace

void DataCreatePlayer::InitSlots() {
  dictDataPlayerCreated.clear();
  // If a hero id occurs twice, the later slot wins, as in AddSlot.
  for (int i = 0; i < NumberSlotCreated(); ++i)
    dictDataPlayerCreated[listPlayerCreated[i].idPlayer] = i;
}

void DataCreatePlayer::ClearSlot() {
  listPlayerCreated.clear();
  dictDataPlayerCreated.clear();
}

void DataCreatePlayer::AddSlot(DataCreatePlayerInfo slot) {
  int heroId = slot.idPlayer;
  listPlayerCreated.push_back(std::move(slot));
  dictDataPlayerCreated[heroId] = NumberSlotCreated() - 1;
}

void DataCreatePlayer::AddCharSlot(int heroId, const std::string& heroName) {
  // Continues from the last slot's own number, not from the list size.
  int index = listPlayerCreated.empty() ? 0 : listPlayerCreated.back().indexCreate + 1;
  AddSlot(DataCreatePlayerInfo(index, heroId, heroName));
}

DataCreatePlayerInfo* DataCreatePlayer::GetSlot(int heroIndex) {
  if (heroIndex < 0 || heroIndex >= NumberSlotCreated()) return nullptr;
  // Points into the vector, so adding or clearing slots can invalidate it.
  return &listPlayerCreated[heroIndex];
}

DataCreatePlayerInfo* DataCreatePlayer::FindSlotByHeroId(int heroId) {
  auto it = dictDataPlayerCreated.find(heroId);
  return it == dictDataPlayerCreated.end() ? nullptr : GetSlot(it->second);
}

int DataCreatePlayer::RatioGold() {
  return Combined(ratioGold, LimitedRatioGold());
}

void DataCreatePlayer::SetRatioGold(int value) {
  if (value > 0 && value > ratioGold) ratioGold = value;
}

int DataCreatePlayer::LimitedRatioGold() {
  return CheckExpiry(limitedRatioGold, kExpiryGoldKey);
}

void DataCreatePlayer::SetLimitedRatioGold(int value) {
  // Unlike the permanent multiplier this can also go down. The stored expiry date is left
  // untouched.
  if (value > 0) limitedRatioGold = value;
}

int DataCreatePlayer::RatioExp() {
  return Combined(ratioExp, LimitedRatioExp());
}

void DataCreatePlayer::SetRatioExp(int value) {
  if (value > 0 && value > ratioExp) ratioExp = value;
}

int DataCreatePlayer::LimitedRatioExp() {
  return CheckExpiry(limitedRatioExp, kExpiryExpKey);
}

void DataCreatePlayer::SetLimitedRatioExp(int value) {
  if (value > 0) limitedRatioExp = value;
}
