#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "gamedata/TableError.hpp"
#include "profile/UserQuestData.hpp"
#include "progression/ItemRange.hpp"

namespace DailyQuestNamespace {

/// What a daily quest counts; the table's "typeEnum" column holds the number.
enum class QuestType : int32_t {
  None = 0,
  CompleteAll = 1,
  KillMonster = 2,  // kills of the quest's target enemy
  UpgardeItem = 3,
  WatchAds = 4,
  Craft = 5,
  UseSkip = 6,
  WinStage = 7,
  UseBooster = 8,
  Spin = 9,
  KillAnyMonster = 10,
};
constexpr int kLastQuestType = 10;

/// One quest of the catalogue.
struct QuestElement {
  int id = 0;
  QuestType type = QuestType::None;
  int required = 0;
  std::vector<ItemRange> rewards;
  int line = 0;

  /// The goal; for CompleteAll the other quests of the set.
  int Required(int stateCount) const;
};

/// The catalogue, in table order.
struct QuestData {
  std::vector<QuestElement> listQuest;
  /// The entry at position `id` when it has that id, else the first with it, else null.
  const QuestElement* GetQuestById(int id) const;
};

/// The daily quests: the catalogue, a fresh set for the day, progress and claims.
class QuestManager : public SingletonMonoDontDestroy<QuestManager> {
 public:
  static constexpr const char* kTypeName = "QuestManager";
  static constexpr const char* kTableFile = "daily_quests.csv";
  /// The target of a kill quest for a player who has killed nothing yet.
  static constexpr int kDefaultKillTarget = 2;

  QuestData questData;
  bool IsCanRewardDailyQuest = false;

  /// Reads the table text. An unknown type, a quest without reward, a duplicate id or an
  /// unreadable reward is a fault with its line; nothing of a faulty table is kept.
  static TableStatus ParseTable(std::string_view text, QuestData& out);
  TableStatus LoadTable(const std::filesystem::path& dataDir);

  /// A fresh set: one state per catalogue quest, progress 0; saved.
  void NewQuest();
  void Init();
  bool CheckCanClamQuest();
  /// Adds progress to every quest of that type and target; CompleteAll follows.
  void AddValueToQuest(QuestType type, int valueAdd, int target, bool saveData);
  /// Marks the quest claimed; pays nothing.
  void ClaimQuest(int id);
  /// Claims a complete, unclaimed quest and pays its rewards (amounts drawn from their
  /// ranges). False, paying nothing, when it is not complete or already claimed.
  bool ClaimAndReward(int id);
  /// Every rewarded video watched to the end counts for the video quests (once wired).
  void ListenToVideos();
  void OnDestroy() override;

  /// The account's quest record; null without a profile.
  UserQuestData* userQuests();
  bool IsComplete(const UserQuestState& state);
  int RequiredOf(const UserQuestState& state);
  /// The states in display order: unclaimed first (complete before incomplete), by id.
  std::vector<UserQuestState> SortedStates();

 private:
  int KillTarget() const;
  int videoListener_ = 0;
};

/// The one call other features make when something a quest counts happens.
void AddQuestProgress(QuestType type, int amount = 1, int target = 0);

}  // namespace DailyQuestNamespace
