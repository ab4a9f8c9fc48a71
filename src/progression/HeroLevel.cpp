/*
 * Turns experience into hero levels. Both experience setters that post or level up end in Settle,
 * which spends experience one level at a time, while OnLevelSet refreshes the requirement whenever
 * SetLv runs.
 */
#include "progression/HeroLevel.hpp"

#include <cmath>

#include "progression/LevelLimits.hpp"

HeroLevel::HeroLevel(int heroId, std::vector<DataLevel> levels, int level)
    : CharacterLevel(std::move(levels)), _heroId(heroId) {
  _LevelMin = 0;
  _LevelMax = LevelLimits::MAX_HERO_LEVEL;
  // Runs after the limits are set, since SetLv clamps to _LevelMax and its OnLevelSet call fills
  // _expRequired.
  SetLv(level);
}

void HeroLevel::OnLevelSet() {
  const bool inTable = _level >= 0 && _level < static_cast<int>(_listDataLevel.size());
  _expRequired = inTable ? _listDataLevel[_level].NextExp : NO_REQUIREMENT;
}

float HeroLevel::GetPercentExp() const {
  if (_expRequired <= 0) return 1.f;
  // With 45 of 200 the ratio 0.225 becomes 22.5, is floored to 22 and returns 0.22.
  return std::floor(_expCurrent / _expRequired * 100.f) / 100.f;
}

void HeroLevel::Settle() {
  while (_expCurrent > _expRequired) {
    if (_level < _LevelMax) {
      // Subtract before SetLv, which replaces _expRequired. With requirements 100 then 120, 250
      // experience leaves 150 at the next level, then 30 at the one after.
      _expCurrent -= _expRequired;
      const int old = _level;
      SetLv(_level + 1);
      Post(EventID::HaveNewSkillPoints);
      Announce(_level, old);
    } else {
      // At the top level a surplus is cut to one below the requirement: 800 of 500 becomes 499.
      _expCurrent = _expRequired - 1;
      break;  // float precision may leave requirement - 1 == requirement
    }
  }
}

void HeroLevel::ModifyExp(long amount) {
  _expCurrent += static_cast<float>(amount);
  Settle();
}

void HeroLevel::SetCurrentExp(float value) {
  _expCurrent = value;
  Settle();
  Post(EventID::ChangeEXP);
}

void HeroLevel::Post(EventID id) {
  if (postEvent) postEvent(id, *this);
}
