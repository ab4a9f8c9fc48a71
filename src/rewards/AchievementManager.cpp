/*
 * Turns the achievement table into the list a player sees and pays out claims. Parsing fills the
 * table, and the current list holds pointers into it, at most one per type, skipping claimed goals
 * except the last of a chain. Progress is measured afresh from the profile and the counters, while
 * claims are looked up in the account. The table must be loaded before a list is built, and a
 * claim rebuilds that list before telling listeners.
 */
#include "rewards/AchievementManager.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/RowReader.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "rewards/GameCounter.hpp"
#include "services/Localize.hpp"

namespace AchievementNamespace {

namespace {

// Read in both directions, by ParseAchievementType and ToString. A type without an entry here
// cannot be named in the table: its rows are refused.
const std::pair<AchievementType, const char*> kTypeNames[] = {
    {AchievementType::None, "None"},
    {AchievementType::Level, "Level"},
    {AchievementType::Superman, "Superman"},
    {AchievementType::Combative, "Combative"},
    {AchievementType::GenerousMan, "GenerousMan"},
    {AchievementType::Bloodthirsty, "Bloodthirsty"},
    {AchievementType::FearOfDeath, "FearOfDeath"},
    {AchievementType::Immortal, "Immortal"},
    {AchievementType::BowMastery, "BowMastery"},
    {AchievementType::BossHunter, "BossHunter"},
    {AchievementType::StarCollector, "StarCollector"},
    {AchievementType::GoldDigger, "GoldDigger"},
    {AchievementType::Loyal, "Loyal"},
};

// Saturates instead of wrapping, so a 64-bit total of 3000000000 becomes 2147483647 and not a
// negative number.
int ToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A negative count is taken as 0, so states of 3, -1 and 2 stars give 5.
int StarsWon(const DataCreatePlayer& p) {
  int64_t sum = 0;
  for (const MapDataLevel& map : p.listDataMap)
    for (const auto* list :
         {&map.listDataState, &map.listDataStateHard, &map.listDataStateExtems,
          &map.listDataStateNightMate, &map.listDataStateHell, &map.listDataEasy})
      for (const MapDataState& s : *list) sum += std::max(0, s.star);
  return ToInt(sum);
}

// The measured value of a type now; `incremental` only matters for the unmeasured ones.
int MeasuredStep(AchievementType type, bool incremental) {
  GameNewManager* profile = GameNewManager::Instance();
  GameCounter* counter = GameCounter::Instance();
  switch (type) {
    case AchievementType::Level:
      // Map and mission are packed into one number, so goals must be written the same way: map 3,
      // mission 4 gives 34.
      return profile ? profile->GetCurrentMap() * 10 + profile->GetCurrentMission() : 0;
    case AchievementType::Superman:
      return profile ? profile->GetMaxLevelAllCharater() + 1 : 1;
    case AchievementType::Combative:
      return counter ? counter->GetAllTimeKilledMonstersCount() : 0;
    case AchievementType::GenerousMan:
      // Read as 32 bits, as the table's goals are.
      return counter ? static_cast<int32_t>(counter->allTimeCounterData().spenedSoul) : 0;
    case AchievementType::BowMastery:
      return profile ? profile->GetMaxLevelAllBow() + 1 : 1;
    case AchievementType::BossHunter:
      return counter ? counter->GetAllTimeKilledBossCount() : 0;
    case AchievementType::StarCollector:
      return profile && profile->dataPlayerCreated ? StarsWon(*profile->dataPlayerCreated) : 0;
    case AchievementType::GoldDigger:
      return counter ? ToInt(counter->allTimeCounterData().goldEarned) : 0;
    case AchievementType::Loyal:
      return counter ? counter->allTimeCounterData().daysPlayed : 0;
    default:
      // An unmeasured type that is not incremental gives -1, which stays below any goal of 0 or
      // more and equals the initial oldStep, so a first reading does not raise wasChange.
      return incremental ? 0 : -1;
  }
}

std::optional<int> Parse16(RowReader& r, const std::string& column) {
  std::string text = r.Text(column);
  if (!r.ok()) return std::nullopt;
  std::optional<int> v = RowReader::ParseInt(text);
  if (!v || *v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max()) {
    r.Fail(column, RowReader::Quote(text) + " in column \"" + column +
                       "\" is not a whole number from -32768 to 32767");
    return std::nullopt;
  }
  return v;
}

}  // namespace

std::optional<AchievementType> ParseAchievementType(std::string_view name) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string want = lower(RowReader::Trim(name));
  for (const auto& [type, text] : kTypeNames)
    if (lower(text) == want) return type;
  return std::nullopt;
}

std::string ToString(AchievementType type) {
  for (const auto& [t, text] : kTypeNames)
    if (t == type) return text;
  return std::to_string(static_cast<int>(type));
}

// ---- one achievement ----

std::string AchievementCsv::name() const {
  std::string shown =
      localizeName.empty() ? std::string() : Localize::GetLocalizedString(localizeName);
  return shown.empty() ? _name : shown;
}

// wasChange is raised here but not lowered, so it stays set through later equal readings. Since
// oldStep starts at -1, a first reading of 0 already counts as a change.
int AchievementCsv::CurrentStep() {
  int step = MeasuredStep(type, isIncremental);
  if (step != oldStep) wasChange = true;
  oldStep = step;
  return step;
}

bool AchievementCsv::IsRewarded() const {
  GameNewManager* profile = GameNewManager::Instance();
  if (!profile || !profile->dataAccount) return false;
  const auto& claimed = profile->dataAccount->achievementData.achievementClaimed;
  return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

bool AchievementCsv::IsCanReward() {
  if (IsRewarded()) return false;
  const int step = CurrentStep();
  // The goal itself counts in both directions: with a goal of 50, a step of 50 passes either way,
  // but 51 only when greater is wanted.
  return isCompareGreater ? step >= totalSteps : totalSteps >= step;
}

// Lower values sort first. An incremental goal of 120 at step 30 gives 1 - 30/120 = 0.75, and at
// step 90 gives 0.25, so the nearer goal comes earlier. A goal of 0 skips the division and gets 2.
float AchievementCsv::processSort() {
  if (IsCanReward()) return -1;
  if (IsRewarded()) return 3;
  if (isIncremental && totalSteps != 0)
    return 1.f - static_cast<float>(CurrentStep()) / static_cast<float>(totalSteps);
  return 2;
}

int AchievementCsv::CompareTo(AchievementCsv& other) {
  const bool mine = IsRewarded(), theirs = other.IsRewarded();
  if (mine != theirs) return mine ? 1 : -1;
  const float a = processSort(), b = other.processSort();
  if (a < b) return -1;
  if (a > b) return 1;
  return static_cast<int>(type) - static_cast<int>(other.type);
}

// ---- the table ----

TableStatus AchievementManager::ParseTable(std::string_view text,
                                           std::vector<AchievementCsv>& out) {
  // Rows gather in a local list and reach the caller only once the whole table has passed, so a
  // failed load leaves the caller's rows as they were.
  std::vector<AchievementCsv> rows;
  std::map<int, int> seen;  // id -> line
  TableStatus status = RowReader::EachRequiredRow(text, [&](RowReader& r) {
    AchievementCsv a;
    a.line = r.row().line;
    a.id = r.Int("id");
    a.idString = r.Text("idString");
    const std::string typeName = r.Text("type");
    a._name = r.TextOr("name");
    a.localizeName = r.TextOr("localize");
    a.isIncremental = r.Bool("is_incremental");
    if (auto v = Parse16(r, "total_steps")) a.totalSteps = *v;
    if (auto v = Parse16(r, "reward_value")) a.rewardValue = *v;
    if (!r.ok()) return;
    if (RowReader::Trim(r.TextOr("reward")).empty()) {
      r.Fail("reward", "the achievement has no reward");
      return;
    }
    a.reward = r.ItemCell("reward");
    const std::string greater = r.TextOr("is_compare_greater");
    if (RowReader::Trim(greater).empty()) {
      a.isCompareGreater = true;
    } else if (auto b = RowReader::ParseBool(greater)) {
      a.isCompareGreater = *b;
    } else {
      r.Fail("is_compare_greater", RowReader::Quote(greater) + " is not true or false");
    }
    if (!r.ok()) return;
    if (auto t = ParseAchievementType(typeName)) {
      a.type = *t;
    } else {
      r.Fail("type", RowReader::Quote(typeName) + " is not an achievement type");
      return;
    }
    // A duplicate does not overwrite the first entry, so the message can name the line that used
    // the id first.
    if (auto [it, fresh] = seen.emplace(a.id, a.line); !fresh) {
      r.Fail("id", "achievement id " + std::to_string(a.id) + " is already used on line " +
                       std::to_string(it->second));
      return;
    }
    rows.push_back(std::move(a));
  });
  if (!status.ok()) return status;
  MarkLastOfType(rows);
  out = std::move(rows);
  return status;
}

// The last goal of a type is the one with the highest id, not the lowest place in the file: ids 4,
// 9, 6 mark 9. Old flags are reset on the way, so exactly one row per type present ends up marked.
void AchievementManager::MarkLastOfType(std::vector<AchievementCsv>& rows) {
  std::map<AchievementType, size_t> last;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].isLastOfType = false;
    auto it = last.find(rows[i].type);
    if (it == last.end() || rows[i].id > rows[it->second].id) last[rows[i].type] = i;
  }
  for (const auto& [type, index] : last) rows[index].isLastOfType = true;
}

TableStatus AchievementManager::LoadTable(const std::filesystem::path& dataDir) {
  std::string text;
  TableStatus status = CSVReader::LoadText(dataDir / kTableFile, text);
  if (status.ok()) status = ParseTable(text, table);
  if (!status.ok()) {
    status.error->file = kTableFile;
    return status;
  }
  // The old list points into rows that ParseTable has just replaced, so it must go. After a
  // failure the table is unchanged and the list stays valid.
  achievements.clear();
  return status;
}

// ---- the current list ----

void AchievementManager::InitAllAchievement() {
  achievements.clear();
  GetListAchievementCurrent(false);
}

// Walks the table in file order and takes the first open goal of each type. With goals 1, 2, 3 of
// one type and 1 claimed, 2 is listed; with all claimed, 3 stays on as the finished entry.
std::vector<AchievementCsv*>& AchievementManager::GetListAchievementCurrent(bool isRefresh) {
  if (!isRefresh && !achievements.empty()) return achievements;
  achievements.clear();
  std::set<AchievementType> taken;
  for (AchievementCsv& a : table) {
    if (a.IsRewarded() && !a.isLastOfType) continue;
    if (!taken.insert(a.type).second) continue;
    a.description = Localize::GetLocalizedString(a.idString);
    achievements.push_back(&a);
  }
  return achievements;
}

std::vector<AchievementCsv*> AchievementManager::SortedCurrent() {
  // Sorts a copy, so the shared list keeps table order. Comparing also measures, which may update
  // oldStep and wasChange on the rows.
  std::vector<AchievementCsv*> list = GetListAchievementCurrent(false);
  std::stable_sort(list.begin(), list.end(),
                   [](AchievementCsv* a, AchievementCsv* b) { return a->CompareTo(*b) < 0; });
  return list;
}

AchievementCsv* AchievementManager::Find(int id) {
  for (AchievementCsv& a : table)
    if (a.id == id) return &a;
  return nullptr;
}

bool AchievementManager::ClaimAchievement(int id) {
  bool paid = false;
  GameNewManager* profile = GameNewManager::Instance();
  if (profile && profile->dataAccount) {
    auto& claimed = profile->dataAccount->achievementData.achievementClaimed;
    AchievementCsv* entry = Find(id);
    if (entry && std::find(claimed.begin(), claimed.end(), id) == claimed.end()) {
      // Recorded before paying, so anything that runs during AddResource already sees the goal as
      // claimed.
      claimed.push_back(id);
      paid = true;
      if (ResourcesUtil* store = ResourcesUtil::Instance())
        store->AddResource(entry->reward, true);
      else
        profile->SaveDataAccount();
    }
  }
  // Done for refused claims too, and before the event, so listeners find the next goal of the
  // chain in place.
  GetListAchievementCurrent(true);
  PostEvent(this, EventID::UpdateAchievementProcess);
  return paid;
}

bool AchievementManager::IsCanRewardAny() {
  for (AchievementCsv* a : GetListAchievementCurrent(false))
    if (a->IsCanReward()) return true;
  return false;
}

// The first matching entry wins; a type without one gives null.
std::shared_ptr<engine::Sprite> AchievementManager::GetIcon(AchievementType type) const {
  for (const AchievementIconData& d : achievementIconSprList)
    if (d.achievementType == type) return d.icon;
  return nullptr;
}

}  // namespace AchievementNamespace
