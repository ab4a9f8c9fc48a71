// The counters through the real program: what an autoplayed campaign leaves in the save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "profile/DataAccount.hpp"
#include "profile/ProfileStore.hpp"

namespace fs = std::filesystem;

namespace {

TEST(CountersProgram, AnAutoplayedCampaignSavesEveryKillOfItsLogAndTheirScore) {
  fs::path dir = fs::temp_directory_path() / ("stairshot-counters-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = std::string(STAIRSHOT_BINARY) +
                    " --headless --autoplay --seed 3 --stages 3 --size 180x320 --data-dir " +
                    dir.string() + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

  std::map<std::string, int> logged;
  long long loggedScore = 0;
  std::ifstream log(dir / "stairshot.log");
  std::string line;
  const std::regex kill(R"(Killed (enemy|boss) (\d+) score (\d+))");
  while (std::getline(log, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, kill)) continue;
    ++logged[m[2]];
    loggedScore += std::stoll(m[3]);
  }
  ASSERT_FALSE(logged.empty()) << "the battle log names no kill";

  ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
  DataAccount account = ProfileStore::LoadDataAccount();
  engine::PlayerPrefs::Close();
  const AllTimeCounterData& c = account.achievementData.allTimeCounterData;
  std::map<std::string, int> saved;
  for (const KilledEnemyCounter& k : c.killedEnemies) saved[k.enemyId] += k.number;
  EXPECT_EQ(saved, logged);
  EXPECT_GT(c.score, 0);
  EXPECT_EQ(c.score, loggedScore);
  // Three stages of three rounds: one enemy falls per round.
  EXPECT_EQ(c.GetAllKilledEnemies(), 9);
  // The same battles move the day's quests: every kill, and the three stages won.
  std::map<int, UserQuestState> quests;
  for (const UserQuestState& q : account.questData.allQuestState) quests[q.id] = q;
  ASSERT_GE(quests.size(), 3u);
  EXPECT_EQ(quests[0].value, saved[std::to_string(quests[0].target)]);  // kills of its target
  EXPECT_EQ(quests[1].value, 9);                                        // any kill
  EXPECT_EQ(quests[2].value, 3);                                        // stages won
  EXPECT_EQ(c.daysPlayed, 1);
  fs::remove_all(dir);
}

}  // namespace
