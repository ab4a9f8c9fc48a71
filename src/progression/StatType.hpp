#pragma once
#include <optional>
#include <string_view>

namespace Orvant::Stat {

/// What a stat effect changes. Numbered from 0 in this order; tables name a type by name or
/// by number.
enum class StatType : int {
  None,
  Health,
  PhysicalDamage,
  MagicalDamage,
  AttackSpeed,
  MoveSpeed,
  PhysicalDefense,
  MagicalDefense,
  CritRate,
  CritDamage,
  CoolDown,
  MagicResistance,
  AddHealthLoopTime,
  ThornWhip,
  MaskOfSevenSins,
  CursedDoll,
  PlayerReduceTimeHealthLoop,
  MaskOfGreed,
  PandoraBox,
  AddHealthGold,
  AddGoldDrop,
  AddExpReceive,
  DongSonDrum,
  Katana,
  BlackAcid,
  Summoner,
  AncientCrown,
  DodgeAttack,
  Accuracy,
  DodgeAttackLoopTime,
  DoubleDash,
  ComboHit,
  ComboAttackHit,
  PhilosopherStone,
  RebornPhilosopherStone,
  RangerResistance,
  NotInfluentedWeather,
  BlockDamage,
  ImmunityDamage,
  HealthInvincialTime,
  CritRateStack,
  PhysicalDamageStackTime,
  PhysicalDamageStackCount,
  PhysicalDefenseStackTime,
  HolyGrail,
  GriffinFeather,
  TheLastBullet,
  AddDamageInvincialTime,
  CriticalRateStackCount,
  AddHealthAttack,
  AddHealthBeAttacked,
  AddHealthKilledEnemy,
  PhysicalResistance,
  CritResistance,
  Desolator,
  DropRateNoel,
  PhysicalDamageStackPlayerEnemy,
  PhysicalDefenseStackPlayerEnemy,
  HealthStackPlayerEnemy,
  OneTimeReduceDefensePlayerEnemy,
  OneTimeReduceAttackPlayerEnemy,
  ReduceHealthPlayerEnemy,
  ReduceAttackSpeedEnemyTime,
  ReduceMoveSpeedEnemyTime,
  EnvyTimeReduceAttackEnemy,
  EnvyTimeReduceDefenseEnemy,
  EnvyTimeReduceHealthEnemy,
  EnvyTimeAddAttackPlayer,
  EnvyTimeAddDefensePlayer,
  EnvyTimeAddHealthPlayer,
  LustTimeReduceDefenseEnemy,
  LustTimeAddAttackPlayer,
  ReduceAttackEnemyInit,
  ReduceDefenseEnemyInit,
  ReduceHealthEnemyInit,
  DropBonusItem,
  DropGold,
  SpikeArmor,
  LifeSteal,
  ExcaliburRate,
  ExcaliburHealthToDamage,
  BrickRate,
  BrickHealthToDamage,
  HealthToDamageLoop,
  Gungnir,
  AddDamageMagic,
  RateMultiMagicDamage,
  MultiMagicDamage,
  WalkSpeed,
};

/// Target of an accessory property.
enum class ApplyType : int { None = 0, ALL = 1, ENEMIES = 2, PLAYER = 3, BOSS = 4 };

/// Extra behaviour of a property; none exists yet.
enum class CustomPropertyType : int { None = 0 };

/// The enumeration name, or an empty view for a value outside the list.
std::string_view StatTypeName(StatType type);
/// A stat type by exact name or by number; none for anything else.
std::optional<StatType> ParseStatType(std::string_view text);
/// An apply target by exact name or by number; none for anything else.
std::optional<ApplyType> ParseApplyType(std::string_view text);

}  // namespace Orvant::Stat
