/*
 * Checks how experience turns into hero levels and which notices go out on the way. A HeroLevel is
 * built from a hero id, a small table of requirements and sometimes a start level; experience or a
 * level is then written to it, and its state is compared. Where notices matter, a Recorder is
 * attached before the first write, since it hears only what is announced after that.
 */
#include <gtest/gtest.h>

#include "progression/HeroLevel.hpp"
#include "progression/LevelLimits.hpp"

namespace {

// The position in the list is the level, and its value is the experience needed to leave that
// level.
std::vector<DataLevel> Levels(std::initializer_list<float> nextExp) {
  std::vector<DataLevel> out;
  for (float e : nextExp) {
    out.emplace_back();
    out.back().NextExp = e;
  }
  return out;
}

// Keeps events and level changes in the order they arrive. The callbacks capture this recorder's
// address, so it must not be moved or destroyed while the HeroLevel can still announce something.
struct Recorder {
  std::vector<EventID> events;
  std::vector<LevelChangeEventArgs> changes;
  void Attach(HeroLevel& h) {
    h.postEvent = [this](EventID id, HeroLevel&) { events.push_back(id); };
    h.AddLevelChangeListener(
        [this](LevelBase&, const LevelChangeEventArgs& a) { changes.push_back(a); });
  }
};

TEST(HeroLevel, ExperienceAtTheRequirementStaysOnePastMovesUp) {
  struct Case {
    long add;
    // A level is gained only when experience exceeds the requirement, which is then subtracted.
    // Adding 351 leaves 251 after the first 100, and 251 is over 250, so it ends at level 2 with 1
    // left; 350 leaves exactly 250 and stays at level 1.
    int level;
    float left;
  } cases[] = {{100, 0, 100}, {101, 1, 1}, {99, 0, 99}, {351, 2, 1}, {350, 1, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.add);
    HeroLevel h(0, Levels({100, 250, 400}));
    Recorder rec;
    rec.Attach(h);
    h.ModifyExp(c.add);
    EXPECT_EQ(h.Lv(), c.level);
    EXPECT_FLOAT_EQ(h.ExpCurrent(), c.left);
    // One skill-point notice and one level change per level gained, in that order.
    EXPECT_EQ(rec.events.size(), static_cast<size_t>(c.level));
    ASSERT_EQ(rec.changes.size(), static_cast<size_t>(c.level));
    for (int i = 0; i < c.level; ++i) {
      EXPECT_EQ(rec.events[i], EventID::HaveNewSkillPoints);
      EXPECT_EQ(rec.changes[i].OldLevel, i);
      EXPECT_EQ(rec.changes[i].NewLevel, i + 1);
    }
  }
}

TEST(HeroLevel, RequirementFollowsTheLevelAndIsHugePastTheTable) {
  HeroLevel h(3, Levels({10, 20}));
  EXPECT_EQ(h.HeroId(), 3);
  EXPECT_FLOAT_EQ(h.ExpRequired(), 10);
  h.SetLevel(1);
  EXPECT_FLOAT_EQ(h.ExpRequired(), 20);
  // The table covers levels 0 and 1 only, so level 2 has no row, and even a million experience
  // cannot move it on.
  h.SetLevel(2);
  EXPECT_FLOAT_EQ(h.ExpRequired(), HeroLevel::NO_REQUIREMENT);
  h.ModifyExp(1000000);
  EXPECT_EQ(h.Lv(), 2);
}

TEST(HeroLevel, AtTheTopExperienceStopsBelowTheRequirement) {
  // One row more than the top level's number, so the top level has a real requirement of 50
  // instead of the huge one past the table. Of the 500 added, 50 pays for the last level and the
  // rest is cut to 49.
  std::vector<DataLevel> levels(LevelLimits::MAX_HERO_LEVEL + 1);
  for (auto& d : levels) d.NextExp = 50;
  HeroLevel h(0, levels, LevelLimits::MAX_HERO_LEVEL - 1);
  h.ModifyExp(500);
  EXPECT_EQ(h.Lv(), LevelLimits::MAX_HERO_LEVEL);
  EXPECT_FLOAT_EQ(h.ExpCurrent(), 49);
}

TEST(HeroLevel, SetCurrentExpSettlesThenPostsChangeExp) {
  HeroLevel h(0, Levels({100, 100}));
  Recorder rec;
  rec.Attach(h);
  h.SetCurrentExp(150);
  EXPECT_EQ(h.Lv(), 1);
  EXPECT_EQ(rec.events, (std::vector<EventID>{EventID::HaveNewSkillPoints, EventID::ChangeEXP}));
}

TEST(HeroLevel, PercentIsFlooredToHundredths) {
  HeroLevel h(0, Levels({300}));
  h.SetExpCurrent(200);
  // 200 / 300 is 0.666..., which rounding would turn into 0.67.
  EXPECT_FLOAT_EQ(h.GetPercentExp(), 0.66f);
}

TEST(LevelBase, WritesClampAndAnnounce) {
  HeroLevel h(0, Levels({1}));
  Recorder rec;
  rec.Attach(h);
  // Levels are held between -1 and the maximum of 99: 500 becomes 99 and -7 becomes -1. A clamped
  // write still announces the change, with the level reached rather than the one asked for.
  h.SetLevel(500);
  EXPECT_EQ(h.Lv(), LevelLimits::MAX_HERO_LEVEL);
  h.SetLevel(-7);
  EXPECT_EQ(h.Lv(), -1);
  h.IncreaseCurrentLevel();
  EXPECT_EQ(h.Lv(), 0);
  ASSERT_EQ(rec.changes.size(), 3u);
  EXPECT_EQ(rec.changes[0].OldLevel, 0);
  EXPECT_EQ(rec.changes[0].NewLevel, 99);
  EXPECT_EQ(rec.changes[2].OldLevel, -1);
  h.SetLevel(LevelLimits::MAX_HERO_LEVEL);
  h.IncreaseCurrentLevel();
  EXPECT_EQ(h.Lv(), LevelLimits::MAX_HERO_LEVEL);
  EXPECT_EQ(h.LevelNext(), LevelLimits::MAX_HERO_LEVEL);
}

TEST(LevelBase, RemovedListenerHearsNothing) {
  HeroLevel h(0, {});
  int heard = 0;
  // The returned id is the handle for removal; the second increase comes after it, so the count
  // stays at 1.
  const int id =
      h.AddLevelChangeListener([&](LevelBase&, const LevelChangeEventArgs&) { ++heard; });
  h.IncreaseCurrentLevel();
  h.RemoveLevelChangeListener(id);
  h.IncreaseCurrentLevel();
  EXPECT_EQ(heard, 1);
}

}  // namespace
