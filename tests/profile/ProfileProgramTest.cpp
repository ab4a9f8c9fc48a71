// The real program creates the profile on its first run and loads it on the next.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "../engine/store/TempDir.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "profile/ProfileStore.hpp"

namespace {

using engine::PlayerPrefs;

// Runs the game through the shell with its output discarded and waits for it. Returns the exit
// code, or -1 if the process did not end normally, so a crash cannot pass for 0.
int RunGameIn(const std::filesystem::path& dataDir) {
  std::string cmd = std::string(STAIRSHOT_BINARY) + " --headless --frames 20 --data-dir " +
                    dataDir.string() + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProfileProgram, FirstRunCreatesOneProfileAndTheNextRunLoadsIt) {
  testing_store::TempDir dir;
  ASSERT_EQ(RunGameIn(dir.path()), 0);

  // The test and the game take turns with the store: it is opened only after a run has ended and
  // closed again before the next one starts.
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  DataCreatePlayer first = ProfileStore::LoadDataCreatePlayer();
  ASSERT_EQ(first.listPlayerCreated.size(), 1u);
  EXPECT_EQ(first.listPlayerCreated[0].idPlayer, 0);
  EXPECT_EQ(first.bowHeroCreateList.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1", -1), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("dataPlayerObscured0"));
  EXPECT_TRUE(PlayerPrefs::HasKey(ProfileStore::kDataAccountKey));
  // Progress the next run must find again.
  first.currentMission = 6;
  // Changes only the inventory entry and leaves _gold at its old value. The second run has to copy
  // 4321 across for the check on _gold below to pass.
  first.inventoryNew.resources[0].value = 4321;
  ASSERT_TRUE(ProfileStore::SaveUserData(first));
  PlayerPrefs::Close();

  ASSERT_EQ(RunGameIn(dir.path()), 0);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  DataCreatePlayer second = ProfileStore::LoadDataCreatePlayer();
  EXPECT_EQ(second.listPlayerCreated.size(), 1u);
  EXPECT_EQ(second.bowHeroCreateList.size(), 1u);
  EXPECT_EQ(second.currentMission, 6);
  EXPECT_EQ(second.inventoryNew.resources[0].value, 4321);
  EXPECT_EQ(second._gold, 4321) << "written back by the second run's start-up save";
  // This key would exist if the second run had failed to parse the profile and put it aside.
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(ProfileStore::kDataCreatePlayerKey) + ".corrupt"));
  PlayerPrefs::Close();
}

}  // namespace
