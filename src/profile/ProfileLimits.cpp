/*
 * Forces the numbers of a profile or hero record into their valid ranges, in place, and returns
 * how many changes it made. Single fields go through Fix and list entries through FixAll, both
 * adding to the same running count. The limits come from the game's constants and the map manager;
 * a limit of 0 means unknown and drops the check or leaves only the fixed cap.
 */
#include "profile/ProfileLimits.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "profile/DataPlayer.hpp"
#include "progression/LevelLimits.hpp"

namespace {

// Held as 64 bits because currency values are int64_t, yet they too are capped at 2147483647. For
// int fields this upper end cannot be exceeded, so only negative values move.
constexpr int64_t kMaxAmount = std::numeric_limits<int32_t>::max();

// Pulls `value` into lo … hi; logs the first move of each field name.
template <class T>
bool Fix(T& value, int64_t lo, int64_t hi, const std::string& what, int& moved) {
  const int64_t v = static_cast<int64_t>(value);
  if (v >= lo && v <= hi) return false;
  const int64_t to = std::clamp(v, lo, hi);
  engine::Debug::LogWarning("saved " + what + " " + std::to_string(v) + " is outside " +
                            std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                            std::to_string(to));
  // The cast back loses nothing as long as both ends of the range fit in T.
  value = static_cast<T>(to);
  ++moved;
  return true;
}

// The same over a list, with one log line for all its entries.
template <class List, class Get>
void FixAll(List& list, int64_t lo, int64_t hi, const std::string& what, int& moved, Get get) {
  int count = 0;
  int64_t first = 0;
  for (auto& e : list) {
    auto& v = get(e);
    const int64_t x = static_cast<int64_t>(v);
    if (x >= lo && x <= hi) continue;
    // Remembers the first bad value before it is overwritten, as the log line is written only
    // after the loop.
    if (count++ == 0) first = x;
    v = static_cast<std::remove_reference_t<decltype(v)>>(std::clamp(x, lo, hi));
  }
  if (count == 0) return;
  engine::Debug::LogWarning("saved " + what + ": " + std::to_string(count) + " value(s) outside " +
                            std::to_string(lo) + ".." + std::to_string(hi) + " (first " +
                            std::to_string(first) + "), pulled into range");
  // Adds one per corrected entry, although the whole list gets a single log line.
  moved += count;
}

}  // namespace

ProfileLimits ProfileLimits::Current() {
  ProfileLimits l;
  l.heroLevels = LevelLimits::MAX_HERO_LEVEL;
  l.bowLevels = LevelLimits::MAX_UPGRADE_BOW_LEVEL;
  // Without a map manager maps stays 0. The stage count is not filled in here, so it has to come
  // from the stagesOfMap callback or from the caller setting stagesInMap.
  if (MapLevelManager* maps = MapLevelManager::Instance()) l.maps = maps->data.NumberMap();
  return l;
}

int ProfileLimits::Clamp(DataCreatePlayer& p, int (*stagesOfMap)(int)) const {
  int moved = 0;
  int lastMap = CampaignLimits::MAX_MAP_VALUE;
  // Indexes start at 0, so 5 defined maps allow at most index 4; the fixed cap still wins when it
  // is lower.
  if (maps > 0) lastMap = std::min(lastMap, maps - 1);
  Fix(p.currentMap, 0, lastMap, "currentMap", moved);
  int lastStage = CampaignLimits::MAX_STAGE_ID;
  // Must follow the currentMap fix, because the callback is asked about the corrected map. When a
  // callback is given, stagesInMap is ignored.
  const int stages = stagesOfMap ? stagesOfMap(p.currentMap) : stagesInMap;
  if (stages > 0) lastStage = std::min(lastStage, stages - 1);
  Fix(p.currentMission, 0, lastStage, "currentMission", moved);

  // Progress of maps that do not exist has nowhere to be shown; it would only grow.
  const size_t mapRecords = static_cast<size_t>(std::max(maps, lastMap + 1));
  // With 5 maps and a higher fixed cap, lastMap is 4 and 5 records are kept. Shorter lists are not
  // extended.
  if (p.listDataMap.size() > mapRecords) {
    engine::Debug::LogWarning("saved listDataMap has " + std::to_string(p.listDataMap.size()) +
                              " maps; keeping the first " + std::to_string(mapRecords));
    p.listDataMap.resize(mapRecords);
    ++moved;
  }
  if (p.mapDiffToSaveList.size() > mapRecords) {
    // Cutting a list counts as one change, however many records go.
    p.mapDiffToSaveList.resize(mapRecords);
    ++moved;
  }

  Inventory& inv = p.inventoryNew;
  FixAll(inv.resources, 0, kMaxAmount, "inventoryNew.resources value", moved,
         [](ItemResources& r) -> int64_t& { return r.value; });
  auto counts = [&](std::vector<ItemStack>& list, const char* name) {
    FixAll(list, 0, kMaxAmount, std::string("inventoryNew.") + name + " count", moved,
           [](ItemStack& e) -> int& { return e.count; });
  };
  counts(inv.materials, "materials");
  counts(inv.cards, "cards");
  counts(inv.crystals, "crystals");
  counts(inv.keyItem, "keyItem");
  counts(inv.fragmentAccessories, "fragmentAccessories");
  counts(inv.fragmentRarityAccessories, "fragmentRarityAccessories");
  counts(inv.chestItem, "chestItem");

  // A slot's number names its record's key and is one past the last when a hero is added.
  const int slots = static_cast<int>(p.listPlayerCreated.size());
  // With 3 slots the range is 0 to 2, so a stored 7 becomes 2. The max keeps the range at 0 to 0
  // for an empty list.
  FixAll(p.listPlayerCreated, 0, std::max(slots - 1, 0), "hero slot indexCreate", moved,
         [](DataCreatePlayerInfo& s) -> int& { return s.indexCreate; });
  // An unknown level count would make the range 0 to -1, and std::clamp requires the low end not
  // to exceed the high one.
  if (heroLevels > 0)
    FixAll(p.listPlayerCreated, 0, heroLevels - 1, "hero slot _lvPlayer", moved,
           [](DataCreatePlayerInfo& s) -> int& { return s._lvPlayer; });
  FixAll(p.listPlayerCreated, 0, kMaxAmount, "hero slot _evolutionLevel", moved,
         [](DataCreatePlayerInfo& s) -> int& { return s._evolutionLevel; });
  FixAll(p.listPlayerCreated, 0, kMaxAmount, "hero slot _gloryLevel", moved,
         [](DataCreatePlayerInfo& s) -> int& { return s._gloryLevel; });
  const int bows = static_cast<int>(p.bowHeroCreateList.size());
  FixAll(p.bowHeroCreateList, 0, std::max(bows - 1, 0), "bow slot indexCreate", moved,
         [](BowHeroCreateInfo& b) -> int& { return b.indexCreate; });
  if (bowLevels > 0)
    FixAll(p.bowHeroCreateList, 0, bowLevels - 1, "bow slot bowLevel", moved,
           [](BowHeroCreateInfo& b) -> int& { return b.bowLevel; });

  // The two ratios have a floor of 1, so a stored 0 becomes 1, while the limited ratios below may
  // stay 0.
  Fix(p.ratioGold, 1, kMaxAmount, "ratioGold", moved);
  Fix(p.ratioExp, 1, kMaxAmount, "ratioExp", moved);
  Fix(p.limitedRatioGold, 0, kMaxAmount, "limitedRatioGold", moved);
  Fix(p.limitedRatioExp, 0, kMaxAmount, "limitedRatioExp", moved);
  return moved;
}

int ProfileLimits::Clamp(DataPlayer& hero, const std::string& key) const {
  int moved = 0;
  // The key is put before the field name so that the log tells which hero's record was changed.
  if (heroLevels > 0) Fix(hero._lvPlayer, 0, heroLevels - 1, key + " _lvPlayer", moved);
  Fix(hero._evolutionLevel, 0, kMaxAmount, key + " _evolutionLevel", moved);
  Fix(hero._gloryLevel, 0, kMaxAmount, key + " _gloryLevel", moved);
  Fix(hero._stamina, 0, kMaxAmount, key + " _stamina", moved);
  // The four lists are checked one by one under the same label, so one record can log up to four
  // such lines.
  for (auto* list : {&hero.listDataPowerUpMap, &hero.listDataPowerUpServival,
                     &hero.listDataPowerUpTrickMode, &hero.listDataPowerUpPVPMode})
    FixAll(*list, 0, kMaxAmount, key + " power-up total", moved,
           [](DataPowerUp& d) -> int& { return d.total; });
  return moved;
}
