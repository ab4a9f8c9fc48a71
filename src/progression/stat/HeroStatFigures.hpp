#pragma once

namespace Orvant::Stat {

/// A hero's figures as screens show them and the duel uses them: whole numbers, truncated
/// from the attributes the way the duel truncates its level figures.
struct HeroStatFigures {
  int maxHp = 0;        // max health
  int damage = 0;       // the hero's own damage per arrow
  int defense = 0;      // physical defence
  int bowDamage = 0;    // added to every arrow by the bow
  int arrowDamage = 0;  // damage + bowDamage: what one arrow carries before its hit zone
  int arrowNumber = 0;  // arrows the bow brings into a stage
};

}  // namespace Orvant::Stat
