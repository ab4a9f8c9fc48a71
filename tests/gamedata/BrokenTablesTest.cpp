// Tables broken the ways a bad export, a cut-off copy or a hostile file would break them:
// each one stops the load, and the message names the file at fault with line and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../engine/store/TempDir.hpp"
#include "ShippedDataCopy.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/GameDataLoader.hpp"

namespace {

namespace fs = std::filesystem;

// Load reads the folder in dir_, and the helpers rewrite one file there beforehand. The using line
// makes Write public because the lambdas in the case table call it from outside the class.
class BrokenTables : public ShippedDataCopy {
 public:
  using ShippedDataCopy::Write;
  std::string Read(const std::string& file) { return testing_store::ReadFile(dir_ / file); }
  // The first `bytes` bytes of the shipped file.
  void Cut(const std::string& file, size_t bytes) { Write(file, Read(file).substr(0, bytes)); }
  // The shipped file with its first `from` replaced by `to`.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const size_t at = text.find(from);
    // A failed ASSERT leaves this function but not the test that called it, so the file stays as
    // it was and the later check for an error reports it as well.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write(file, text);
  }

 protected:
  TableStatus Load() {
    GameTables t;
    return GameDataLoader::LoadAll(dir_, t);
  }
};

struct Case {
  const char* name;
  std::function<void(BrokenTables&)> breakIt;
  const char* file;  // the file the message must name
  // Counted from 1. A line of 0 leaves the position open: the loop then asks just for numbers
  // above 0, or for nothing in the 5 MB case.
  int line, column;
};

TEST_F(BrokenTables, EveryBrokenTableIsAnErrorAtItsFileLineAndColumn) {
  const Case cases[] = {
      // Empty required tables.
      {"empty accessories", [](BrokenTables& b) { b.Write("accessories.csv", ""); },
       "accessories.csv", 1, 1},
      {"accessory header only",
       [](BrokenTables& b) {
         b.Cut("accessory_properties.csv", b.Read("accessory_properties.csv").find('\n') + 1);
       },
       "accessory_properties.csv", 2, 1},
      {"empty hero levels", [](BrokenTables& b) { b.Write("hero_2_levels.csv", ""); },
       "hero_2_levels.csv", 1, 1},
      {"empty hit zones", [](BrokenTables& b) { b.Write("hit_zone_damage.csv", ""); },
       "hit_zone_damage.csv", 1, 1},
      {"empty boss list", [](BrokenTables& b) { b.Write("enemies/boss_ids.csv", "id\n"); },
       "enemies/boss_ids.csv", 2, 1},
      {"empty price list", [](BrokenTables& b) { b.Write("booster_price.csv", ""); },
       "booster_price.csv", 1, 1},
      // Not a number where a number goes, in a required and in an optional column.
      {"abc gold", [](BrokenTables& b) { b.Replace("create_player.csv", "500", "abc"); },
       "create_player.csv", 2, 1},
      {"abc bow damage",
       [](BrokenTables& b) {
         b.Write("bow_1_levels.csv",
                 "damage,arrowNumber,itemPriceUpgrade\nabc,10,Resources:Gold:0\n");
       },
       "bow_1_levels.csv", 2, 1},
      {"abc hero attack", [](BrokenTables& b) { b.Replace("hero_0_levels.csv", ",30,", ",abc,"); },
       "hero_0_levels.csv", 2, 2},
      {"abc head damage", [](BrokenTables& b) { b.Replace("hit_zone_damage.csv", "2.0", "abc"); },
       "hit_zone_damage.csv", 2, 1},
      // Cut short: mid-line, and at a line end (the catalogue loses its last entries).
      {"heroes cut mid-line",
       [](BrokenTables& b) { b.Cut("heroes.csv", b.Read("heroes.csv").find(",Hero/hero_1,")); },
       "heroes.csv", 3, 7},
      {"heroes cut at a line end",
       [](BrokenTables& b) {
         const std::string t = b.Read("heroes.csv");
         b.Cut("heroes.csv", t.find("\n3,") + 1);
       },
       "heroes.csv", 5, 1},
      {"bows cut at a line end",
       [](BrokenTables& b) {
         const std::string t = b.Read("bows.csv");
         b.Cut("bows.csv", t.find("\n2,") + 1);
       },
       "bows.csv", 4, 1},
      {"hero levels cut short", [](BrokenTables& b) { b.Cut("hero_1_levels.csv", 400); },
       "hero_1_levels.csv", 0, 0},  // line and column checked below: somewhere in the file
      {"enemy lists for fewer maps",
       [](BrokenTables& b) {
         const std::string t = b.Read("enemies/map_enemies.csv");
         b.Cut("enemies/map_enemies.csv", t.find("\n5,") + 1);
       },
       "enemies/map_enemies.csv", 7, 1},
      {"unlock price of no hero",
       [](BrokenTables& b) {
         // The row for hero 9 is well formed as text; it fails because no such hero is in the
         // catalogue loaded beside it.
         b.Write("hero_unlock.csv", "id,priceGem,unlockStage\n0,0,0~0\n9,5,1~0\n");
       },
       "hero_unlock.csv", 3, 1},
      // Waves.
      {"wave cut mid-line",
       [](BrokenTables& b) {
         b.Write("maps/map1/stage2.txt", b.Read("maps/map1/stage2.txt").substr(0, 70));
       },
       "maps/map1/stage2.txt", 0, 0},
      {"wave not numeric",
       [](BrokenTables& b) {
         b.Write(
             "maps/map1/stage1.txt",
             "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n1,1,2,false,low,1,0,0~0\n");
       },
       "maps/map1/stage1.txt", 2, 5},
      {"wave empty", [](BrokenTables& b) { b.Write("maps/map2/stage3.txt", ""); },
       "maps/map2/stage3.txt", 1, 1},
      {"wave header only",
       [](BrokenTables& b) {
         b.Write("maps/map2/stage3.txt", "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n");
       },
       "maps/map2/stage3.txt", 2, 1},
      {"wave of random bytes",
       [](BrokenTables& b) {
         b.Write("maps/map1/stage4.txt", std::string("\x8f\x01,\xfe\n\x10\x7f\n\xc3", 10));
       },
       "maps/map1/stage4.txt", 2, 2},
      {"wave with a short line",
       [](BrokenTables& b) {
         b.Write("maps/map1/stage1.txt",
                 "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n1,1,2,false,0,1,0,0~0\n2,"
                 "1,2\n");
       },
       "maps/map1/stage1.txt", 3, 4},
      // Paths a stage list names.
      {"stage list names /etc/passwd",
       [](BrokenTables& b) {
         // The fault belongs to the list and the cell that names the path, not to the file the
         // path leads to.
         b.Replace("maps/spawn_maps.csv", "maps/map1/stage1.txt", "/etc/passwd");
       },
       "maps/spawn_maps.csv", 2, 3},
      {"stage list climbs out",
       [](BrokenTables& b) {
         b.Replace("maps/spawn_maps.csv", "maps/map1/stage2.txt", "../../../../etc/hostname");
       },
       "maps/spawn_maps.csv", 3, 3},
      {"stage list names a folder",
       [](BrokenTables& b) {
         // This path stays inside the data folder, yet a folder cannot serve as a wave file.
         b.Replace("maps/spawn_maps.csv", "maps/map1/stage2.txt", "maps/map1");
       },
       "maps/spawn_maps.csv", 3, 3},
      // Size.
      {"a table of 5 MB",
       [](BrokenTables& b) {
         b.Write("names.csv", "firstName,lastName\n" + std::string(5 << 20, 'a') + ",b\n");
       },
       "names.csv", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has run SetUp once before the body; calling it again is meant to give the case
    // a new copy of the tables, without which an earlier break could be the one reported.
    SetUp();
    c.breakIt(*this);
    const TableStatus status = Load();
    // Guards the uses of status.error below. A failure here ends the whole test, so later cases do
    // not run.
    ASSERT_FALSE(status.ok()) << "loaded without a word";
    EXPECT_EQ(status.error->file, c.file) << status.error->ToString();
    if (c.line > 0) {
      EXPECT_EQ(status.error->line, c.line) << status.error->ToString();
      // Compared by name, so renaming that case in the table means changing this line too.
      EXPECT_EQ(status.error->column, c.column) << status.error->ToString();
    } else if (std::string(c.name) != "a table of 5 MB") {
      EXPECT_GT(status.error->line, 0) << status.error->ToString();
      EXPECT_GT(status.error->column, 0) << status.error->ToString();
    }
    // Keeps a message short even when the cell at fault is huge.
    EXPECT_LT(status.error->ToString().size(), 400u);
  }
}

TEST_F(BrokenTables, ALinkInsideTheFolderMayNotLeadOutOfIt) {
  // The listed path is relative and has no .. in it, so its text gives nothing away and the loader
  // has to resolve the link to see where it ends.
  fs::create_symlink("/etc/hostname", dir_ / "maps" / "outside.txt");
  Replace("maps/spawn_maps.csv", "maps/map1/stage1.txt", "maps/outside.txt");
  const TableStatus status = Load();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->file, "maps/spawn_maps.csv");
  EXPECT_EQ(status.error->line, 2);
}

// Shows that the untouched copy loads, so the errors above come from the edits.
TEST_F(BrokenTables, TheShippedTablesLoad) {
  const TableStatus status = Load();
  EXPECT_TRUE(status.ok()) << status.error->ToString();
}

}  // namespace
