#pragma once
#include <functional>

#include "progression/stat/Bonus.hpp"

namespace Orvant::Stat {

/// A bonus whose amounts are per stack: it contributes its flat part and multiplier times its
/// current stack, so nothing until it has grown.
class StackBonus : public Bonus {
 public:
  StackBonus(int stack, float baseValue, float multiplier)
      : Bonus(baseValue, multiplier), _maxStack(stack) {}

  float BaseValue() const override { return _baseValue * static_cast<float>(_currentStack); }
  float Multiplier() const override { return _multiplier * static_cast<float>(_currentStack); }

  void SetEnable(bool on) { _enable = on; }
  int CurrentStack() const { return _currentStack; }
  int MaxStack() const { return _maxStack; }

  /// Tells OnIncreaseStack; the count itself grows only in the kinds that say so.
  virtual void IncreaseStack();
  /// Keeps the count: stacks only ever grow.
  virtual void ResetStack() {}

  std::function<void()> OnIncreaseStack;

 protected:
  bool _enable = false;
  int _maxStack;
  int _currentStack = 0;
};

}  // namespace Orvant::Stat
