#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "profile/Item.hpp"

namespace engine {
class Sprite;
}

namespace AchievementNamespace {

/// What an achievement chain measures; the table's "type" column names it.
enum class AchievementType : int32_t {
  None = 0,
  Level = 1,        // stages cleared
  Superman = 2,     // best hero level, as shown
  Combative = 3,    // enemies killed
  GenerousMan = 4,  // gems spent
  Bloodthirsty = 5,
  FearOfDeath = 6,
  Immortal = 7,
  BowMastery = 8,      // best bow level, as shown
  BossHunter = 9,      // bosses killed
  StarCollector = 10,  // stars won on stages
  GoldDigger = 11,     // gold earned
  Loyal = 12,          // days on which the game ran
};

/// The type of a name in any letter case; none for a name that is not a type.
std::optional<AchievementType> ParseAchievementType(std::string_view name);
std::string ToString(AchievementType type);

/// One row of the achievement table, with what the screen derives from it.
struct AchievementCsv {
  int id = 0;
  std::string idString;  // key of the description
  std::string _name;     // title when the localized one is missing
  std::string localizeName;
  AchievementType type = AchievementType::None;
  int totalSteps = 0;
  int rewardValue = 0;
  Item reward;
  bool isIncremental = false;
  bool isCompareGreater = true;
  bool isLastOfType = false;
  std::string description;
  int oldStep = -1;
  bool wasChange = false;
  /// Line of the table it came from, for messages.
  int line = 0;

  std::string name() const;
  /// The measured value of its type now; remembers it and whether it moved.
  int CurrentStep();
  bool IsRewarded() const;
  bool IsCanReward();
  /// -1 claimable, 3 claimed, the remaining fraction for an incremental one, else 2.
  float processSort();
  /// Negative when this one is shown before `other`.
  int CompareTo(AchievementCsv& other);
};

struct AchievementIconData {
  AchievementType achievementType = AchievementType::None;
  std::shared_ptr<engine::Sprite> icon;
};

}  // namespace AchievementNamespace
