// Every enemy of the shipped catalogue, fought in the game scene with its real template:
// the figure, name, class and arrows are the ones its row gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "BattleTemplates.hpp"
#include "GameSceneTest.hpp"
#include "BattleTemplatesFx.hpp"
#include "EnemyLooks.hpp"
#include "GamePlayScene.hpp"
#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/EnemyCollection.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

using namespace engine;

namespace {

// Fights enemies of the catalogue in the real game scene and compares what appears with their
// table rows. Fight fills the fixture's stage with one enemy, loads GamePlay and steps frames
// until that enemy stands armed; the battle gets the stage through the battle context, so it must
// be filled before the load. The tests then look at the live Enemy: its class through IsClass, its
// pictures through FiguresDrawn, its arrows, shield and pose. The ragdoll test builds a stage of
// three rounds itself, and the last test needs no scene, as it checks tables given as text.
class EnemyCatalogue : public GameSceneTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }
  // A one-round stage against that enemy, fought until it stands ready with its bow.
  Enemy* Fight(int enemyId) {
    // Starts from an empty stage, or the rounds of an earlier call would come first.
    stage = MapLevel{};
    DataEnemySpawn_Ele e;
    e.idE = enemyId;
    DataSpawnEnemy round;
    round.spawnPointid = 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
    if (!SceneManager::LoadScene("GamePlay")) return nullptr;
    Frame();  // the scene is replaced at the end of a frame
    // Waits 720 frames at most, 12 seconds at 60 a second. The manager and its enemy are looked up
    // anew in each frame, since either may not exist yet.
    for (int i = 0; i < 60 * 12; ++i) {
      GameManager* gm = GameManager::instance;
      Enemy* en = gm ? gm->currentEnemy.get() : nullptr;
      if (GameManager::is_gameStart && en && en->is_idle && en->arrows[0]) return en;
      Frame();
    }
    // Null tells the caller that the enemy never got ready; the tests assert on it before using
    // the pointer.
    return nullptr;
  }
  // Returns the distinct figures found in the picture paths below root, hidden parts included. A
  // figure put together from two looks therefore gives two entries.
  static std::set<std::string> FiguresDrawn(GameObject* root) {
    std::set<std::string> out;
    for (auto* sr : root->GetComponentsInChildren<SpriteRenderer>(true)) {
      if (!sr->sprite) continue;
      const std::string& p = sr->sprite->path();
      auto at = p.find("figure/enemy_");
      if (at == std::string::npos) continue;
      // "figure/enemy_" has 13 characters, so the search starts at the look number:
      // "figure/enemy_12_head" gives "figure/enemy_12". With no further underscore, substr takes
      // the rest of the path.
      auto end = p.find('_', at + 13);
      out.insert(p.substr(at, end - at));
    }
    return out;
  }
};

// An object of a derived class also passes as an Enemy, so the plain class is recognised by ruling
// out the five special ones. A class name not listed here gives false, which fails the row that
// uses it.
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
  // Keeps an empty or shortened table from passing because the loop had little to check.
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
    // Comparing with a set of one fails on a part taken from another look, and also when no figure
    // picture is found.
    EXPECT_EQ(FiguresDrawn(e->gameObject()),
              std::set<std::string>{"figure/enemy_" + std::to_string(row.look)});
    const bool three =
        row.className == "Majinbuu" || row.className == "Cell" || row.className == "Janemba";
    // Two things light the arrows: the Frieza1 class by itself, or the row's own fireArrows with
    // another class.
    const bool burning = row.className == "Frieza1" || row.fireArrows;
    EXPECT_EQ(e->numArrow, three ? 3 : 1);
    ASSERT_EQ(e->arrows.size(), three ? 3u : 1u);
    for (auto& a : e->arrows) {
      ASSERT_TRUE(a);
      EXPECT_EQ(a->fireEff->activeSelf(), burning) << "arrow fire";
    }
    EXPECT_EQ(e->protect != nullptr, row.className == "Janemba" || row.className == "Taopaipai");
  }
  // A set drops duplicates, so the sizes agree only when no two rows share a look.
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
    // && binds tighter than ?:, so an empty arrow slot counts as 0 and is not dereferenced.
    // activeInHierarchy also needs the arrow's parents to be active, so this counts flames that
    // can be seen.
    for (auto& a : e->arrows) burning += a && a->fireEff->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(burning, id == 10 ? 1 : 0);
    EXPECT_EQ(e->arrows.size(), id == 9 ? 3u : 1u);
    // A close look at the drawn bow.
    GameManager::is_camMove = false;
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // When the camera hangs under a parent, the parent is moved and carries the camera with it.
    Transform* rig = cam->transform()->parent() ? cam->transform()->parent() : cam->transform();
    Vector3 at = e->transform()->position();
    rig->SetPosition({at.x + 0.3f, at.y + 0.5f, rig->position().z});
    // The size is half the height of the view: 0.9 shows 1.8 units from top to bottom and, at
    // 270x480, about 1 unit across.
    cam->orthographicSize = 0.9f;
    // The screenshot takes what was last drawn, so a frame has to pass with the camera in its new
    // place.
    Frame();
    EXPECT_TRUE(
        display.SaveScreenshot(shot(id == 9 ? "enemy_9_arrows.png" : "enemy_10_arrows.png")));
  }
}

TEST_F(EnemyCatalogue, BossesGetTheirOwnHealthBarColour) {
  // The enemy itself does not matter here; the fight is needed for a GameManager to exist.
  ASSERT_NE(Fight(0), nullptr);
  const GameManager* gm = GameManager::instance;
  const auto colours = app::EnemyHealthColours();
  ASSERT_EQ(colours.size(), 2u);
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(same(gm->EnemyBarColor(false), colours[0]));
  EXPECT_TRUE(same(gm->EnemyBarColor(true), colours[1]));
  EXPECT_FALSE(same(colours[0], colours[1]));
}

// Every picture a catalogue figure draws is in the list the battle reads ahead of building
// it, so building one in a round reads no file.
TEST_F(EnemyCatalogue, EveryPictureOfAFigureIsReadAheadOfIt) {
  // The fixture clears this hook after each test, so registering the enemy templates must have set
  // it again before it is called below.
  ASSERT_TRUE(EnemyFigurePool::picturesOf);
  for (const DataObject& row : tables.campaign.enemyCollection.enemyPrefabList) {
    SCOPED_TRACE("enemy " + std::to_string(row.enemyID));
    std::vector<std::string> listed = EnemyFigurePool::picturesOf(row.enemyTemplate);
    std::set<std::string> ahead(listed.begin(), listed.end());
    // The figure is built straight from its template, without a battle, so what is collected is
    // what the template itself holds.
    GameObject* figure = Instantiate(Resources::Load(row.enemyTemplate));
    ASSERT_NE(figure, nullptr);
    std::set<std::string> drawn;
    for (auto* sr : figure->GetComponentsInChildren<SpriteRenderer>(true))
      if (sr->sprite) drawn.insert(sr->sprite->path());
    for (auto* ps : figure->GetComponentsInChildren<ParticleSystem>(true))
      if (ps->sprite) drawn.insert(ps->sprite->path());
    for (const std::string& path : drawn) EXPECT_TRUE(ahead.count(path)) << path;
    // Without a lower bound, a figure that draws nothing would pass the loop above unchecked.
    EXPECT_GE(drawn.size(), 9u);
    Destroy(figure);
  }
}

// A figure that fell as a ragdoll and waited in the pool starts its next round posed and set
// up as it did the first time: every part where it was, bodies still and joints off.
TEST_F(EnemyCatalogue, AFigureBackFromItsFallStartsItsRoundAsItsFirstTime) {
  // Positions and rotations are local to the parent, so where the enemy stands in a round does not
  // affect the comparison.
  struct Part {
    std::string name;
    Vector3 position;
    float rotation;
    bool active;
  };
  // Lists the parts depth first, parents before their children, which gives both calls the same
  // order as long as the figure's tree is unchanged. It also checks on the way that the figure is
  // alive, at full health and not in its ragdoll state.
  auto pose = [](Enemy* e) {
    std::vector<Part> parts;
    std::function<void(Transform*)> walk = [&](Transform* t) {
      for (Transform* c : t->children()) {
        parts.push_back({c->gameObject()->name(), c->localPosition(), c->localRotation(),
                         c->gameObject()->activeSelf()});
        walk(c);
      }
    };
    walk(e->transform());
    for (auto* rb : e->gameObject()->GetComponentsInChildren<Rigidbody2D>(true))
      EXPECT_NE(rb->bodyType(), RigidbodyType2D::Dynamic) << rb->gameObject()->name();
    for (auto* h : e->hinges) EXPECT_FALSE(h->enabled());
    EXPECT_FALSE(e->is_die);
    EXPECT_FLOAT_EQ(e->currentHP, static_cast<float>(e->maxHP));
    return parts;
  };
  // The shield kind: its shield goes up in the first round and must be down again.
  stage = MapLevel{};
  // Three rounds are needed: the first figure falls in round 0, another one stands in for round 1
  // while it lies there, and round 2 can take the first one back.
  for (int i = 0; i < 3; ++i) {
    DataEnemySpawn_Ele e;
    e.idE = 12;
    DataSpawnEnemy round;
    round.spawnPointid = i + 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
  }
  ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
  Frame();
  auto standing = [&](int round) -> Enemy* {
    for (int i = 0; i < 60 * 12; ++i) {
      GameManager* gm = GameManager::instance;
      Enemy* en = gm ? gm->currentEnemy.get() : nullptr;
      // Rounds count from 0. Waiting for tempCoolDown as well has both poses taken at the same
      // point of a round.
      if (GameManager::is_gameStart && gm->currentRound == round && en && en->tempCoolDown)
        return en;
      Frame();
    }
    return nullptr;
  };
  Enemy* first = standing(0);
  ASSERT_NE(first, nullptr);
  std::vector<Part> before = pose(first);
  // Small hits wear the health down to below 150, where the shield goes up, without killing in one
  // blow.
  do first->hit(5, BodyParts::Foot, nullptr);
  while (first->currentHP >= 150 && !first->is_die);
  ASSERT_TRUE(first->protect->activeSelf());
  first->hit(100000, BodyParts::Head, nullptr);  // falls as a ragdoll
  Enemy* second = standing(1);
  ASSERT_NE(second, nullptr);
  // The first body is still lying there, so the pool has to hand out another figure.
  EXPECT_NE(second, first);
  Frame(60 * 5);  // the first body goes
  EXPECT_FALSE(first->gameObject()->activeSelf());
  second->hit(100000, BodyParts::Body, nullptr);
  Enemy* third = standing(2);
  // The poses are worth comparing only if this is the same object; a fresh figure would match
  // without proving anything.
  ASSERT_EQ(third, first) << "the hidden figure comes back";
  std::vector<Part> after = pose(third);
  // The loop reads both lists by one index, so differing lengths must stop the test here.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_NEAR(after[i].position.x, before[i].position.x, 1e-3);
    EXPECT_NEAR(after[i].position.y, before[i].position.y, 1e-3);
    EXPECT_NEAR(after[i].rotation, before[i].rotation, 1e-2);
    // This is where a shield left up from the first round would show.
    EXPECT_EQ(after[i].active, before[i].active);
  }
}

TEST(EnemyCatalogueCheck, NamesTheEntryWithAMissingLookOrUnknownClass) {
  EnemyCollection c;
  // A valid table first: look 15 is the highest allowed, and an empty string means that nothing is
  // wrong.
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
    // Loading accepts these rows; it is the check after it that finds the fault. The same
    // collection is loaded again for each case, so rows left from the case before would show up as
    // a wrong message.
    ASSERT_TRUE(c.LoadData(k.table).ok());
    EXPECT_EQ(app::CheckEnemyCatalogue(c, "enemies.csv"), k.message);
  }
}

}  // namespace
