/*
 * Restarts the spin with a randomly drawn picture on enable; breaks apart and stops the animator
 * on disable.
 */
#include "battle/ShawController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"

void ShawController::onEnableObj() {
  ObstaclesBase::onEnableObj();
  if (animator) {
    animator->set_enabled(true);
    animator->Play("spin", 0);
  }
  // An empty list keeps the current sprite, since there is no index to draw.
  if (spr && !sprite_shaws.empty())
    spr->sprite = sprite_shaws[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(sprite_shaws.size())))];
}

void ShawController::onDisbleObj() {
  BreakApart();
  if (animator) animator->set_enabled(false);
}

void ShawController::playAudio() {
  playSound();
}
