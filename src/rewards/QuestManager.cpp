/*
 * Loads the quest table, tracks the player's progress on the current quests and pays out finished
 * ones. The table in questData says what a quest needs and gives, while the states in the player's
 * account hold value, target and claim; quest ids join the two. Progress enters through
 * AddQuestProgress and AddValueToQuest, and ClaimAndReward turns a finished state into items.
 * Changes to the states are followed by a fresh IsCanRewardDailyQuest and an UpdateQuestProcess
 * event. The table has to be loaded before NewQuest or Init, since both read it.
 */
#include <algorithm>
#include <map>

#include "engine/core/Random.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "gamedata/RowReader.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"
#include "services/AdsManager.hpp"

namespace DailyQuestNamespace {

// A CompleteAll quest ignores its table number and needs all the other quests in the player's
// list: with 6 states it needs 5, because it does not count itself.
int QuestElement::Required(int stateCount) const {
  return type == QuestType::CompleteAll ? stateCount - 1 : required;
}

// Tries the row whose index equals the id, then scans the list, so ids need not match row
// positions. The pointer leads into listQuest and goes stale when the table is replaced.
const QuestElement* QuestData::GetQuestById(int id) const {
  if (id >= 0 && id < static_cast<int>(listQuest.size()) && listQuest[id].id == id)
    return &listQuest[id];
  for (const QuestElement& q : listQuest)
    if (q.id == id) return &q;
  return nullptr;
}

TableStatus QuestManager::ParseTable(std::string_view text, QuestData& out) {
  QuestData data;
  // Quest id to the line that used it first, for the duplicate message.
  std::map<int, int> seen;
  TableStatus status = RowReader::EachRequiredRow(text, [&](RowReader& r) {
    QuestElement q;
    q.line = r.row().line;
    q.id = r.Int("id");
    const int type = r.Int("typeEnum");
    q.required = r.Int("required");
    // The range checks below must not judge values from cells that failed to parse.
    if (!r.ok()) return;
    if (q.id < -32768 || q.id > 32767) {
      r.Fail("id", "quest id " + std::to_string(q.id) + " is beyond 16 bits");
      return;
    }
    if (type <= 0 || type > kLastQuestType) {
      r.Fail("typeEnum", std::to_string(type) + " is not a quest type");
      return;
    }
    q.type = static_cast<QuestType>(type);
    // Columns may be blank in between, and one cell can hold several rewards parted by '~', so
    // "A~B" adds two. The break on a bad piece leaves just the inner loop; r.ok() in this
    // condition then ends the outer one.
    for (int k = 0; k < 50 && r.ok(); ++k) {
      const std::string column = "rewardRange_" + std::to_string(k);
      const std::string cell = r.TextOr(column);
      if (RowReader::Trim(cell).empty()) continue;
      for (std::string_view piece : RowReader::Split(cell, '~')) {
        std::optional<ItemRange> range = ItemRange::Parse(RowReader::Trim(piece));
        if (!range) {
          r.Fail(column, RowReader::Quote(piece) + " is not a reward (Type:id:min:max)");
          break;
        }
        q.rewards.push_back(*range);
      }
    }
    if (!r.ok()) return;
    if (q.rewards.empty()) {
      r.Fail("rewardRange_0", "quest " + std::to_string(q.id) + " has no reward");
      return;
    }
    // emplace does not overwrite an existing entry, so on a duplicate `it` still points at the
    // earlier row's line.
    if (auto [it, fresh] = seen.emplace(q.id, q.line); !fresh) {
      r.Fail("id", "quest id " + std::to_string(q.id) + " is already used on line " +
                       std::to_string(it->second));
      return;
    }
    data.listQuest.push_back(std::move(q));
  });
  // The parsed rows replace `out` only when the whole text passed; after a bad row the caller
  // keeps the quests it had.
  if (status.ok()) out = std::move(data);
  return status;
}

TableStatus QuestManager::LoadTable(const std::filesystem::path& dataDir) {
  std::string text;
  TableStatus status = CSVReader::LoadText(dataDir / kTableFile, text);
  if (status.ok()) status = ParseTable(text, questData);
  // ParseTable sees only text, so the file name joins the error here.
  if (!status.ok()) status.error->file = kTableFile;
  return status;
}

UserQuestData* QuestManager::userQuests() {
  GameNewManager* profile = GameNewManager::Instance();
  return profile && profile->dataAccount ? &profile->dataAccount->questData : nullptr;
}

// Walks the kill list from its end and takes the first id that is a number, not negative and not a
// boss. Without a counter or a fitting entry the default target is used.
int QuestManager::KillTarget() const {
  GameCounter* counter = GameCounter::Instance();
  if (!counter) return kDefaultKillTarget;
  const auto& kills = counter->allTimeCounterData().killedEnemies;
  for (auto it = kills.rbegin(); it != kills.rend(); ++it) {
    std::optional<int> id = RowReader::ParseInt(it->enemyId);
    if (id && *id >= 0 && !GameCounter::IsBoss(*id)) return *id;
  }
  return kDefaultKillTarget;
}

// Replaces the whole state list with one new state per table row, which drops old progress and
// claims. Kill quests get their enemy fixed here; other types get target 0, which AddValueToQuest
// later compares with the target it is given.
void QuestManager::NewQuest() {
  UserQuestData* quests = userQuests();
  if (!quests) return;
  std::vector<UserQuestState> fresh;
  for (const QuestElement& q : questData.listQuest) {
    UserQuestState s;
    s.id = q.id;
    s.target = q.type == QuestType::KillMonster ? KillTarget() : 0;
    fresh.push_back(s);
  }
  // Needs no null test: userQuests returned a pointer, which it does only when the profile exists.
  GameNewManager* profile = GameNewManager::Instance();
  quests->levelRewardQuest =
      profile->dataPlayerCreated ? profile->dataPlayerCreated->_bonusLevelUp : 0;
  quests->allQuestState = std::move(fresh);
  IsCanRewardDailyQuest = CheckCanClamQuest();
  profile->SaveDataPlayerCreated();
  PostEvent(this, EventID::UpdateQuestProcess);
}

// Derives the flag from the stored states. With an empty table IsComplete is false for any state,
// so the flag would be false too.
void QuestManager::Init() {
  IsCanRewardDailyQuest = CheckCanClamQuest();
}

// An id missing from the table yields 0, which a value of 0 would already meet; IsComplete
// therefore looks the quest up before it compares.
int QuestManager::RequiredOf(const UserQuestState& state) {
  const QuestElement* q = questData.GetQuestById(state.id);
  UserQuestData* quests = userQuests();
  const int count = quests ? static_cast<int>(quests->allQuestState.size()) : 0;
  return q ? q->Required(count) : 0;
}

bool QuestManager::IsComplete(const UserQuestState& state) {
  if (state.id < 0 || state.id >= static_cast<int>(questData.listQuest.size())) return false;
  if (!questData.GetQuestById(state.id)) return false;
  return state.value >= RequiredOf(state);
}

bool QuestManager::CheckCanClamQuest() {
  UserQuestData* quests = userQuests();
  if (!quests) return false;
  for (const UserQuestState& s : quests->allQuestState)
    if (IsComplete(s) && !s.wasClaim) return true;
  return false;
}

// Adds to the states whose quest type and target both match, so a kill of enemy 7 leaves a quest
// for enemy 9 alone. The CompleteAll value is not added up but counted anew afterwards.
void QuestManager::AddValueToQuest(QuestType type, int valueAdd, int target, bool saveData) {
  UserQuestData* quests = userQuests();
  if (!quests) return;
  UserQuestState* completeAll = nullptr;
  for (UserQuestState& s : quests->allQuestState) {
    const QuestElement* q = questData.GetQuestById(s.id);
    if (!q) continue;
    if (q->type == QuestType::CompleteAll) completeAll = &s;
    if (q->type == type && s.target == target) s.value += valueAdd;
  }
  // Runs after the loop above so that a quest finished by this very call is counted. With 6 states
  // and the fifth ordinary quest just done, the value becomes 5 and meets Required.
  if (completeAll) {
    int complete = 0;
    for (const UserQuestState& s : quests->allQuestState)
      if (&s != completeAll && IsComplete(s)) ++complete;
    completeAll->value = complete;
  }
  IsCanRewardDailyQuest = CheckCanClamQuest();
  PostEvent(this, EventID::UpdateQuestProcess);
  if (saveData)
    if (GameNewManager* profile = GameNewManager::Instance()) profile->SaveDataPlayerCreated();
}

// Marks the state without checking completion or paying anything; ClaimAndReward does both before
// it calls this.
void QuestManager::ClaimQuest(int id) {
  if (UserQuestData* quests = userQuests())
    for (UserQuestState& s : quests->allQuestState)
      if (s.id == id) {
        s.wasClaim = true;
        break;
      }
  IsCanRewardDailyQuest = CheckCanClamQuest();
  PostEvent(this, EventID::UpdateQuestProcess);
  if (GameNewManager* profile = GameNewManager::Instance()) profile->SaveDataPlayerCreated();
}

bool QuestManager::ClaimAndReward(int id) {
  UserQuestData* quests = userQuests();
  if (!quests) return false;
  auto it = std::find_if(quests->allQuestState.begin(), quests->allQuestState.end(),
                         [id](const UserQuestState& s) { return s.id == id; });
  // Refuses an unknown, already claimed or unfinished quest, so a second call for the same id pays
  // nothing. IsComplete also proves that the lookup below finds the quest.
  if (it == quests->allQuestState.end() || it->wasClaim || !IsComplete(*it)) return false;
  const QuestElement* q = questData.GetQuestById(id);
  std::vector<Item> items;
  for (const ItemRange& r : q->rewards)
    items.push_back(r.GetValueRange([](int lo, int hi) { return engine::Random::Range(lo, hi); }));
  // Marked first: the reward's save then writes the claim with it.
  it->wasClaim = true;
  if (ResourcesUtil* store = ResourcesUtil::Instance()) store->AddResource(items, true);
  // Sets the mark once more, and is needed for the refreshed flag, the event and the save.
  ClaimQuest(id);
  return true;
}

// Sorts a copy, leaving the account's order alone: finished but unclaimed first, then unfinished,
// then claimed, by id within a group. Completion is not compared among claimed quests.
std::vector<UserQuestState> QuestManager::SortedStates() {
  UserQuestData* quests = userQuests();
  if (!quests) return {};
  std::vector<UserQuestState> list = quests->allQuestState;
  std::stable_sort(list.begin(), list.end(),
                   [this](const UserQuestState& a, const UserQuestState& b) {
                     if (a.wasClaim != b.wasClaim) return !a.wasClaim;
                     if (!a.wasClaim) {
                       const bool ca = IsComplete(a), cb = IsComplete(b);
                       if (ca != cb) return ca;
                     }
                     return a.id < b.id;
                   });
  return list;
}

void QuestManager::ListenToVideos() {
  // A nonzero handle means already subscribed; a second listener would count one video twice.
  if (videoListener_) return;
  videoListener_ = AdsManager::RewardedAdCompleted().AddListener(
      [](const std::string&, const std::string&) { AddQuestProgress(QuestType::WatchAds); });
}

void QuestManager::OnDestroy() {
  if (videoListener_) AdsManager::RewardedAdCompleted().RemoveListener(videoListener_);
  videoListener_ = 0;
  SingletonMonoDontDestroy<QuestManager>::OnDestroy();
}

// The entry for game events: progress made while a hero is being tried is dropped, and the rest is
// saved at once.
void AddQuestProgress(QuestType type, int amount, int target) {
  GameNewManager* profile = GameNewManager::Instance();
  if (!profile || profile->isTryingHero) return;
  if (QuestManager* quests = QuestManager::Instance())
    quests->AddValueToQuest(type, amount, target, true);
}

}  // namespace DailyQuestNamespace
