#pragma once
#include "progression/StatType.hpp"

namespace Orvant::Stat {

/// Payload of a stat change: which stat and its new value.
class StatChangeEventArgs {
 public:
  StatChangeEventArgs(StatType type, float value) : _type(type), _value(value) {}
  StatType Type() const { return _type; }
  float Value() const { return _value; }

 private:
  StatType _type;
  float _value;
};

}  // namespace Orvant::Stat
