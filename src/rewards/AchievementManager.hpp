#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "gamedata/TableError.hpp"
#include "rewards/AchievementNamespace.hpp"

namespace AchievementNamespace {

/// The achievement catalogue (chains of goals per type), the list the player sees (one
/// entry per type) and claiming.
class AchievementManager : public SingletonMonoDontDestroy<AchievementManager> {
 public:
  static constexpr const char* kTypeName = "AchievementManager";
  static constexpr const char* kTableFile = "achievements.csv";

  /// Every row of the table, in file order.
  std::vector<AchievementCsv> table;
  /// The current list: one per type.
  std::vector<AchievementCsv*> achievements;
  std::vector<AchievementIconData> achievementIconSprList;

  /// Reads the table text. An unknown type, a missing reward, a duplicate id or a goal
  /// beyond 16 bits is a fault with its line; nothing of a faulty table is kept.
  static TableStatus ParseTable(std::string_view text, std::vector<AchievementCsv>& out);
  /// ParseTable over `dataDir`/achievements.csv; the fault names the file.
  TableStatus LoadTable(const std::filesystem::path& dataDir);

  /// Empties the current list and builds it again.
  void InitAllAchievement();
  /// The current list, rebuilt when asked or when it is empty.
  std::vector<AchievementCsv*>& GetListAchievementCurrent(bool isRefresh);
  /// The current list sorted for display (claimable first, claimed last).
  std::vector<AchievementCsv*> SortedCurrent();
  /// Claims once: the first claim stores the id and pays the reward; every claim then
  /// rebuilds the list and posts the progress event. False when nothing was paid.
  bool ClaimAchievement(int id);
  /// Whether some achievement of the current list can be claimed (the menu's badge).
  bool IsCanRewardAny();
  AchievementCsv* Find(int id);
  std::shared_ptr<engine::Sprite> GetIcon(AchievementType type) const;

 private:
  static void MarkLastOfType(std::vector<AchievementCsv>& rows);
};

}  // namespace AchievementNamespace
