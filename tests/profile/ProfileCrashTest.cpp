// A process killed in the middle of saving leaves a profile that loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProfileFixture.hpp"

namespace {

using engine::PlayerPrefs;

class ProfileCrashTest : public ProfileFixture {};

TEST_F(ProfileCrashTest, KillingTheGameWhileItSavesNeverLosesTheProfile) {
  Manager().StartUp();
  // A profile with some weight: progress on 8 maps.
  for (int m = 0; m < 8; ++m)
    for (int s = 0; s < 10; ++s)
      MapLevelManager::Instance()->data.DoneLevelStateGame(TypeLevelMap::Normal, m, s, 3, 65, 60,
                                                           9);
  // Stores all 80 stages before the first kill, so the star total checked at the end is known.
  Manager().SaveDataPlayerCreated();

  for (int delayMs : {1, 7, 23}) {
    SCOPED_TRACE(delayMs);
    PlayerPrefs::Close();  // the child gets a connection of its own
    int ready[2];
    // The child sends one byte after its first save. The parent blocks until then, so at least one
    // gold is stored before the kill.
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PlayerPrefs::Open(dir.path());
      // The loop has no end: the child must never return into the test runner it was forked from.
      for (int i = 0;; ++i) {
        Store().AddResource(TypeResources::Resources, 0, 1, true);  // hero, profile, account
        if (i == 0 && write(ready[1], "x", 1) != 1) _exit(2);
      }
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early instead
    // of waiting forever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // Different delays let the kill land at different points of the saving.
    usleep(delayMs * 1000);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
    // The child changed its own copy of memory, so the parent still holds the amount from before
    // the fork.
    const int64_t goldBefore = Store().GetResourceGold();
    Relaunch();
    Manager().StartUp();
    EXPECT_FALSE(Manager().corruptDataFound());
    EXPECT_TRUE(Manager().TakeNotices().empty());
    EXPECT_GT(Store().GetResourceGold(), goldBefore) << "the child's saves are there";
    EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
    ASSERT_EQ(Manager().dataPlayerCreated->listDataMap.size(), 8u);
    EXPECT_EQ(MapLevelManager::Instance()->data.GetMapStar(), 8 * 10 * 3);
  }
}

}  // namespace
