#pragma once

/// Points the battle's effect hooks (damage numbers, headshots, coins, the healing glow,
/// the bonus item) at the pools and the scene's bonus item. The app and tests install it.
struct SceneryHooks {
  static void Install();
  static void Uninstall();
};
