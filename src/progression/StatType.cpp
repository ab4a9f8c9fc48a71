/*
 * Turns the text of stat and target columns into enum values, and stat types back into names. Both
 * parsers go through one template that tries the names first and a number second, and each casts
 * the position it gets to its own enum. The name arrays therefore have to run in step with the
 * enums in the header. Nothing here changes after start-up: the arrays are constants and the
 * functions keep no state.
 */
#include "progression/StatType.hpp"

#include <array>

#include "gamedata/RowReader.hpp"

namespace Orvant::Stat {

namespace {

// The position in this array is the numeric value of the StatType, from None at 0 to WalkSpeed at
// 88. A new type needs its name at the same position here and the array size raised by one.
// Swapping two names would still compile, but text would then parse to the wrong effect. Too many
// names for the size fail to compile, while too few leave empty entries at the end, which an empty
// text would match.
constexpr std::array<std::string_view, 89> kStatNames = {"None",
                                                         "Health",
                                                         "PhysicalDamage",
                                                         "MagicalDamage",
                                                         "AttackSpeed",
                                                         "MoveSpeed",
                                                         "PhysicalDefense",
                                                         "MagicalDefense",
                                                         "CritRate",
                                                         "CritDamage",
                                                         "CoolDown",
                                                         "MagicResistance",
                                                         "AddHealthLoopTime",
                                                         "ThornWhip",
                                                         "MaskOfSevenSins",
                                                         "CursedDoll",
                                                         "PlayerReduceTimeHealthLoop",
                                                         "MaskOfGreed",
                                                         "PandoraBox",
                                                         "AddHealthGold",
                                                         "AddGoldDrop",
                                                         "AddExpReceive",
                                                         "DongSonDrum",
                                                         "Katana",
                                                         "BlackAcid",
                                                         "Summoner",
                                                         "AncientCrown",
                                                         "DodgeAttack",
                                                         "Accuracy",
                                                         "DodgeAttackLoopTime",
                                                         "DoubleDash",
                                                         "ComboHit",
                                                         "ComboAttackHit",
                                                         "PhilosopherStone",
                                                         "RebornPhilosopherStone",
                                                         "RangerResistance",
                                                         "NotInfluentedWeather",
                                                         "BlockDamage",
                                                         "ImmunityDamage",
                                                         "HealthInvincialTime",
                                                         "CritRateStack",
                                                         "PhysicalDamageStackTime",
                                                         "PhysicalDamageStackCount",
                                                         "PhysicalDefenseStackTime",
                                                         "HolyGrail",
                                                         "GriffinFeather",
                                                         "TheLastBullet",
                                                         "AddDamageInvincialTime",
                                                         "CriticalRateStackCount",
                                                         "AddHealthAttack",
                                                         "AddHealthBeAttacked",
                                                         "AddHealthKilledEnemy",
                                                         "PhysicalResistance",
                                                         "CritResistance",
                                                         "Desolator",
                                                         "DropRateNoel",
                                                         "PhysicalDamageStackPlayerEnemy",
                                                         "PhysicalDefenseStackPlayerEnemy",
                                                         "HealthStackPlayerEnemy",
                                                         "OneTimeReduceDefensePlayerEnemy",
                                                         "OneTimeReduceAttackPlayerEnemy",
                                                         "ReduceHealthPlayerEnemy",
                                                         "ReduceAttackSpeedEnemyTime",
                                                         "ReduceMoveSpeedEnemyTime",
                                                         "EnvyTimeReduceAttackEnemy",
                                                         "EnvyTimeReduceDefenseEnemy",
                                                         "EnvyTimeReduceHealthEnemy",
                                                         "EnvyTimeAddAttackPlayer",
                                                         "EnvyTimeAddDefensePlayer",
                                                         "EnvyTimeAddHealthPlayer",
                                                         "LustTimeReduceDefenseEnemy",
                                                         "LustTimeAddAttackPlayer",
                                                         "ReduceAttackEnemyInit",
                                                         "ReduceDefenseEnemyInit",
                                                         "ReduceHealthEnemyInit",
                                                         "DropBonusItem",
                                                         "DropGold",
                                                         "SpikeArmor",
                                                         "LifeSteal",
                                                         "ExcaliburRate",
                                                         "ExcaliburHealthToDamage",
                                                         "BrickRate",
                                                         "BrickHealthToDamage",
                                                         "HealthToDamageLoop",
                                                         "Gungnir",
                                                         "AddDamageMagic",
                                                         "RateMultiMagicDamage",
                                                         "MultiMagicDamage",
                                                         "WalkSpeed"};

// Follows ApplyType in the same way, so BOSS at position 4 is ApplyType::BOSS. The capitals
// matter, because names are compared letter for letter: "ALL" is found and "All" is not.
constexpr std::array<std::string_view, 5> kApplyNames = {"None", "ALL", "ENEMIES", "PLAYER",
                                                         "BOSS"};

// Gives the position of a name, or the number itself when the text is a number inside the list. N
// comes from the array passed in, so the same code checks against 89 stat names or 5 target names.
// It returns a plain int and leaves the cast to the caller, which knows the enum.
template <size_t N>
std::optional<int> ParseNameOrNumber(const std::array<std::string_view, N>& names,
                                     std::string_view text) {
  // Trimming comes before the comparison, since a name with a space left around it would equal no
  // entry. The view is only narrowed; no text is copied.
  text = RowReader::Trim(text);
  // A linear search is enough for lists this short. With "CritRate" it stops at i = 8, and a
  // longer name such as "CritRateStack" does not stop there, because the whole text must be equal.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  // Reached when no name fits. The range test keeps the later cast within the named values: for
  // stat types "8" gives 8, the same as "CritRate", while "89" and "-1" give no result. For
  // targets the highest number accepted is 4.
  if (auto n = RowReader::ParseInt(text); n && *n >= 0 && *n < static_cast<int>(N)) return n;
  // No result is kept apart from position 0, so a caller can tell unknown text from a cell that
  // says None.
  return std::nullopt;
}

}  // namespace

// The view points into the constant array, so it stays valid for the whole run and the caller has
// nothing to free.
std::string_view StatTypeName(StatType type) {
  const int i = static_cast<int>(type);
  // An enum variable can hold an int outside its named values, for instance after a cast from
  // stored data, so the index is checked at both ends before the array is read.
  if (i < 0 || i >= static_cast<int>(kStatNames.size())) return {};
  return kStatNames[i];
}

std::optional<StatType> ParseStatType(std::string_view text) {
  // The condition asks whether a position was found, not whether it is nonzero. "None" gives
  // position 0 and so returns StatType::None, not an empty result.
  if (auto i = ParseNameOrNumber(kStatNames, text)) return static_cast<StatType>(*i);
  return std::nullopt;
}

std::optional<ApplyType> ParseApplyType(std::string_view text) {
  // Searches the target names, so a number means something else here than for a stat: "3" is
  // PLAYER, while ParseStatType reads it as MagicalDamage.
  if (auto i = ParseNameOrNumber(kApplyNames, text)) return static_cast<ApplyType>(*i);
  return std::nullopt;
}

}  // namespace Orvant::Stat
