#pragma once
#include <map>
#include <memory>
#include <span>

#include "engine/core/Object.hpp"
#include "progression/StatType.hpp"
#include "progression/stat/HeroStatFigures.hpp"
#include "progression/stat/StatController.hpp"

struct GameTables;
struct PropertyData;

namespace Orvant::Stat {

class ComboHit;
class ComboAttackHit;
class PhilosopherStone;
class TheLastBullet;
class PlayerHealth;
class PlayerPhysicalDamage;

/// The player's stat controller: builds the hero's attributes from its level record and
/// turns equipped accessories into bonuses, combo counters and special effects. Screens ask
/// it for a hero's figures (GetFigures); the battle reads its hero's figures through it.
class StatPlayerController : public StatController {
 public:
  explicit StatPlayerController(PlayerController& pController);
  ~StatPlayerController() override;

  engine::Ref<ComboHit> comboHit;
  engine::Ref<ComboAttackHit> comboAttackHit;
  std::shared_ptr<PhilosopherStone> philosopherStone;
  std::shared_ptr<TheLastBullet> theLastBullet;
  float bonusPercentOfBonusItem = 0;

  PlayerHealth* playerHealth() const;
  PlayerPhysicalDamage* playerDamage() const;

  /// Damage, defence and health from the hero's stat map (the player starts full), the
  /// combo components on the hero's object when it has one, the stone and the last bullet.
  void InitStats(BaseCharacterController& controller) override;
  /// Applies accessories given as flattened (id, level) pairs; an odd last element is
  /// ignored. A missing accessory or property, or a level beyond a property's per-level
  /// values, is a data error: it is logged, applying stops there and false is returned.
  bool LoadAccessory(std::span<const int> list);

  void OnPlayerAttackNormalEnemy();
  void OnPlayerBeAttacked() {}
  void Reset() override {}
  void Dead() override {}

  /// ALL, ENEMIES and PLAYER reach the player.
  static bool IsApplyToUnit(ApplyType type);
  /// -1 (every hero) or this controller's hero.
  bool IsApplyToHero(int heroId) const;

  /// The hero's stat map from its level record: Health = HpMax, PhysicalDamage = Attack,
  /// PhysicalDefense = 0 (level records carry no defence).
  static std::map<StatType, float> GetHeroStat(const GameTables& tables, int heroId, int level);

  /// The figures of this hero with what has been applied so far, and of the bow given.
  HeroStatFigures Figures(int bowId, int bowLevel) const;
  /// The figures of a hero at a stored level with a bow at its stored level, and optional
  /// accessories as (id, level) pairs; nothing is created in any scene.
  static HeroStatFigures GetFigures(const GameTables& tables, int heroId, int heroLevel, int bowId,
                                    int bowLevel, std::span<const int> accessories = {});
  /// A hero's figures (health, damage, defence as they are) with the bow given instead.
  static HeroStatFigures WithBow(const GameTables& tables, HeroStatFigures hero, int bowId,
                                 int bowLevel);

 private:
  void ApplyProperty(const PropertyData& property, float flat, float multiplier);

  PlayerController* _pController;
};

}  // namespace Orvant::Stat
