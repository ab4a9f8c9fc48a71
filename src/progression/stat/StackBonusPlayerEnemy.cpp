/*
 * Counts the player's hits on ordinary enemies through a bus listener that is removed with the
 * bonus, and passes each new stack on to the attributes holding it.
 */
#include "progression/stat/StackBonusPlayerEnemy.hpp"

#include "progression/stat/Attribute.hpp"

namespace Orvant::Stat {

StackBonusPlayerEnemy::StackBonusPlayerEnemy(int stack, float baseValue, float multiplier)
    : StackBonus(stack, baseValue, multiplier) {
  _enable = true;
  EventDispatcher* bus = EventDispatcher::Instance();
  // Remembered so that the destructor leaves the bus it joined and need not ask Instance for one.
  _bus = bus;
  _listener =
      bus->RegisterListener(EventID::PlayerAttackNormalEnemy,
                            [this](engine::Component*, const std::any&) { IncreaseStack(); });
}

StackBonusPlayerEnemy::~StackBonusPlayerEnemy() {
  if (EventDispatcher* bus = _bus.get())
    bus->RemoveListener(EventID::PlayerAttackNormalEnemy, _listener);
}

void StackBonusPlayerEnemy::IncreaseStack() {
  // With a maximum of 3, the fourth hit neither counts nor recalculates.
  if (_currentStack >= _maxStack) return;
  ++_currentStack;
  // By index: a recalculation may add this bonus somewhere else and grow the list.
  for (size_t i = 0; i < _parents.size(); ++i)
    if (std::shared_ptr<Attribute> live = _parents[i].lock()) live->Calculate();
}

}  // namespace Orvant::Stat
