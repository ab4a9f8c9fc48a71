// The plain comma files: a stage's wave file (checked against a small catalogue, so the
// enemy and bow checks run too) and the star-reward file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "gamedata/CampaignTables.hpp"
#include "gamedata/ContentReader.hpp"
#include "gamedata/MapLevel.hpp"
#include "gamedata/MapLevelData.hpp"
#include "progression/BowCollection.hpp"

namespace {

// Three enemies with ids 0 to 2, two levels apiece, and bows 0 and 1 with one level apiece: so few
// that ids in the input can both hit and miss, and either outcome of a check can turn up.
struct Catalogue {
  CampaignTables enemies;
  BowCollection bows;
  Catalogue() {
    (void)enemies.enemyCollection.LoadData("id,name\n0,A\n1,B\n2,C\n");
    for (int id = 0; id < 3; ++id) {
      DataLevelEnemy e;
      e.id = id;
      (void)e.dataLevel.LoadDataLevel(
          "dame,hp,critDame,critChance,attackRate,accuracyRate,headshotRate\n"
          "1,2,3,4,5,6,7\n1,2,3,4,5,6,7\n");
      enemies.dataEnemyPVE.push_back(e);
    }
    (void)enemies.BuildLevelConfigPVE();
    (void)bows.LoadDataBow("bowID,bowName\n0,a\n1,b\n");
    // The bow list must be filled first, since this loop adds levels to the bows it finds there.
    for (BowData& b : bows._bowList)
      (void)b.LoadDataBowLevel("damage,arrowNumber,itemPriceUpgrade\n1,1,Resources:Gold:1\n");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the later ones, which saves loading it again each time.
  // The static pointer is not freed.
  static Catalogue* catalogue = [] {
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    return new Catalogue();
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  MapLevel plain;
  (void)plain.LoadDataSpawnPoint(text, WaveCheck{});
  MapLevel checked;
  (void)checked.LoadDataSpawnPoint(text,
                                   WaveCheck{&catalogue->enemies, &catalogue->bows, "fuzz.txt"});
  // Starts below 0 and ends on RoundCount() itself, so rounds just outside the list are asked for
  // too: with two rounds, -1, 0, 1 and 2.
  for (int r = -1; r <= checked.RoundCount(); ++r) (void)checked.GetDataEnemyRound(r);

  (void)MapLevelData::CheckMapStarReward(text);
  MapLevelData maps;
  maps.listAllMap.resize(2);
  (void)maps.LoadMapStarReward(text, "fuzz.txt");

  for (std::string_view line : ContentReader::ReadLineContent(text)) {
    (void)ContentReader::ReadVector2Int(line, '~');
    (void)ContentReader::ReadValRandom(line);
  }
  return 0;
}
