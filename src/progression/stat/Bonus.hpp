#pragma once
#include <memory>
#include <vector>

#include "progression/stat/Stat.hpp"

namespace Orvant::Stat {

class Attribute;

/// A flat amount and a multiplier added to attributes. One bonus may sit in several
/// attributes; it remembers them (weakly) so a change of the bonus can recalculate them.
/// Bonuses are owned by std::shared_ptr.
class Bonus : public Stat, public std::enable_shared_from_this<Bonus> {
 public:
  Bonus(float baseValue, float multiplier) : Stat(baseValue, multiplier) {}

  /// Removes this bonus from `parent` after `timer` seconds (see Attribute::DelayRemoveBonus).
  void StartTimer(Attribute& parent, float timer);
  void AddParent(std::weak_ptr<Attribute> parent);
  /// Takes out the first occurrence of `parent`.
  void RemoveParent(const Attribute* parent);
  /// The attributes it was added to, in order, duplicates included; gone ones read null.
  const std::vector<std::weak_ptr<Attribute>>& Parents() const { return _parents; }

 protected:
  std::vector<std::weak_ptr<Attribute>> _parents;
};

}  // namespace Orvant::Stat
