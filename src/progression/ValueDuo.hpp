#pragma once

/// Two whole numbers, e.g. a base amount and its growth per step.
struct ValueDuo {
  int firstValue = 0;
  int secondValue = 0;
  bool operator==(const ValueDuo&) const = default;
};
