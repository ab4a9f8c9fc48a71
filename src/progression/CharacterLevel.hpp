#pragma once
#include <vector>

#include "progression/DataLevel.hpp"
#include "progression/LevelBase.hpp"

/// A character's level over its level records; the experience rule is in the subclasses.
class CharacterLevel : public LevelBase {
 public:
  CharacterLevel() = default;
  explicit CharacterLevel(std::vector<DataLevel> levels) : _listDataLevel(std::move(levels)) {}

  virtual float ExpCurrent() const { return 0; }
  virtual void SetExpCurrent(float /*value*/) {}
  virtual float GetPercentExp() const { return 0; }
  virtual void ModifyExp(long /*amount*/) {}
  virtual void SetCurrentExp(float /*value*/) {}
  virtual void OnChangeExp() {}

  const std::vector<DataLevel>& ListDataLevel() const { return _listDataLevel; }

 protected:
  std::vector<DataLevel> _listDataLevel;
};
