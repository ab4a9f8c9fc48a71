// The hero's string arm in the game scene, with its real figure: while the bow is drawn the
// hand stays on the string however the aim moves, and the bones never wind up; a dead
// hero's arm swings on its hinges from the pose it had.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSceneTest.hpp"
#include "battle/Arrow.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/StringArm.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace engine;

namespace {

class StringArmInBattle : public GameSceneTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }

  void SetUp() override {
    GameSceneTest::SetUp();
    previousSink_ = Debug::SetSink([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info && line.find("physics") != std::string::npos)
        physicsWarnings.push_back(line);
    });
  }
  void TearDown() override {
    Debug::SetSink(previousSink_);
    GameSceneTest::TearDown();
  }

  // The first round, fought until the hero stands ready to draw.
  Hero* ReadyHero() {
    stage = MapLevel{};
    DataEnemySpawn_Ele e;
    e.idE = 0;
    DataSpawnEnemy round;
    round.spawnPointid = 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
    if (!SceneManager::LoadScene("GamePlay")) return nullptr;
    Frame();
    for (int i = 0; i < 60 * 12; ++i) {
      GameManager* gm = GameManager::instance;
      Hero* h = gm ? gm->currentHero.get() : nullptr;
      if (GameManager::is_gameStart && h && h->is_idle && h->canAttack && h->arrows[0]) return h;
      Frame();
    }
    return nullptr;
  }
  static void Face(Hero& h, float facing) {
    Vector3 s = h.transform()->localScale();
    h.transform()->SetLocalScale({facing * std::fabs(s.x), s.y, s.z});
  }
  static float Scale(const Hero& h) { return std::fabs(h.transform()->lossyScale().x); }
  // Template units from the string hand to the fingers on the nocking point.
  static float HandGap(const Hero& h) {
    Vector3 hand = h.rid2->transform()->TransformPoint({0, -StringArm::kForearm, 0});
    Vector3 fingers = h.pointArchery->transform()->TransformPoint(StringArm::kFingers);
    return (Vector2(hand) - Vector2(fingers)).magnitude() / Scale(h);
  }
  // Template units between the elbow as the upper arm has it and where the forearm is.
  static float ElbowGap(const Hero& h) {
    Vector3 elbow = h.rid1->transform()->TransformPoint({0, -StringArm::kUpperArm, 0});
    return (Vector2(elbow) - Vector2(h.rid2->transform()->position())).magnitude() / Scale(h);
  }
  static float Elbow(const Hero& h) {
    return Mathf::DeltaAngle(0, h.rid2->transform()->localRotation());
  }

  std::vector<std::string> physicsWarnings;

 private:
  Debug::Sink previousSink_;
};

TEST_F(StringArmInBattle, TheHandStaysOnTheStringThroughThousandsOfAims) {
  Hero* h = ReadyHero();
  ASSERT_NE(h, nullptr);
  Transform* upper = h->rid1->transform();
  Transform* fore = h->rid2->transform();
  // Each draw starts from the idle pose, then either drags slowly across pulls and angles or
  // jumps about as the bot's aim search does, and ends with the string let go.
  struct Draw {
    float force0, force1, angle0, angle1;
    bool jumps;
  };
  const Draw draws[] = {
      {0.35f, 2.1f, 40, 145, false}, {2.1f, 0.35f, 145, 40, false}, {0.35f, 0.35f, 40, 145, false},
      {2.1f, 2.1f, 145, 40, false},  {0.4f, 2.1f, 90, 90, true},    {0.35f, 1.2f, 40, 145, true},
      {1.0f, 0.5f, 60, 130, false},
  };
  int steps = 0;
  for (float facing : {1.f, -1.f}) {
    for (int round = 0; round < 4; ++round) {
      for (const Draw& d : draws) {
        SCOPED_TRACE(::testing::Message() << "facing " << facing << " round " << round
                                          << " draw from " << d.force0 << "," << d.angle0);
        Face(*h, facing);
        h->archeryDown();
        for (int f = 0; f < 48; ++f, ++steps) {
          h->currentHP = static_cast<float>(h->maxHP);
          float t = static_cast<float>(f) / 47;
          if (d.jumps) t = std::fmod(t * 7.31f + 0.37f * static_cast<float>(f % 5), 1.f);
          h->archeryUp(d.force0 + (d.force1 - d.force0) * t, d.angle0 + (d.angle1 - d.angle0) * t);
          Frame();
          ASSERT_TRUE(std::isfinite(upper->rotation()) && std::isfinite(fore->rotation()));
          ASSERT_LE(std::fabs(upper->localRotation()), 180.f) << "frame " << f;
          ASSERT_GE(fore->localRotation(), StringArm::kElbowMin) << "frame " << f;
          ASSERT_LE(fore->localRotation(), StringArm::kElbowMax) << "frame " << f;
          ASSERT_LT(HandGap(*h), 0.01f) << "frame " << f;
          ASSERT_LT(ElbowGap(*h), 0.01f) << "frame " << f;
        }
        h->idle();
        Frame(3);
        steps += 3;
      }
    }
  }
  EXPECT_GT(steps, 2500);
  EXPECT_TRUE(physicsWarnings.empty()) << physicsWarnings.front();
}

TEST_F(StringArmInBattle, ADeadHerosArmSwingsFromThePoseItDiedIn) {
  struct Case {
    float facing, force, angle;
  };
  for (Case c : {Case{1, 1.6f, 70}, Case{-1, 1.6f, 70}, Case{-1, 2.1f, 140}, Case{1, 0.4f, 45}}) {
    SCOPED_TRACE(::testing::Message()
                 << "facing " << c.facing << " pull " << c.force << " angle " << c.angle);
    Hero* h = ReadyHero();
    ASSERT_NE(h, nullptr);
    Face(*h, c.facing);
    h->archeryDown();
    for (int f = 0; f < 20; ++f) {
      h->archeryUp(c.force, c.angle);
      Frame();
    }
    Vector3 handBefore = h->rid2->transform()->TransformPoint({0, -StringArm::kForearm, 0});
    h->hit(100000, BodyParts::Body, nullptr);
    ASSERT_TRUE(h->is_die);
    Frame();
    // The hinges are made from the pose the arm was in: nothing snaps on the first step.
    Vector3 handAfter = h->rid2->transform()->TransformPoint({0, -StringArm::kForearm, 0});
    EXPECT_LT((Vector2(handAfter) - Vector2(handBefore)).magnitude() / Scale(*h), 0.25f);
    EXPECT_TRUE(h->hinge1->IsConnected());
    EXPECT_TRUE(h->hinge2->IsConnected());
    EXPECT_EQ(h->rid2->bodyType(), RigidbodyType2D::Dynamic);
    for (int f = 0; f < 150; ++f) {
      Frame();
      ASSERT_TRUE(std::isfinite(h->rid2->transform()->rotation()));
      // Hinges give a little as the body lands, never a bone's length.
      ASSERT_LT(ElbowGap(*h), 0.5f) << "frame " << f;
    }
    // A limb wedged against the ground may overbend for a moment; at rest it is in range.
    EXPECT_GE(Elbow(*h), StringArm::kElbowMin - 5);
    EXPECT_LE(Elbow(*h), StringArm::kElbowMax + 5);
  }
  EXPECT_TRUE(physicsWarnings.empty()) << physicsWarnings.front();
}

}  // namespace
