#pragma once
#include <functional>
#include <vector>

#include "foundation/EventID.hpp"
#include "progression/CharacterLevel.hpp"

/// A hero's level with experience: more than the requirement of the current level moves up.
class HeroLevel : public CharacterLevel {
 public:
  /// Experience needed at a level beyond the table.
  static constexpr float NO_REQUIREMENT = 2147483647.f;

  /// Levels 0 … MAX_HERO_LEVEL over a copy of the hero's records.
  HeroLevel(int heroId, std::vector<DataLevel> levels, int level = 0);

  int HeroId() const { return _heroId; }
  float ExpRequired() const { return _expRequired; }

  float ExpCurrent() const override { return _expCurrent; }
  void SetExpCurrent(float value) override { _expCurrent = value; }
  /// ⌊experience / requirement × 100⌋ / 100.
  float GetPercentExp() const override;
  /// Adds experience, then moves up while it is strictly above the requirement.
  void ModifyExp(long amount) override;
  /// Stores the experience, settles the levels and posts ChangeEXP.
  void SetCurrentExp(float value) override;

  /// Where HaveNewSkillPoints and ChangeEXP go (the event bus in the game).
  std::function<void(EventID, HeroLevel&)> postEvent;

 protected:
  void OnLevelSet() override;

 private:
  void Settle();
  void Post(EventID id);

  float _expCurrent = 0;
  float _expRequired = NO_REQUIREMENT;
  int _heroId = 0;
};
