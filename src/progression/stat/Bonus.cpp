/*
 * Keeps a bonus's weak links to its attributes and hands timed removal to the attribute itself.
 */
#include "progression/stat/Bonus.hpp"

#include <algorithm>

#include "progression/stat/Attribute.hpp"

namespace Orvant::Stat {

void Bonus::StartTimer(Attribute& parent, float timer) {
  // Throws std::bad_weak_ptr if no shared_ptr owns this bonus.
  parent.DelayRemoveBonus(timer, shared_from_this());
}

void Bonus::AddParent(std::weak_ptr<Attribute> parent) {
  _parents.push_back(std::move(parent));
}

void Bonus::RemoveParent(const Attribute* parent) {
  // An expired entry locks to null, so it never matches a live parent.
  auto it = std::find_if(_parents.begin(), _parents.end(),
                         [parent](const auto& p) { return p.lock().get() == parent; });
  if (it != _parents.end()) _parents.erase(it);
}

}  // namespace Orvant::Stat
