#pragma once

/// Fixed layout and balance constants of the battle.
struct GameConfig {
  static constexpr float heightPlatform = 0.4f;
  static constexpr float witdhPlatform = 0.5f;
  static constexpr float x1Platform = 0.55f;
  static constexpr float x2Platform = 1.5f;
  // Reference hit-zone factors; the ones in play come from the hit-zone table.
  static constexpr float percentBody = 1.0f;
  static constexpr float percentHead = 2.0f;
  static constexpr float percentFoot = 0.7f;
  static constexpr float percentColor = 0.8f;
  static constexpr float percentOther = 0.5f;
  static constexpr float posYHeroTheFirst = -1.0f;
  static constexpr float distanceCameraWithHero = 1.0f;
  static constexpr float arrowForceMax = 4.5f;
};
