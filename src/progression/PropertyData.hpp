#pragma once
#include <string>
#include <vector>

#include "progression/StatType.hpp"

/// One stat effect of an accessory.
struct PropertyData {
  int id = 0;
  bool isNormal = false;  // true: a flat amount; false: a multiplier
  bool isNormalCustom = false;
  std::string name;
  std::string localize;
  float value = 0;        // base amount, used at every level when there is no per-level list
  float valueCustom = 0;  // extra parameter such as a time or a count
  std::vector<float> valuePerLevel;  // index = accessory level, cumulative
  Orvant::Stat::StatType statType = Orvant::Stat::StatType::None;
  Orvant::Stat::ApplyType applyToUnit = Orvant::Stat::ApplyType::None;
  Orvant::Stat::CustomPropertyType customPropertypeType = Orvant::Stat::CustomPropertyType::None;
  int applyToHero = -1;  // -1 = every hero
};
