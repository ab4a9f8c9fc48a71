/*
 * Checks the things around the hero and the enemy: how obstacles stand, turn and break, who
 * collects the bonus item, when a coin pays and how damage is shown. Some tests place one object
 * by hand, well above the ground, while others start a battle and wait for its round. Where the
 * cases of a table would disturb each other, the loop rebuilds the whole scene between them.
 * Payments are read from boostersGiven and gold, which the fixture's hooks fill.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneryFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/Coin.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/NumberSpr.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/WoodController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/ObstacleType.hpp"

using namespace engine;

namespace {

// The expected spin is the sign of the torque, with counter-clockwise positive. An arrow flying
// right that strikes 0.5 above the centre turns the board by -0.5 times its push, so -1. From the
// right the push is reversed and the same height gives +1.
struct QuadrantCase {
  const char* name;
  float side;   // -1: shot from the left, +1: from the right
  float above;  // offset from the board's centre
  int spin;     // sign of the board's turn
};

}  // namespace

TEST_F(SceneryFixture, BoardTurnsByWhereTheArrowStruck) {
  const QuadrantCase cases[] = {{"left above", -1, 0.5f, -1},
                                {"left below", -1, -0.5f, 1},
                                {"right above", 1, 0.5f, 1},
                                {"right below", 1, -0.5f, -1}};
  GameObject* holder = scenery.wood->transform()->parent()->gameObject();
  auto* wood = scenery.wood->GetComponent<WoodController>();
  for (const QuadrantCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is switched off and on for each case, as any turn left from the last shot would
    // mix into the angular velocity read below.
    holder->SetActive(false);
    holder->transform()->SetPosition({0, 20, 0});
    holder->SetActive(true);
    Run(0.1f);
    Vector2 centre = scenery.wood->transform()->position();
    // The arrow starts 1.6 to one side and flies towards the board, so side -1 gives direction +1.
    Arrow* a = FireArrow({centre.x + c.side * 1.6f, centre.y + c.above}, {-c.side, 0}, true);
    ASSERT_TRUE(RunUntil([&] { return !a->isFire; }, 1));
    EXPECT_EQ(a->transform()->parent(), scenery.wood->transform()) << "the arrow sticks";
    Run(0.05f);  // the torque acts over the next physics step
    float w = wood->rigBody->angularVelocity();
    // The sign means something only if the board really turns, so a minimum speed is required
    // first.
    EXPECT_GT(std::fabs(w), 10.f);
    EXPECT_EQ(w > 0 ? 1 : -1, c.spin);
    // Left alone, this arrow would still be stuck to the board when the next case starts.
    a->destroyArrowNow();
  }
}

TEST_F(SceneryFixture, BoardSettlesBackUpright) {
  GameObject* holder = scenery.wood->transform()->parent()->gameObject();
  holder->transform()->SetPosition({0, 20, 0});
  holder->SetActive(true);
  Vector2 centre = scenery.wood->transform()->position();
  FireArrow({centre.x - 1.6f, centre.y + 0.5f}, {1, 0}, true);
  Run(0.5f);
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, scenery.wood->transform()->rotation())), 5.f);
  Run(12);
  // DeltaAngle folds the rotation into the range -180 to 180, so a board at 358 degrees is 2 away
  // from upright and passes.
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, scenery.wood->transform()->rotation())), 3.f);
}

TEST_F(SceneryFixture, BotSeesWhenTheBoardStillSwings) {
  GameManager* gm = StartWithObstacles({static_cast<int>(ObstacleType::WOOD)});
  ASSERT_TRUE(WaitForRound());
  ASSERT_EQ(gm->obstaclesBase, scenery.wood->GetComponent<WoodController>());
  EXPECT_FALSE(AutoPlayer::ObstacleSwinging(*gm)) << "a new round's board hangs still";
  Vector2 centre = scenery.wood->transform()->position();
  FireArrow({centre.x - 1.6f, centre.y + 0.4f}, {1, 0}, true);
  Run(0.3f);
  EXPECT_TRUE(AutoPlayer::ObstacleSwinging(*gm));
  Run(12);
  EXPECT_FALSE(AutoPlayer::ObstacleSwinging(*gm));
  // The spinning saw is no reason to wait: it never stops.
  gm->obstaclesBase = scenery.shaw->GetComponent<ObstaclesBase>();
  // The stage asked for the board, so the saw's holder is switched on by hand and given half a
  // second to spin.
  scenery.shaw->transform()->parent()->gameObject()->SetActive(true);
  Run(0.5f);
  EXPECT_FALSE(AutoPlayer::ObstacleSwinging(*gm));
}

// The object is a pointer to a member, not to a GameObject, because each SetUp builds new scenery.
// It is resolved through the current scenery after that, where a stored address would be stale.
struct ObstacleCase {
  int type;
  engine::GameObject* app::BattleScenery::*object;
  float offset;
};

TEST_F(SceneryFixture, ObstacleStandsAtItsHeightAndBreaksWithTheNextRound) {
  const ObstacleCase cases[] = {{1, &app::BattleScenery::shaw, 1},
                                {2, &app::BattleScenery::wood, 2},
                                {3, &app::BattleScenery::rope, 5}};
  for (const ObstacleCase& c : cases) {
    SCOPED_TRACE(c.type);
    // This ends the SetUp that gtest has already run, and the last SetUp of the loop is matched by
    // gtest's own TearDown, so the calls stay paired.
    TearDown();
    SetUp();
    // The second round has no obstacle, which lets the end of the test tell a broken one that
    // stays away from one that is put up again.
    GameManager* gm = StartWithObstacles({c.type, 0});
    ASSERT_TRUE(WaitForRound());
    GameObject* obj = scenery.*c.object;
    auto* obstacle = obj->GetComponent<ObstaclesBase>();
    GameObject* holder = obstacle->holder();
    ASSERT_EQ(gm->obstaclesBase, obstacle);
    EXPECT_TRUE(holder->activeInHierarchy());
    // The offset is counted from the hero's height: with the hero at 3, the rope's holder would
    // stand at 8.
    EXPECT_NEAR(holder->transform()->position().y, hero()->transform()->position().y + c.offset,
                1e-4);
    EXPECT_NEAR(holder->transform()->position().x, 0, 1e-4);
    EXPECT_TRUE(obstacle->spr->enabled());
    EXPECT_TRUE(obstacle->pcollider->enabled());
    EXPECT_FALSE(obstacle->impack->activeSelf());
    for (GameObject* other : {scenery.shaw, scenery.wood, scenery.rope})
      if (other != obj) {
        EXPECT_FALSE(other->activeInHierarchy());
      }

    enemy()->hit(100000, BodyParts::Body, nullptr);
    // Rounds count from 0, so 1 is the second round, reached once the enemy is dead.
    ASSERT_TRUE(RunUntil([&] { return gm->currentRound == 1; }, 2));
    EXPECT_EQ(gm->obstaclesBase, nullptr);
    EXPECT_TRUE(obstacle->impack->activeSelf()) << "breaks apart";
    EXPECT_FALSE(obstacle->spr->enabled());
    EXPECT_FALSE(obstacle->pcollider->enabled());
    // Breaking takes two steps: the sprite and collider go off at once while impack comes on, and
    // the holder follows a second later. The extra 0.1 leaves room for that delay.
    Run(1.1f);
    EXPECT_FALSE(holder->activeSelf()) << "and is gone a second later";
    ASSERT_TRUE(WaitForRound());
    EXPECT_FALSE(holder->activeSelf()) << "the second round has none";
  }
}

TEST_F(SceneryFixture, SawDeflectsArrowsAndKeepsSpinning) {
  GameObject* holder = scenery.shaw->transform()->parent()->gameObject();
  holder->transform()->SetPosition({0, 20, 0});
  holder->SetActive(true);
  Transform* blade = scenery.shaw->transform()->Find("blade");
  // The local rotation is compared, so moving the holder cannot pass for spinning.
  float before = blade->localRotation();
  Arrow* a = FireArrow({-1.6f, 20}, {1, 0}, true);
  ASSERT_TRUE(RunUntil([&] { return !a->isFire; }, 1));
  EXPECT_EQ(a->transform()->parent(), nullptr) << "glances off instead of sticking";
  app.Frame(1.0 / 60);
  // The arrow was shot along +x, so a negative x velocity shows that it was turned back.
  EXPECT_LT(a->rigid->velocity().x, 0) << "knocked back the way it came";
  EXPECT_NE(blade->localRotation(), before);
}

// The two enemy cases test separate barriers. With its own layer the arrow may never touch the
// item, while on the hero's layer just the item's check of who fired is left to refuse it.
struct ItemShotCase {
  const char* name;
  bool fromHero;
  bool onHeroLayer;  // an enemy arrow that somehow meets the item anyway
  bool collected;
};

TEST_F(SceneryFixture, OnlyTheHerosArrowCollectsTheBonusItem) {
  const ItemShotCase cases[] = {{"hero arrow", true, true, true},
                                {"enemy arrow", false, false, false},
                                {"enemy arrow on the hero's layer", false, true, false}};
  for (const ItemShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartBattle({0});
    ASSERT_TRUE(WaitForRound());
    ItemEarn* item = ItemEarn::ins;
    ASSERT_NE(item, nullptr);
    // The round may have drawn an item of its own, and a second one is ignored while the first
    // shows, so it is hidden before asking for this one.
    item->onHide();
    Vector3 at{0, hero()->transform()->position().y + 5, 0};
    BattleContext::Get().showBonusItem(at, 2, false);
    ASSERT_TRUE(item->isActive);
    Arrow* a = FireArrow({at.x - 1.5f, at.y}, {1, 0}, c.fromHero, 0.8f);
    if (c.onHeroLayer) {
      a->gameObject()->set_layer(BattleLayers::HeroArrow);
      a->cir2d->gameObject()->set_layer(BattleLayers::HeroArrow);
    }
    // The waits follow the item's stages: it is collected within 0.3 s, the booster is paid by 1.3
    // s, and the item has reached its target and is hidden by 1.9 s.
    Run(0.3f);
    EXPECT_EQ(item->collected(), c.collected);
    Run(1.0f);
    if (c.collected) {
      EXPECT_EQ(boostersGiven, std::vector<int>{5}) << "kind 2 is the shield";
      Run(0.6f);
      EXPECT_FALSE(item->isActive);
      EXPECT_LT(Vector2::Distance(item->parrent->position(), hero()->bodyPos->position()), 0.05f)
          << "flew to the hero, no shield button being shown";
    } else {
      EXPECT_TRUE(boostersGiven.empty());
      EXPECT_TRUE(item->isActive);
      EXPECT_TRUE(item->spr->enabled());
    }
  }
}

TEST_F(SceneryFixture, BonusItemNobodyShootsHidesAfterTenSeconds) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  ItemEarn* item = ItemEarn::ins;
  item->onHide();
  BattleContext::Get().showBonusItem({1, 3, 0}, 0, true);
  // This call differs from the first in both kind and position, so id 0 and x 1 below prove that
  // it changed nothing.
  BattleContext::Get().showBonusItem({-1, 3, 0}, 3, false);  // one at a time: ignored
  EXPECT_EQ(item->id, 0);
  EXPECT_NEAR(item->parrent->position().x, 1, 1e-4);
  // The two waits, 9.8 s and then 0.4 s, bracket the ten-second limit: still shown at 9.8, gone at
  // 10.2.
  Run(9.8f);
  EXPECT_TRUE(item->isActive);
  EXPECT_TRUE(item->circle->enabled());
  Run(0.4f);
  EXPECT_FALSE(item->isActive);
  EXPECT_FALSE(item->spr->enabled());
  EXPECT_FALSE(item->circle->enabled());
  EXPECT_FALSE(item->eff->activeSelf());
  EXPECT_TRUE(boostersGiven.empty());
}

TEST_F(SceneryFixture, BonusItemKindsPayTheirBooster) {
  const int expected[] = {6, 4, 5, 7};
  ItemEarn* item = ItemEarn::ins;
  // The kinds run one step past each end of the table. The range test comes before expected[kind]
  // is read, so -1 and 4 never index it. The boosters are not in the order of the kinds: 0 pays 6,
  // but 1 pays 4.
  for (int kind = -1; kind <= 4; ++kind) {
    boostersGiven.clear();
    item->id = kind;
    item->getGift();
    if (kind < 0 || kind > 3)
      EXPECT_TRUE(boostersGiven.empty()) << kind;
    else
      EXPECT_EQ(boostersGiven, std::vector<int>{expected[kind]}) << kind;
  }
}

struct CoinCase {
  const char* name;
  bool floor;
  int paid;
};

TEST_F(SceneryFixture, CoinPaysOnlyAfterItLanded) {
  const CoinCase cases[] = {{"lands on a floor", true, 1}, {"never touches anything", false, 0}};
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.floor) {
      GameObject* floor = GameObject::Create("floor");
      floor->transform()->SetPosition({0, 27, 0});
      floor->AddComponent<BoxCollider2D>(Vector2{20, 0.5f});
    }
    Coin* coin = ObjectPooling::Instance()->getCoin();
    // The coin is let go 1 above the floor's centre. Without the floor it meets nothing, and must
    // still switch itself off within the 10 seconds, unpaid.
    coin->transform()->SetPosition({0.5f, 28, 0});
    coin->onFire();
    bool flew = false;
    RunUntil(
        [&] {
          // The flag latches, because isMove may be false again by the time the coin is switched
          // off and the loop ends.
          flew = flew || coin->isMove;
          return !coin->gameObject()->activeSelf();
        },
        10);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(flew, c.floor);
    EXPECT_EQ(gold, c.paid);
  }
}

TEST_F(SceneryFixture, DeadEnemyDropsCoinsThatAreReusedNextTime) {
  Coin* a = ObjectPooling::Instance()->getCoin();
  a->onFire();
  Coin* b = ObjectPooling::Instance()->getCoin();
  EXPECT_NE(a, b) << "a coin in flight is not handed out again";
  b->onFire();
  // Being inactive is what makes a coin free again, so switching it off is enough for getCoin to
  // hand it out.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(ObjectPooling::Instance()->getCoin(), a);
}

// Digits stand 0.25 apart and are centred as a group, so two take -0.125 and 0.125 and three take
// -0.25, 0 and 0.25. One-digit damage is padded to two, as 7 becomes 07, values above 999 show 999
// and negative ones show 00.
struct DigitCase {
  int damage;
  std::vector<int> digits;  // shown slots, left to right
  std::vector<float> xs;
};

TEST_F(SceneryFixture, DamageNumberShowsUpToThreeDigits) {
  const DigitCase cases[] = {
      {7, {0, 7}, {-0.125f, 0.125f}},        {42, {4, 2}, {-0.125f, 0.125f}},
      {100, {1, 0, 0}, {-0.25f, 0, 0.25f}},  {999, {9, 9, 9}, {-0.25f, 0, 0.25f}},
      {1000, {9, 9, 9}, {-0.25f, 0, 0.25f}}, {123456, {9, 9, 9}, {-0.25f, 0, 0.25f}},
      {-5, {0, 0}, {-0.125f, 0.125f}}};
  for (const DigitCase& c : cases) {
    SCOPED_TRACE(c.damage);
    NumberSpr* n = ObjectPooling::Instance()->getEffNum();
    n->onShow(c.damage, {1, 2, 0});
    std::vector<int> shown;
    std::vector<float> xs;
    for (SpriteRenderer* r : n->sprs) {
      if (!r->enabled()) continue;
      // The digit is found by matching the slot's sprite against numSprs, whose index is the
      // digit. An unknown sprite adds a position but no digit, and the comparison of digits then
      // fails.
      for (size_t d = 0; d < n->numSprs.size(); ++d)
        if (r->sprite == n->numSprs[d]) shown.push_back(static_cast<int>(d));
      xs.push_back(r->transform()->localPosition().x);
    }
    EXPECT_EQ(shown, c.digits);
    // Exact comparison works here because these fractions, such as 0.125 and 0.25, have exact
    // float values.
    EXPECT_EQ(xs, c.xs);
    ObjectPooling::Instance()->addEffNum(n);
  }
}

TEST_F(SceneryFixture, HugeHitKeepsItsDamageWhileTheNumberSays999) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  // The health is raised so that a hit of 1500 leaves 3500. The cap belongs to the number shown,
  // not to the damage: a capped hit would leave 4001.
  e->maxHP = 5000;
  e->currentHP = 5000;
  e->hit(1500, BodyParts::Body, nullptr);
  EXPECT_FLOAT_EQ(e->currentHP, 3500);
  NumberSpr* shown = nullptr;
  for (NumberSpr* n : FindObjectsOfType<NumberSpr>())
    if (n->gameObject()->activeSelf()) shown = n;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->shownValue(), 999);
  // The damage shows in red whatever the template's own default.
  const Color red = NumberSpr::HitColor();
  for (SpriteRenderer* r : shown->sprs) {
    if (!r->enabled()) continue;
    EXPECT_FLOAT_EQ(r->color.r, red.r);
    EXPECT_FLOAT_EQ(r->color.g, red.g);
    EXPECT_FLOAT_EQ(r->color.b, red.b);
  }
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.3f);
  Run(1.6f);
  EXPECT_FALSE(shown->gameObject()->activeSelf()) << "back in the store after 1.5 s";
  const auto& stored = ObjectPooling::Instance()->listEffnum;
  // Coming back means more than being hidden: the number must be in listEffnum again to be reused.
  EXPECT_NE(std::find_if(stored.begin(), stored.end(),
                         [shown](const auto& r) { return r.get() == shown; }),
            stored.end());
}

// Rows sit on both sides of each limit. In the last round the item shows for a below 50 and bobs
// for b below 30; in other rounds the limits are 15 and 70. The draws are independent, so {true,
// 50, 29} gives an item that is animated but not shown.
TEST(BonusItemDraw, ThresholdsOfShowingAndBobbing) {
  struct Case {
    bool lastRound;
    int a, b;
    bool shown, animated;
  } cases[] = {
      {true, 0, 0, true, true},     {true, 49, 29, true, true},   {true, 50, 29, false, true},
      {true, 49, 30, true, false},  {true, 99, 99, false, false}, {false, 14, 69, true, true},
      {false, 15, 69, false, true}, {false, 14, 70, true, false}, {false, 0, 0, true, true},
      {false, 49, 10, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastRound) + " " + std::to_string(c.a) + " " +
                 std::to_string(c.b));
    GameManager::ItemDraw d = GameManager::DrawBonusItem(c.lastRound, c.a, c.b);
    EXPECT_EQ(d.shown, c.shown);
    EXPECT_EQ(d.animated, c.animated);
  }
}

TEST_F(SceneryFixture, ACollectedBonusItemFliesToItsBoosterButtonWhenOneIsShown) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  ItemEarn* item = ItemEarn::ins;
  item->onHide();
  GameObject* button = GameObject::Create("ShieldButton");
  button->transform()->SetPosition({1.2f, hero()->transform()->position().y - 2, 0});
  // The targets are indexed by the item's kind, so slot 2 serves the kind 2 shown below. The
  // button stands to the side of the hero, which tells the two destinations apart.
  item->targets[2] = button->transform();
  Vector3 at{0, hero()->transform()->position().y + 5, 0};
  BattleContext::Get().showBonusItem(at, 2, false);
  FireArrow({at.x - 1.5f, at.y}, {1, 0}, true, 0.8f);
  // This covers the whole course from shot to arrival, the same 1.9 s in total as the separate
  // waits in the collecting test.
  Run(1.9f);
  EXPECT_EQ(boostersGiven, std::vector<int>{5});
  EXPECT_LT(Vector2::Distance(item->parrent->position(), button->transform()->position()), 0.05f);
  // Cleared before teardown so that the item does not go on pointing at the button's transform.
  item->targets[2] = nullptr;
}
