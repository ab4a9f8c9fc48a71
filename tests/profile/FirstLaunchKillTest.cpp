// The real program killed at many points of its first launch: the store then holds no
// profile at all, or a whole one (account, first hero, choices) with the starting amounts,
// and the next launch keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "../engine/store/TempDir.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/GeneralGameData.hpp"
#include "profile/ProfileStore.hpp"

namespace {

using engine::PlayerPrefs;

CSVDataCreateplayer ShippedStart() {
  std::string text;
  GeneralGameData data;
  EXPECT_TRUE(CSVReader::LoadText(
                  std::string(STAIRSHOT_SOURCE_DIR) + "/assets/data/create_player.csv", text)
                  .ok());
  EXPECT_TRUE(data.LoadDataCreatePlayer(text).ok());
  return data.dataCreatePlayer;
}

pid_t StartGame(const std::filesystem::path& dataDir, int frames) {
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    std::string f = std::to_string(frames);
    execl(STAIRSHOT_BINARY, STAIRSHOT_BINARY, "--headless", "--frames", f.c_str(), "--data-dir",
          dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int64_t Amount(const DataCreatePlayer& p, TypeResourcesValue id) {
  for (const ItemResources& r : p.inventoryNew.resources)
    if (r.idItem == static_cast<int>(id)) return r.value;
  return -1;
}

// Either nothing of the profile, or all of it with the amounts a new player gets.
void ExpectNoneOrWhole(const CSVDataCreateplayer& start, bool* whole) {
  const bool profile = PlayerPrefs::HasKey(ProfileStore::kDataCreatePlayerKey);
  const bool account = PlayerPrefs::HasKey(ProfileStore::kDataAccountKey);
  const bool hero = PlayerPrefs::HasKey(ProfileStore::SlotKey(0));
  *whole = profile;
  if (!profile) {
    EXPECT_FALSE(account) << "an account without its profile";
    EXPECT_FALSE(hero) << "a hero record without its profile";
    return;
  }
  EXPECT_TRUE(account) << "a profile without its account";
  EXPECT_TRUE(hero) << "a profile without its first hero's record";
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1", -1), 0);
  ProfileStore::LoadReport report;
  DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer(&report);
  EXPECT_FALSE(report.corrupt);
  EXPECT_EQ(p.listPlayerCreated.size(), 1u);
  EXPECT_EQ(p.bowHeroCreateList.size(), 1u);
  EXPECT_EQ(Amount(p, TypeResourcesValue::Gold), start.gold);
  EXPECT_EQ(Amount(p, TypeResourcesValue::Gem), start.gem);
  EXPECT_EQ(Amount(p, TypeResourcesValue::Stamina), start.stamina);
  EXPECT_EQ(Amount(p, TypeResourcesValue::SpinTicket), start.spinTicket);
}

struct KillOutcome {
  bool whole = false;
  bool ok = false;
};

// Starts a first launch in a fresh folder, kills it after `delayUs` and checks the store.
KillOutcome KillFirstLaunchAfter(int delayUs, const CSVDataCreateplayer& start, bool relaunch) {
  SCOPED_TRACE("killed after " + std::to_string(delayUs) + " us");
  KillOutcome out;
  testing_store::TempDir dir;
  pid_t child = StartGame(dir.path(), 100000);
  if (child <= 0) return out;
  usleep(static_cast<useconds_t>(delayUs));
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return out;
  if (!PlayerPrefs::Open(dir.path())) return out;
  EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
  ExpectNoneOrWhole(start, &out.whole);
  PlayerPrefs::Close();
  if (out.whole && relaunch) {
    // The next launch finds what the killed one left and must not take anything away.
    pid_t next = StartGame(dir.path(), 5);
    EXPECT_EQ(waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
    bool whole = false;
    ExpectNoneOrWhole(start, &whole);
    EXPECT_TRUE(whole);
    PlayerPrefs::Close();
  }
  out.ok = !::testing::Test::HasFailure();
  return out;
}

TEST(FirstLaunchKill, AKilledFirstLaunchLeavesNoProfileOrAWholeOneWithTheStartingAmounts) {
  const CSVDataCreateplayer start = ShippedStart();
  ASSERT_GT(start.gold, 0);
  // Finds when the first profile lands, then kills densely around that moment, where the
  // records of a first launch are being written.
  int none = 0, whole = 400'000;
  // A busy machine may take longer to get there.
  while (!KillFirstLaunchAfter(whole, start, true).whole) {
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(whole, 8'000'000) << "no profile after 8 s";
    none = whole;
    whole *= 2;
  }
  while (whole - none > 2'000) {
    const int mid = (none + whole) / 2;
    KillOutcome o = KillFirstLaunchAfter(mid, start, false);
    ASSERT_TRUE(o.ok);
    (o.whole ? whole : none) = mid;
  }
  int relaunches = 0;
  for (int delayUs = whole - 6'000; delayUs <= whole + 6'000; delayUs += 300) {
    KillOutcome o = KillFirstLaunchAfter(std::max(delayUs, 0), start, relaunches < 3);
    ASSERT_TRUE(o.ok);
    if (o.whole) ++relaunches;
  }
}

}  // namespace
