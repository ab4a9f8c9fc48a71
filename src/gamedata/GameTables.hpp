#pragma once
#include "gamedata/CampaignTables.hpp"
#include "gamedata/GeneralGameData.hpp"
#include "gamedata/StatCollection.hpp"
#include "progression/AccessoriesData.hpp"
#include "progression/BowCollection.hpp"
#include "progression/BowHeroCollection.hpp"
#include "progression/HeroCollection.hpp"
#include "progression/InAppPurchaseHero.hpp"

/// Every authored table the game reads, with the look-ups the rest of the game uses.
/// A plain value: tests and tools load it without any engine object.
struct GameTables {
  GeneralGameData generalGameData;
  AccessoriesData accessoriesData;
  HeroCollection heroCollection;
  BowCollection bowCollection;
  BowHeroCollection bowHeroCollection;
  InAppPurchaseHero inAppPurchaseHero;
  StatCollection statCollection;
  CampaignTables campaign;  // enemies, waves and maps (CampaignLoader)

  /// The hero with that id; the first hero for an id outside the catalogue.
  const HeroNew* GetHero(int heroId) const { return heroCollection.GetHero(heroId); }
  /// The hero's record at `level`; the level-0 record for a level beyond its table.
  const DataLevel& GetHeroDataLevel(int heroId, int level) const;
  /// The record of the bow at position `bowId`; record 0 for a level beyond its table.
  const BowDataLevel& GetBowDataLevel(int bowId, int bowLevel) const;
  /// The bow whose `bowID` is `bowId`, then exactly its record `level`; null when either is
  /// missing.
  const BowDataLevel* GetBowDataWithLevel(int bowId, int level) const;
  /// The bow id of entry `index` of the unlockable-bow list, or -1 past its end.
  int GetBowIDFromBowHeroData(int index) const;
  /// The first booster price of that type, or null when none is configured.
  const BoosterPriceData* GetBoosterPriceData(BoosterItem type) const;

  const CSVDataCreateplayer& dataCreatePlayer() const { return generalGameData.dataCreatePlayer; }
};
