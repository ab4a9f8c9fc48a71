/*
 * Ties the counter, achievement, quest and day-change managers to the resource registry, the
 * profile and the battle. Templates are registered and tables loaded; then the profile manager
 * gets its two callbacks, and once the profile is there the managers are started. During a battle
 * the Count functions pass events on as quest progress. Nothing is stored here: managers are
 * looked up through Instance() at the moment of use.
 */
#include "CountersSetup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "profile/GameNewManager.hpp"
#include "rewards/AchievementManager.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"
#include "rewards/TimedEvents.hpp"

namespace app {

using AchievementNamespace::AchievementManager;
using DailyQuestNamespace::QuestManager;
using DailyQuestNamespace::QuestType;

void RegisterAchievementScreen();

void RegisterCounterTemplates() {
  engine::Resources::Register("Managers/GameCounter",
                              [](engine::GameObject& go) { go.AddComponent<GameCounter>(); });
  engine::Resources::Register("Managers/AchievementManager", [](engine::GameObject& go) {
    go.AddComponent<AchievementManager>();
  });
  engine::Resources::Register("Managers/QuestManager",
                              [](engine::GameObject& go) { go.AddComponent<QuestManager>(); });
  engine::Resources::Register("Managers/ManagerFeatureMain", [](engine::GameObject& go) {
    go.AddComponent<ManagerFeatureMain>();
  });
  RegisterAchievementScreen();
}

std::string LoadCounterTables() {
  const auto root = GameDataLoader::FindDataRoot();
  AchievementManager* achievements = AchievementManager::Instance();
  QuestManager* quests = QuestManager::Instance();
  if (!achievements || !quests) return "the achievement managers could not be created";
  TableStatus status = achievements->LoadTable(root);
  // The quest table is read only after the achievement table succeeded, so the message returned is
  // that of the first fault.
  if (status.ok()) status = quests->LoadTable(root);
  return status.ok() ? std::string() : status.error->ToString();
}

void RepairAccount(DataAccount& account, const std::vector<std::string>& resetFields) {
  // With position 0, rfind can match only at the start, so this is a starts-with test: one reset
  // field at or below the path is enough.
  auto under = [&resetFields](std::string_view prefix) {
    for (const std::string& f : resetFields)
      if (f.rfind(prefix, 0) == 0) return true;
    return false;
  };
  // A half-read quest state would count for the wrong quest: the day's set starts over.
  if (under("questData.allQuestState")) account.questData.allQuestState.clear();
  // A kill entry without its enemy counts for nobody.
  if (under("achievementData.allTimeCounterData.killedEnemies"))
    std::erase_if(account.achievementData.allTimeCounterData.killedEnemies,
                  [](const KilledEnemyCounter& k) { return k.enemyId.empty(); });
}

void WireQuestStart() {
  GameNewManager* profile = GameNewManager::Instance();
  if (profile) profile->accountRepair = RepairAccount;
  if (profile)
    profile->questStart = [](bool createNewQuests) {
      // Looked up when the callback runs, not when it is wired, so no manager has to exist at
      // wiring time.
      QuestManager* quests = QuestManager::Instance();
      if (!quests) return;
      // New quests are made before Init, which runs in both cases and so starts on the final set.
      if (createNewQuests) quests->NewQuest();
      quests->Init();
    };
}

void StartCounters() {
  if (GameCounter* counter = GameCounter::Instance()) counter->Init();
  if (AchievementManager* achievements = AchievementManager::Instance())
    achievements->InitAllAchievement();
  if (QuestManager* quests = QuestManager::Instance()) quests->ListenToVideos();
  if (ManagerFeatureMain* days = ManagerFeatureMain::Instance()) days->StartWatching();
}

void CountKill(int enemyId) {
  if (GameCounter* counter = GameCounter::Instance()) counter->CountEnemyDie(enemyId);
  // A negative id has already gone to the lifetime counter above but gives no quest progress.
  if (enemyId < 0) return;
  // One kill moves two quest types: enemy 3 adds 1 to KillMonster for id 3 and 1 to
  // KillAnyMonster, which is passed 0 in place of an id.
  DailyQuestNamespace::AddQuestProgress(QuestType::KillMonster, 1, enemyId);
  DailyQuestNamespace::AddQuestProgress(QuestType::KillAnyMonster, 1, 0);
}

void CountStageWon() {
  DailyQuestNamespace::AddQuestProgress(QuestType::WinStage);
}

void CountBoosterUsed() {
  DailyQuestNamespace::AddQuestProgress(QuestType::UseBooster);
}

}  // namespace app
