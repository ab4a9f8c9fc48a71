/*
 * Answers look-ups across the loaded tables by delegating to the hero and bow collections or by
 * scanning a list. The getters that return a reference fall back to an empty record when no entry
 * comes back, while the pointer and id getters report a miss as null or -1.
 */
#include "gamedata/GameTables.hpp"

const DataLevel& GameTables::GetHeroDataLevel(int heroId, int level) const {
  // Static, so the returned reference outlives the call.
  static const DataLevel kEmpty;
  const HeroNew* hero = GetHero(heroId);
  return hero ? hero->GetDataLevel(level) : kEmpty;
}

const BowDataLevel& GameTables::GetBowDataLevel(int bowId, int bowLevel) const {
  static const BowDataLevel kEmpty;
  const BowData* bow = bowCollection.GetBow(bowId);
  return bow ? bow->GetBowDataLevel(bowLevel) : kEmpty;
}

const BowDataLevel* GameTables::GetBowDataWithLevel(int bowId, int level) const {
  const BowData* bow = bowCollection.FindBowById(bowId);
  if (!bow || level < 0 || level >= static_cast<int>(bow->_listDataLevel.size())) return nullptr;
  return &bow->_listDataLevel[level];
}

int GameTables::GetBowIDFromBowHeroData(int index) const {
  const auto& list = bowHeroCollection._bowIdForHeroList;
  if (index < 0 || index >= static_cast<int>(list.size())) return -1;
  return list[index].bowID;
}

const BoosterPriceData* GameTables::GetBoosterPriceData(BoosterItem type) const {
  for (const BoosterPriceData& p : generalGameData.boosterPriceData)
    if (p.type == type) return &p;
  return nullptr;
}
