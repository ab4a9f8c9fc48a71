// Every enemy of the shipped catalogue, fought in the game scene with its real template:
// the figure, name, class and arrows are the ones its row gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BattleTemplates.hpp"
#include "BattleTemplatesFx.hpp"
#include "EnemyLooks.hpp"
#include "GamePlayScene.hpp"
#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/EnemyCollection.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

using namespace engine;

namespace {

class EnemyCatalogue : public testing_media::MediaTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }
  void SetUp() override {
    MediaTest::SetUp();
    Tween::KillAll();
    Physics2D::ResetSettings();
    BattleLayers::Configure();
    Random::Seed(5);
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    ASSERT_TRUE(GameDataLoader::LoadAll(GameDataLoader::FindDataRoot(), tables).ok());
    app::RegisterBattleTemplates();
    app::RegisterEnemyTemplates(tables.campaign.enemyCollection);
    app::RegisterGamePlayScene();
    BattleContext& ctx = BattleContext::Get();
    ctx = BattleContext{};
    ctx.tables = &tables;
    ctx.currentStage = [this] { return &stage; };
    SceneryHooks::Install();
  }
  void TearDown() override {
    SceneryHooks::Uninstall();
    BattleContext::Get() = BattleContext{};
    Tween::KillAll();
    MediaTest::TearDown();
    Physics2D::ResetSettings();
  }
  // A one-round stage against that enemy, fought until it stands ready with its bow.
  Enemy* Fight(int enemyId) {
    stage = MapLevel{};
    DataEnemySpawn_Ele e;
    e.idE = enemyId;
    DataSpawnEnemy round;
    round.spawnPointid = 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
    if (!SceneManager::LoadScene("GamePlay")) return nullptr;
    Frame();  // the scene is replaced at the end of a frame
    for (int i = 0; i < 60 * 12; ++i) {
      GameManager* gm = GameManager::instance;
      Enemy* en = gm ? gm->currentEnemy.get() : nullptr;
      if (GameManager::is_gameStart && en && en->is_idle && en->arrows[0]) return en;
      Frame();
    }
    return nullptr;
  }
  static std::set<std::string> FiguresDrawn(GameObject* root) {
    std::set<std::string> out;
    for (auto* sr : root->GetComponentsInChildren<SpriteRenderer>(true)) {
      if (!sr->sprite) continue;
      const std::string& p = sr->sprite->path();
      auto at = p.find("figure/enemy_");
      if (at == std::string::npos) continue;
      auto end = p.find('_', at + 13);
      out.insert(p.substr(at, end - at));
    }
    return out;
  }

  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  GameTables tables;
  MapLevel stage;
};

bool IsClass(Enemy* e, const std::string& cls) {
  if (cls == "Majinbuu") return dynamic_cast<Majinbuu*>(e) != nullptr;
  if (cls == "Cell") return dynamic_cast<Cell*>(e) != nullptr;
  if (cls == "Frieza1") return dynamic_cast<Frieza1*>(e) != nullptr;
  if (cls == "Janemba") return dynamic_cast<Janemba*>(e) != nullptr;
  if (cls == "Taopaipai") return dynamic_cast<Taopaipai*>(e) != nullptr;
  return cls == "Enemy" && !dynamic_cast<Majinbuu*>(e) && !dynamic_cast<Cell*>(e) &&
         !dynamic_cast<Frieza1*>(e) && !dynamic_cast<Janemba*>(e) && !dynamic_cast<Taopaipai*>(e);
}

TEST_F(EnemyCatalogue, EveryRowFightsWithTheLookClassNameAndArrowsItGives) {
  const auto& rows = tables.campaign.enemyCollection.enemyPrefabList;
  ASSERT_GE(rows.size(), 13u);
  std::set<int> looks;
  for (const DataObject& row : rows) {
    SCOPED_TRACE("enemy " + std::to_string(row.enemyID) + " " + row.name);
    looks.insert(row.look);
    Enemy* e = Fight(row.enemyID);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, row.enemyID);
    EXPECT_EQ(e->personName, row.name);
    EXPECT_TRUE(IsClass(e, row.className)) << row.className;
    EXPECT_EQ(FiguresDrawn(e->gameObject()),
              std::set<std::string>{"figure/enemy_" + std::to_string(row.look)});
    const bool three =
        row.className == "Majinbuu" || row.className == "Cell" || row.className == "Janemba";
    const bool burning = row.className == "Frieza1" || row.fireArrows;
    EXPECT_EQ(e->numArrow, three ? 3 : 1);
    ASSERT_EQ(e->arrows.size(), three ? 3u : 1u);
    for (auto& a : e->arrows) {
      ASSERT_TRUE(a);
      EXPECT_EQ(a->fireEff->activeSelf(), burning) << "arrow fire";
    }
    EXPECT_EQ(e->protect != nullptr, row.className == "Janemba" || row.className == "Taopaipai");
  }
  EXPECT_EQ(looks.size(), rows.size()) << "every enemy has a figure of its own";
}

// What a player sees of the two kinds the old look list mixed up: enemy 9 draws three plain
// arrows, enemy 10 one burning arrow. Saved next to the test program.
TEST_F(EnemyCatalogue, ThreePlainArrowsAndOneBurningArrowOnScreen) {
  auto shot = [](const char* name) {
    return (std::filesystem::path(STAIRSHOT_BINARY).parent_path() / name).string();
  };
  for (int id : {9, 10}) {
    Enemy* e = Fight(id);
    ASSERT_NE(e, nullptr);
    // Let it raise its bow (the aim starts after its countdown).
    for (int i = 0; i < 60 * 8 && !e->isArcheryUp; ++i) Frame();
    Frame(20);
    int burning = 0;
    for (auto& a : e->arrows) burning += a && a->fireEff->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(burning, id == 10 ? 1 : 0);
    EXPECT_EQ(e->arrows.size(), id == 9 ? 3u : 1u);
    // A close look at the drawn bow.
    GameManager::is_camMove = false;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Transform* rig = cam->transform()->parent() ? cam->transform()->parent() : cam->transform();
    Vector3 at = e->transform()->position();
    rig->SetPosition({at.x + 0.3f, at.y + 0.5f, rig->position().z});
    cam->orthographicSize = 0.9f;
    Frame();
    EXPECT_TRUE(
        display.SaveScreenshot(shot(id == 9 ? "enemy_9_arrows.png" : "enemy_10_arrows.png")));
  }
}

TEST_F(EnemyCatalogue, BossesGetTheirOwnHealthBarColour) {
  ASSERT_NE(Fight(0), nullptr);
  const GameManager* gm = GameManager::instance;
  const auto colours = app::EnemyHealthColours();
  ASSERT_EQ(colours.size(), 2u);
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(same(gm->EnemyBarColor(false), colours[0]));
  EXPECT_TRUE(same(gm->EnemyBarColor(true), colours[1]));
  EXPECT_FALSE(same(colours[0], colours[1]));
}

TEST(EnemyCatalogueCheck, NamesTheEntryWithAMissingLookOrUnknownClass) {
  EnemyCollection c;
  ASSERT_TRUE(c.LoadData("id,name,class,look\n0,A,Enemy,0\n1,B,Cell,15\n").ok());
  EXPECT_EQ(app::CheckEnemyCatalogue(c, "enemies.csv"), "");
  struct Case {
    const char* table;
    const char* message;
  } cases[] = {
      {"id,name,class,look\n0,A,Enemy,0\n7,Blob,Enemy,16\n",
       "enemies.csv: enemy 7 (Blob): look 16 has no figure (looks are 0 … 15)"},
      {"id,name,class,look\n3,Neg,Enemy,-1\n",
       "enemies.csv: enemy 3 (Neg): look -1 has no figure (looks are 0 … 15)"},
      {"id,name,class,look\n2,Zed,Dragon,1\n",
       "enemies.csv: enemy 2 (Zed): class \"Dragon\" is not an enemy class"},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(c.LoadData(k.table).ok());
    EXPECT_EQ(app::CheckEnemyCatalogue(c, "enemies.csv"), k.message);
  }
}

}  // namespace
