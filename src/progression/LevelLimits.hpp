#pragma once

/// Level caps and milestone steps. Levels are stored from 0 and shown as stored + 1.
struct LevelLimits {
  static constexpr int MAX_HERO_LEVEL = 99;
  static constexpr int MAX_UPGRADE_BOW_LEVEL = 25;
  static constexpr int UPGRADE_GLORY_HERO_PER = 5;
  static constexpr int UPGRADE_GLORY_BOW_PER = 5;
  static constexpr int UPGRADE_EVOLUTION_HERO_PER = 10;
  static constexpr int MAX_ENEMY_LEVEL = 100;
  static constexpr int MAX_EQUIPMENT_LEVEL = 149;
  static constexpr int MAX_SKILL_LEVEL = 15;
};
