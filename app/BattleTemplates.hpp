#pragma once
#include <string>

#include "ArcherFigure.hpp"
#include "EnemyLooks.hpp"

namespace engine {
class GameObject;
}

namespace app {

/// Physics of the arrow template. Tuned so that a full pull reaches an enemy 1.5 … 4 units
/// away on a nearly straight line and a half pull drops well short of it.
struct ArrowPhysics {
  static constexpr float kMass = 0.4f;
  static constexpr float kGravityScale = 1.0f;
  static constexpr float kTipRadius = 0.45f;  // template units, centred behind the tip
  static constexpr float kTipOffset = 2.1f;
};

/// Registers every battle template: "Hero/hero_N", "Hero/hero_N_hair_K",
/// "Battle/Platform", "Battle/Arrow", "Effects/…" and "UI/CountDown".
void RegisterBattleTemplates();

/// Heroes and headgear levels that have art.
inline constexpr int kHeroArtCount = 6;
inline constexpr int kHairLevels = 10;

/// The hero figure of a hero id.
FigureLook HeroFigureLook(int heroId);

/// Builds an enemy figure and, where the battle components are built in, adds the archer
/// class named `className` ("Enemy", "Majinbuu", "Cell", "Frieza1", "Janemba", "Taopaipai")
/// with its rig fields filled. Who the enemy is comes from the catalogue
/// (BuildCatalogueEnemy).
void BuildEnemyFigure(engine::GameObject& root, const EnemyLook& look,
                      const std::string& className);

/// Builds the arrow art and body (no logic component): sprite, tip, trails, fire, clips.
void BuildArrowArt(engine::GameObject& root);

/// Builds the platform pieces (base and five steps) under `root`; returns them in order.
std::vector<engine::SpriteRenderer*> BuildPlatformPieces(engine::GameObject& root);

/// Where step k's piece sits for a lowest step at x1 (platform units, before mirroring).
engine::Vector3 StepPosition(int k, float x1);

/// True when the battle components are compiled into this program.
bool BattleLogicBuiltIn();

}  // namespace app
