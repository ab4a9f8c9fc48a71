#pragma once

namespace Orvant::Stat {

/// A base value and a multiplier; the common base of attributes and bonuses.
class Stat {
 public:
  Stat(float baseValue, float multiplier) : _baseValue(baseValue), _multiplier(multiplier) {}
  virtual ~Stat() = default;
  Stat(const Stat&) = delete;
  Stat& operator=(const Stat&) = delete;

  virtual float BaseValue() const { return _baseValue; }
  virtual void SetBaseValue(float value) { _baseValue = value; }
  virtual float Multiplier() const { return _multiplier; }
  virtual void SetMultiplier(float value) { _multiplier = value; }

 protected:
  float _baseValue;
  float _multiplier;
};

}  // namespace Orvant::Stat
