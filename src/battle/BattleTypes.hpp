#pragma once

/// Hit zones of a character.
enum class BodyParts { Body = 0, Head = 1, Foot = 2, other = 3 };

/// Physics layers of the battle. Zones of the hero and of enemies sit on their own layers
/// so an arrow never touches its own shooter's zones at release.
namespace BattleLayers {
inline constexpr int Default = 0;
inline constexpr int HeroZone = 8;
inline constexpr int EnemyZone = 9;
inline constexpr int HeroArrow = 10;
inline constexpr int EnemyArrow = 11;
inline constexpr int Platform = 12;
inline constexpr int Ragdoll = 13;
inline constexpr int Obstacle = 14;
inline constexpr int Coin = 15;
inline constexpr int Item = 16;
/// Sets the collision matrix between the battle layers once per run.
void Configure();
}  // namespace BattleLayers

/// Sorting layers used by battle art, back to front.
namespace BattleSorting {
inline constexpr const char* Background = "Background";
inline constexpr const char* Platforms = "Platforms";
inline constexpr const char* Characters = "Characters";
inline constexpr const char* Effects = "Effects";
}  // namespace BattleSorting

/// Tuning constants of aiming and boosters.
struct BattleTuning {
  static constexpr float MIN_FORCE_ARCHERY = 0.35f;
  static constexpr float MAX_FORCE_ARCHERY = 2.1f;
  static constexpr float MIN_ANGLE_ARCHERY = 40.f;
  static constexpr float MAX_ANGLE_ARCHERY = 145.f;
  static constexpr float FIRE_ARROW_DAMAGE_INCREASE = 1.2f;
  static constexpr float PERCENT_USE_HEALING_BOOSTER = 0.2f;
  static constexpr float TIME_PROTECT_DURATION = 10.f;
  static constexpr float SIZE_OF_CHARACTER = 0.14f;
  static constexpr float ARROW_FORCE = 700.f;  // × draw strength, applied over one fixed step
};
