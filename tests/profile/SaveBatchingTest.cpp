// Saves inside the frame loop: one transaction per frame, and a kill after a frame keeps
// everything that frame and the ones before it saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProfileFixture.hpp"
#include "engine/core/Component.hpp"
#include "engine/store/FrameCommit.hpp"

namespace {

using engine::PlayerPrefs;

// Coins reaching the counter: each one adds its gold with a save, as a collected coin does.
class CoinShower : public engine::Component {
 public:
  int coinsPerFrame = 0;
  void Update() override {
    for (int i = 0; i < coinsPerFrame; ++i)
      ResourcesUtil::Instance()->AddResource(TypeResources::Resources,
                                             static_cast<int>(TypeResourcesValue::Gold), 1, true);
  }
};

class SaveBatchingTest : public ProfileFixture {
 protected:
  CoinShower* Shower() { return engine::GameObject::Create("Coins")->AddComponent<CoinShower>(); }
  static int64_t StoredGold() {
    DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer();
    return p.inventoryNew.resources.empty() ? -1 : p.inventoryNew.resources[0].value;
  }
};

TEST_F(SaveBatchingTest, AShowerOfEightCoinsIsOneTransaction) {
  Manager().StartUp();
  engine::FrameCommit commit;
  app.AddSubsystem(&commit);
  CoinShower* coins = Shower();
  Frames(2);  // the shower starts
  const int64_t gold = Store().GetResourceGold();
  const int64_t before = PlayerPrefs::transactions();
  coins->coinsPerFrame = 8;
  Frames(1);
  coins->coinsPerFrame = 0;
  EXPECT_EQ(PlayerPrefs::transactions(), before + 1);
  EXPECT_EQ(Store().GetResourceGold(), gold + 8);
  EXPECT_EQ(StoredGold(), gold + 8) << "on disk at the frame's end";
  Frames(3);
  EXPECT_EQ(PlayerPrefs::transactions(), before + 1);
  app.RemoveSubsystem(&commit);
}

TEST_F(SaveBatchingTest, AKillRightAfterAFrameKeepsTheGoldOfThatFrameAndTheOnesBefore) {
  Manager().StartUp();
  for (int framesBeforeKill : {1, 4, 9}) {
    SCOPED_TRACE(framesBeforeKill);
    PlayerPrefs::Close();  // the child gets a connection of its own
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      PlayerPrefs::Open(dir.path());
      engine::FrameCommit commit;
      app.AddSubsystem(&commit);
      Shower()->coinsPerFrame = 3;
      for (;;) {
        app.Frame(1.0 / 60);
        // The frame has ended: tell the gold it saved.
        int64_t gold = Store().GetResourceGold();
        if (write(report[1], &gold, sizeof gold) != sizeof gold) _exit(2);
      }
    }
    close(report[1]);
    int64_t reported = -1;
    for (int i = 0; i < framesBeforeKill; ++i)
      ASSERT_EQ(read(report[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(report[0]);
    EXPECT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
    EXPECT_GE(StoredGold(), reported);
    Relaunch();
    Manager().StartUp();
    EXPECT_FALSE(Manager().corruptDataFound());
    EXPECT_GE(Store().GetResourceGold(), reported);
  }
}

}  // namespace
