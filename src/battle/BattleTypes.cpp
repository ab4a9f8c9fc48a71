#include "battle/BattleTypes.hpp"

#include "engine/physics/Physics2D.hpp"

namespace BattleLayers {

void Configure() {
  using engine::Physics2D;
  // Arrows meet only the zones of the other side, shields, obstacles and items.
  for (int l = 0; l < Physics2D::kLayerCount; ++l) {
    Physics2D::IgnoreLayerCollision(HeroArrow, l, true);
    Physics2D::IgnoreLayerCollision(EnemyArrow, l, true);
  }
  for (int l : {EnemyZone, Obstacle, Item, Default}) Physics2D::IgnoreLayerCollision(HeroArrow, l, false);
  for (int l : {HeroZone, Obstacle, Default}) Physics2D::IgnoreLayerCollision(EnemyArrow, l, false);
  // Zones never touch each other or the stairs; a falling ragdoll lands on the stairs.
  for (int a : {HeroZone, EnemyZone})
    for (int b : {HeroZone, EnemyZone, Platform, Ragdoll, Coin}) Physics2D::IgnoreLayerCollision(a, b, true);
  Physics2D::IgnoreLayerCollision(Ragdoll, Ragdoll, true);
  Physics2D::IgnoreLayerCollision(Ragdoll, Platform, false);
  Physics2D::IgnoreLayerCollision(Coin, Coin, true);
  Physics2D::IgnoreLayerCollision(Coin, Ragdoll, true);
}

}  // namespace BattleLayers
