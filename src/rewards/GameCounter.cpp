/*
 * Keeps the lifetime counters up to date from kills and from the resource store's callbacks. Init
 * hooks the store, whose callbacks lead to AddUsedResourceAmount and AddEarnedGold, while
 * CountEnemyDie sorts a kill into boss or monster and passes it on with its score. The counting
 * methods fetch the record through allTimeCounterData, which swaps in a scratch record during a
 * hero trial, and Save skips the write then.
 */
#include "rewards/GameCounter.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// The limit is tested before adding, since signed overflow is undefined in C++. With a three below
// the maximum and b = 10 the result is the maximum; a zero or negative b is simply added.
int64_t AddClamped(int64_t a, int64_t b) {
  if (b > 0 && a > kMax64 - b) return kMax64;
  return a + b;
}

}  // namespace

AllTimeCounterData& GameCounter::allTimeCounterData() {
  GameNewManager* profile = GameNewManager::Instance();
  if (!profile || !profile->dataAccount || profile->isTryingHero) {
    // The scratch record is reset on each call, so nothing adds up in it, and a reference from an
    // earlier call sees the reset too.
    trialRecord_ = AllTimeCounterData{};
    return trialRecord_;
  }
  return profile->dataAccount->achievementData.allTimeCounterData;
}

bool GameCounter::IsBoss(int enemyId) {
  const ObjectDataManager* data = ObjectDataManager::Instance();
  if (!data) return false;
  const auto& bosses = data->campaign().listBossCollection;
  return std::find(bosses.begin(), bosses.end(), enemyId) != bosses.end();
}

void GameCounter::CountEnemyDie(int enemyId) {
  GameNewManager* profile = GameNewManager::Instance();
  if (enemyId < 0 || (profile && profile->isTryingHero)) return;
  const bool boss = IsBoss(enemyId);
  const int score = boss ? kBossKillScore : kKillScore;
  // The level is tested first so that no text is formatted for a log that would drop it.
  if (engine::Debug::minLevel <= engine::LogLevel::Info) {
    char line[64];
    std::snprintf(line, sizeof line, "Killed %s %d score %d", boss ? "boss" : "enemy", enemyId,
                  score);
    engine::Debug::Log(line);
  }
  if (boss)
    AddKilledBoss(enemyId, 1, score);
  else
    AddKilledMonster(enemyId, 1, score);
}

void GameCounter::AddKilledMonster(int idMonster, int amount, int score) {
  allTimeCounterData().AddKilledEnemy(std::to_string(idMonster), amount);
  AddScores(score, 1);
  Save();
  PostEvent(this, EventID::UpdateAchievementProcess);
}

// Bosses share the monsters' table of kills by id; GetAllTimeKilledBossCount picks them out again
// by the boss list.
void GameCounter::AddKilledBoss(int bossId, int amount, int score) {
  AddKilledMonster(bossId, amount, score);
}

void GameCounter::AddScores(int score, int enemyCount) {
  AllTimeCounterData& c = allTimeCounterData();
  const int64_t add = static_cast<int64_t>(score) * enemyCount;
  const int64_t sum = AddClamped(c.score, add);
  // A sum that reaches the maximum is dropped and the old score stays, unlike gems and gold, which
  // stop at the maximum.
  if (sum == kMax64) return;
  c.score = sum;
}

void GameCounter::AddUsedResourceAmount(TypeResourcesValue resourceType, int amount) {
  if (resourceType == TypeResourcesValue::Gem) AddSpendGem(amount);
  PostEvent(this, EventID::UpdateAchievementProcess);
}

void GameCounter::AddSpendGem(int value) {
  AllTimeCounterData& c = allTimeCounterData();
  c.spenedSoul = AddClamped(c.spenedSoul, value);
  Save();
}

void GameCounter::AddEarnedGold(int value) {
  if (value <= 0) return;
  AllTimeCounterData& c = allTimeCounterData();
  c.goldEarned = AddClamped(c.goldEarned, value);
  Save();
  PostEvent(this, EventID::UpdateAchievementProcess);
}

void GameCounter::AddDayPlayed() {
  AllTimeCounterData& c = allTimeCounterData();
  if (c.daysPlayed < std::numeric_limits<int>::max()) ++c.daysPlayed;
  Save();
}

int GameCounter::GetAllTimeKilledMonstersCount() {
  return allTimeCounterData().GetAllKilledEnemies();
}

int GameCounter::GetAllTimeKilledBossCount() {
  const ObjectDataManager* data = ObjectDataManager::Instance();
  if (!data) return 0;
  const AllTimeCounterData& c = allTimeCounterData();
  // Summed in 64 bits and capped at the end, so many large counts cannot overflow the int result.
  int64_t sum = 0;
  for (int id : data->campaign().listBossCollection) sum += c.GetKilledEnemy(std::to_string(id));
  return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

void GameCounter::Init() {
  // The callbacks hold a Ref and test it, because the store may call them after this object is
  // gone.
  engine::Ref<GameCounter> self(this);
  if (ResourcesUtil* store = ResourcesUtil::Instance()) {
    store->onResourceSpent = [self](int id, int value) {
      if (self) self->AddUsedResourceAmount(static_cast<TypeResourcesValue>(id), value);
    };
    store->onResourceAdded = [self](TypeResources type, int id, int value) {
      if (self && type == TypeResources::Resources &&
          id == static_cast<int>(TypeResourcesValue::Gold))
        self->AddEarnedGold(value);
    };
  }
}

void GameCounter::Save() {
  GameNewManager* profile = GameNewManager::Instance();
  if (profile && !profile->isTryingHero) profile->SaveDataAccount();
}

void GameCounter::OnDestroy() {
  if (!ResourcesUtil::IsNull())
    if (ResourcesUtil* store = ResourcesUtil::Instance()) {
      // Both callbacks are released before the base class tears the singleton down.
      store->onResourceSpent = nullptr;
      store->onResourceAdded = nullptr;
    }
  SingletonMonoDontDestroy<GameCounter>::OnDestroy();
}
