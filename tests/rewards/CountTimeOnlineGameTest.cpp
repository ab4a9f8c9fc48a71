/*
 * Drives the once-a-second ticker in two ways: through simulated game time, to see when the
 * profile is saved, and through direct Tick calls, to see when registered actions run. Time scale
 * 0 stops the count without resetting it. Both tests work on the shared ticker instance,
 * initialised again by the helper.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RewardsFixture.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/Json.hpp"
#include "profile/ProfileStore.hpp"
#include "rewards/CountTimeOnlineGame.hpp"

namespace {

class CountTimeOnlineGameTest : public RewardsFixture {
 protected:
  CountTimeOnlineGame& Ticker() {
    CountTimeOnlineGame* t = CountTimeOnlineGame::Instance();
    EXPECT_NE(t, nullptr);
    t->Init();
    return *t;
  }
  // The gold the stored profile holds.
  int StoredGold() { return static_cast<int>(ProfileStore::LoadDataCreatePlayer()._gold); }
};

TEST_F(CountTimeOnlineGameTest, TheProfileIsSavedEveryTenSecondsOfGameTimeAndNotWhilePaused) {
  CountTimeOnlineGame& t = Ticker();
  Store().AddResource(TypeResources::Resources, 0, 77, false);  // not saved yet
  const int stored = StoredGold();
  Seconds(9.5);
  EXPECT_EQ(t.savesDone(), 0);
  EXPECT_EQ(StoredGold(), stored);
  Seconds(0.6);
  EXPECT_EQ(t.savesDone(), 1);
  EXPECT_EQ(StoredGold(), stored + 77);
  engine::Time::timeScale = 0;  // paused
  Seconds(30);
  EXPECT_EQ(t.savesDone(), 1);
  EXPECT_EQ(t.time, 10);
  engine::Time::timeScale = 1;
  // The count resumes from 10, so these seconds carry it past 20 and trigger the second save.
  Seconds(10.1);
  EXPECT_EQ(t.savesDone(), 2);
  EXPECT_EQ(Manager().dataAccount->dataOnlineGift.timeInGameFromLastReceive, 20);
}

TEST_F(CountTimeOnlineGameTest, PeriodsCountersAndFailingActions) {
  CountTimeOnlineGame& t = Ticker();
  int every = 0, third = 0, first = 0, up = 0, down = 100;
  t.RegisterListener(10, {-1, [&] { ++every; }});
  t.RegisterListener(11, {3, [&] { ++third; }});
  t.RegisterListener(11, {1, [&] { third += 100; }});  // the key is taken
  t.RegisterListener(12, {0, [&] { ++first; }});
  t.RegisterListener(13, {1, [] { throw std::runtime_error("broken"); }});
  t.allWantCountUpTime.push_back(&up);
  t.allWantCountDownTime.push_back(&down);
  // In six ticks, period -1 runs on each one and period 3 on ticks 3 and 6. The throwing action
  // must not stop the others.
  for (int i = 0; i < 6; ++i) t.Tick();
  EXPECT_EQ(every, 6);
  EXPECT_EQ(third, 2);
  EXPECT_EQ(first, 0);  // tick 0 never comes: the count starts at 1
  EXPECT_EQ(up, 6);
  EXPECT_EQ(down, 94);
  t.removeActionIds.push_back(10);
  t.Tick();
  EXPECT_EQ(every, 6);
  // The ticker holds the addresses of two local variables, so both lists are emptied before those
  // go out of scope.
  t.allWantCountUpTime.clear();
  t.allWantCountDownTime.clear();
}

}  // namespace
