/*
 * Holds the one shared context, built on first use.
 */
#include "battle/BattleContext.hpp"

BattleContext& BattleContext::Get() {
  static BattleContext context;
  return context;
}
