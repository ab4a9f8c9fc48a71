/*
 * Runs the loader over the shipped tables and over copies with one file spoiled or removed. The
 * shipped set is loaded once and shared, and ObjectDataManager's answers are compared with it. The
 * spoiled copies check that a failed load names the place at fault and leaves the data held before
 * it as it was. Tests that create game objects clear the runtime on the way out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "gamedata/ShippedDataCopy.hpp"
#include "progression/LevelLimits.hpp"

namespace fs = std::filesystem;

namespace {

// Frees the objects a test made, even when it stops early.
struct ClearRuntime {
  ~ClearRuntime() { engine::Runtime::Get().Clear(); }
};

// Loaded on the first call and shared read-only afterwards, so a load failure is reported by
// whichever test asks first.
const GameTables& Shipped() {
  static const GameTables tables = [] {
    GameTables t;
    const auto status = GameDataLoader::LoadAll(kShippedData, t);
    EXPECT_TRUE(status.ok()) << status.error->ToString();
    return t;
  }();
  return tables;
}

class BrokenData : public ShippedDataCopy {};

TEST(ShippedTables, LoadWithEveryHeroAndBowComplete) {
  const GameTables& t = Shipped();
  ASSERT_GE(t.heroCollection.Count(), 5);
  ASSERT_GE(t.bowCollection.Count(), 8);
  for (const HeroNew& h : t.heroCollection._listHero) {
    SCOPED_TRACE(h.Name());
    EXPECT_FALSE(h.Name().empty());
    ASSERT_EQ(h._listDataLevel.size(), static_cast<size_t>(LevelLimits::MAX_HERO_LEVEL));
    // Figures grow level by level, and every level past the first has a price.
    for (size_t lv = 1; lv < h._listDataLevel.size(); ++lv) {
      EXPECT_GT(h._listDataLevel[lv].Attack, h._listDataLevel[lv - 1].Attack);
      EXPECT_GT(h._listDataLevel[lv].HpMax, h._listDataLevel[lv - 1].HpMax);
      EXPECT_GT(h._listDataLevel[lv].ItemUpgrade.value, 0);
    }
  }
  for (const BowData& b : t.bowCollection._bowList) {
    SCOPED_TRACE(b.bowName);
    ASSERT_EQ(b._listDataLevel.size(), static_cast<size_t>(LevelLimits::MAX_UPGRADE_BOW_LEVEL));
    for (size_t lv = 1; lv < b._listDataLevel.size(); ++lv) {
      EXPECT_GT(b._listDataLevel[lv].Damage, b._listDataLevel[lv - 1].Damage);
      EXPECT_GT(b._listDataLevel[lv].ItemPriceUpgrade.value, 0);
    }
    // FindByBowId gives null for a bow it does not list; the shipped bows must be in both tables.
    EXPECT_NE(t.bowHeroCollection.FindByBowId(b.bowID), nullptr);
  }
  // Hero 0 is free; the others cost gems.
  for (int id = 1; id < t.heroCollection.Count(); ++id)
    EXPECT_GT(t.inAppPurchaseHero.GetPurchaseHeroData(id)->gem, 0) << id;
  EXPECT_FALSE(t.accessoriesData._accessoriesData.empty());
  for (const AccessoryData& a : t.accessoriesData._accessoriesData)
    for (int p : a.listIdsPropertype) EXPECT_NE(t.accessoriesData.FindProperty(p), nullptr);
}

TEST(ShippedTables, FirstStagesCanBeWonWithTheStartingHeroAndBow) {
  const GameTables& t = Shipped();
  // Attack loses its fraction before the bow's damage is added; the two products below lose theirs
  // too.
  const int damage =
      static_cast<int>(t.GetHeroDataLevel(0, 0).Attack) + t.GetBowDataLevel(0, 0).Damage;
  const int body = static_cast<int>(t.statCollection.bodyDamagePercent * damage);
  const int head = static_cast<int>(t.statCollection.headDamagePercent * damage);
  // A first-map enemy has 100-200 hit points: a body hit takes a quarter to a third of 150.
  EXPECT_GE(body, 150 / 4);
  // Integer division puts the allowed range at 37 to 51.
  EXPECT_LE(body, 150 / 3 + 1);
  // Exact equality survives the rounding down with factors of 1 and 2, but not with every such
  // pair: 1.1 and 2.2 on a damage of 45 give 49 and 99.
  EXPECT_EQ(head, 2 * body);
  EXPECT_FLOAT_EQ(t.statCollection.footDamagePercent, 0.7f);
}

TEST(ShippedTables, ObjectDataManagerAnswersFromThem) {
  ClearRuntime clear;
  auto* go = engine::GameObject::Create("ObjectDataManager");
  auto* odm = go->AddComponent<ObjectDataManager>();
  ASSERT_TRUE(odm->LoadAll(kShippedData).ok());
  EXPECT_TRUE(odm->loaded());
  const GameTables& t = Shipped();

  EXPECT_FLOAT_EQ(odm->GetHeroDataLevel(2, 10).HpMax,
                  t.heroCollection._listHero[2]._listDataLevel[10].HpMax);
  // Levels run from 0 to MAX_HERO_LEVEL - 1, so this asks one past the end and gets level 0.
  EXPECT_FLOAT_EQ(odm->GetHeroDataLevel(2, LevelLimits::MAX_HERO_LEVEL).HpMax,
                  odm->GetHeroDataLevel(2, 0).HpMax);
  EXPECT_EQ(odm->GetBowDataLevel(3, 4).Damage,
            t.bowCollection._bowList[3]._listDataLevel[4].Damage);
  EXPECT_EQ(odm->GetBowDataLevel(3, LevelLimits::MAX_UPGRADE_BOW_LEVEL).Damage,
            odm->GetBowDataLevel(3, 0).Damage);
  // Unlike GetBowDataLevel, this one answers null past the last level, so its callers must check.
  EXPECT_EQ(odm->GetBowDataWithLevel(3, LevelLimits::MAX_UPGRADE_BOW_LEVEL), nullptr);
  ASSERT_NE(odm->GetBowDataWithLevel(3, 2), nullptr);
  EXPECT_EQ(odm->GetBowDataWithLevel(3, 2)->Damage,
            t.bowCollection.FindBowById(3)->_listDataLevel[2].Damage);
  EXPECT_EQ(odm->GetBowIDFromBowHeroData(1), t.bowHeroCollection._bowIdForHeroList[1].bowID);
  EXPECT_EQ(odm->GetBowIDFromBowHeroData(1000), -1);
  // An unknown hero id falls back to hero 0 here, whereas the bow lookup above gives -1.
  EXPECT_EQ(odm->GetHero(1000), odm->GetHero(0));

  for (BoosterItem type : {BoosterItem::Fire_Arrow_Booster, BoosterItem::Shield_Booster,
                           BoosterItem::Healing_Booster, BoosterItem::Three_Arrow_Booster}) {
    const BoosterPriceData* price = odm->GetBoosterPriceData(type);
    ASSERT_NE(price, nullptr) << static_cast<int>(type);
    EXPECT_EQ(price->type, type);
    EXPECT_EQ(price->itemPrice.type, TypeResources::Resources);
    EXPECT_GT(price->itemPrice.value, 0);
  }
  EXPECT_EQ(odm->GetBoosterPriceData(BoosterItem::None), nullptr);
  EXPECT_GT(odm->dataCreatePlayer().gold, 0);
}

TEST(ShippedTables, GeneratorOutputIsCommitted) {
  // The long tables come from tools/gen_tables.py; a hand edit would be lost on regeneration.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // The literals join at compile time, so STAIRSHOT_SOURCE_DIR must itself be a string literal.
  // The inner quotes keep a path with spaces in one piece.
  const std::string cmd = "python3 \"" STAIRSHOT_SOURCE_DIR "/tools/gen_tables.py\" --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(BrokenData, BadCellNamesFileLineAndColumn) {
  Write("hero_3_levels.csv",
        "exp,dame,hp,itemUpgrade\n100,30,320,Resources:Gold:0\n200,31,330,Gold:10\n");
  GameTables t;
  // A value to recognise afterwards: it must survive, which shows that a failed load does not
  // write it over in the caller's tables.
  t.generalGameData.dataCreatePlayer.gold = 12345;
  const auto status = GameDataLoader::LoadAll(dir_, t);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->file, "hero_3_levels.csv");
  EXPECT_EQ(status.error->line, 3);
  EXPECT_EQ(status.error->column, 4);
  // rfind with a start of 0 can match at the beginning alone, so this tests the prefix.
  EXPECT_EQ(status.error->ToString().rfind("hero_3_levels.csv:3:4: ", 0), 0u)
      << status.error->ToString();
  EXPECT_EQ(t.generalGameData.dataCreatePlayer.gold, 12345);  // untouched
}

TEST_F(BrokenData, FaultsInEachKindOfTableAreReported) {
  struct Case {
    const char* file;
    std::string text;
    int line;
  } cases[] = {
      {"booster_price.csv", "typePrice,itemPrice\nbooster_shield,Resources:Gem\n", 2},
      {"create_player.csv", "gold,soul,stamina,spinTicket\n", 2},
      {"bow_unlock.csv",
       "bowID,bowEffect,itemPriceUnlock\n0,x,Resources:Gold:0\nz,x,Resources:Gold:1\n", 3},
      {"accessories.csv",
       "spineBoneName,rarity,listIdsProperty,heroIdRequired,levelRequired\nx,0,1~a,,0\n", 2},
      {"bow_7_levels.csv", "damage,arrowNumber,itemPriceUpgrade\n1,1,Resources:Gold:0\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Called again so that the file spoiled by the previous case is not the one reported.
    SetUp();
    Write(c.file, c.text);
    GameTables t;
    const auto status = GameDataLoader::LoadAll(dir_, t);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->file, c.file);
    EXPECT_EQ(status.error->line, c.line);
  }
}

TEST_F(BrokenData, MissingTableIsNamed) {
  fs::remove(dir_ / "bow_2_levels.csv");
  GameTables t;
  const auto status = GameDataLoader::LoadAll(dir_, t);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->file, "bow_2_levels.csv");
}

TEST_F(BrokenData, ObjectDataManagerLogsTheFaultAndKeepsItsData) {
  ClearRuntime clear;
  auto* odm = engine::GameObject::Create("odm")->AddComponent<ObjectDataManager>();
  // A good load first, so there is data to keep when the second one fails.
  ASSERT_TRUE(odm->LoadAll(dir_).ok());
  Write("hit_zone_damage.csv", "headDamage,bodyDamage,footDamage\n2,one,0.7\n");
  std::vector<std::string> errors;
  // The sink holds a reference to errors, so it has to be swapped out again before that vector
  // goes.
  auto old = engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  const auto status = odm->LoadAll(dir_);
  // Put back ahead of the ASSERTs, which could return from the test early.
  engine::Debug::SetSink(old);
  ASSERT_FALSE(status.ok());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("hit_zone_damage.csv:2:2"), std::string::npos) << errors[0];
  EXPECT_EQ(odm->GetHero(0)->Name(), Shipped().GetHero(0)->Name());
}

TEST(GameDataLoader, DataRootPrefersTheEnvironment) {
  const fs::path dir = fs::path(testing::TempDir()) / "stairshot_data_root";
  fs::create_directories(dir);
  setenv("STAIRSHOT_DATA_ROOT", dir.c_str(), 1);
  // An existing folder is enough; it need not hold the tables.
  EXPECT_EQ(GameDataLoader::FindDataRoot(), dir);
  // A folder that does not exist is passed over, and the fallback must hold the real tables.
  setenv("STAIRSHOT_DATA_ROOT", (dir / "missing").c_str(), 1);
  const auto saved = engine::Debug::minLevel;
  engine::Debug::minLevel = engine::LogLevel::Error;
  const fs::path fallback = GameDataLoader::FindDataRoot();
  engine::Debug::minLevel = saved;
  unsetenv("STAIRSHOT_DATA_ROOT");
  EXPECT_TRUE(fs::exists(fallback / "heroes.csv")) << fallback;
  fs::remove_all(dir);
}

TEST(ObjectDataManager, GetAccessoryBuildsTheTemplate) {
  ClearRuntime clear;
  engine::Resources::Register("Accessory/LuckyFeather",
                              [](engine::GameObject& root) { root.set_tag("accessory"); });
  auto* odm = engine::GameObject::Create("odm")->AddComponent<ObjectDataManager>();
  // The bare name goes in; the lookup finds the template registered with Accessory/ before it.
  engine::GameObject* made = odm->GetAccessory("LuckyFeather");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->tag(), "accessory");
  EXPECT_EQ(odm->GetAccessory("NoSuchThing"), nullptr);
  // Undone so that the template is not there for later tests in the same process.
  engine::Resources::Unregister("Accessory/LuckyFeather");
}

}  // namespace
