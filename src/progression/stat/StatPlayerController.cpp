/*
 * Builds a hero's damage, defence and health from its level record, lays accessory bonuses over
 * them and reads the result out as whole numbers. InitStats has to run first, since the later
 * steps dereference the attributes it makes. LoadAccessory then looks up id and level pairs in the
 * catalogue, and ApplyProperty sends each fitting property to an attribute, a health unit, a
 * combo, the stone or the last bullet. Figures reads the final values and WithBow adds the bow.
 * GetFigures does this for a temporary hero, or straight from the tables when there are no
 * accessories.
 */
#include "progression/stat/StatPlayerController.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/ComboAttackHit.hpp"
#include "progression/stat/ComboHit.hpp"
#include "progression/stat/HealthUnit.hpp"
#include "progression/stat/PhilosopherStone.hpp"
#include "progression/stat/PlayerController.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/PlayerPhysicalDamage.hpp"
#include "progression/stat/PlayerPhysicalDefense.hpp"
#include "progression/stat/StackBonusPlayerEnemy.hpp"
#include "progression/stat/TheLastBullet.hpp"

namespace Orvant::Stat {

namespace {

// Counts from the tables round to the nearest integer, halves to the even one.
int RoundCount(float value) {
  return static_cast<int>(std::nearbyint(value));
}

// A stat absent from the map reads as 0.
float StatOf(const std::map<StatType, float>& map, StatType type) {
  auto it = map.find(type);
  return it == map.end() ? 0.0f : it->second;
}

void ShowAccessory(const PlayerController& controller, const std::string& name) {
  engine::Transform* heart = controller.heart();
  // The picture needs both a body and a heart. Quitting is checked before Instance, so no manager
  // is asked for during shutdown.
  if (!controller.gameObject() || !heart || ObjectDataManager::IsQuitting()) return;
  ObjectDataManager* data = ObjectDataManager::Instance();
  engine::GameObject* visual = data ? data->GetAccessory(name) : nullptr;
  if (!visual) return;  // a missing template only costs the picture
  visual->transform()->SetParent(heart, false);
  visual->transform()->SetLocalPosition({0, 0, 0});
  visual->transform()->SetLocalRotation(0);
  visual->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace

StatPlayerController::StatPlayerController(PlayerController& pController)
    : _pController(&pController) {}

StatPlayerController::~StatPlayerController() {
  // The components belong to this controller, not to the object they sit on.
  if (ComboHit* c = comboHit.get()) engine::Destroy(c);
  if (ComboAttackHit* c = comboAttackHit.get()) engine::Destroy(c);
}

PlayerHealth* StatPlayerController::playerHealth() const {
  // Valid because InitStats stores a PlayerHealth; anything else put in the public `health` field
  // would break this cast.
  return static_cast<PlayerHealth*>(health.get());
}

PlayerPhysicalDamage* StatPlayerController::playerDamage() const {
  return static_cast<PlayerPhysicalDamage*>(physicalDamage.get());
}

std::map<StatType, float> StatPlayerController::GetHeroStat(const GameTables& tables, int heroId,
                                                            int level) {
  const DataLevel& record = tables.GetHeroDataLevel(heroId, level);
  // The level record supplies no defence here, so a hero's defence comes from accessories alone.
  return {{StatType::Health, record.HpMax},
          {StatType::PhysicalDamage, record.Attack},
          {StatType::PhysicalDefense, 0.0f}};
}

void StatPlayerController::InitStats(BaseCharacterController& controller) {
  StatController::InitStats(controller);
  const std::map<StatType, float> map =
      GetHeroStat(_pController->tables(), _pController->heroId(), _pController->heroLevel());
  physicalDamage = std::make_shared<PlayerPhysicalDamage>(_pController,
                                                          StatOf(map, StatType::PhysicalDamage), 0);
  physicalDefense = std::make_shared<PlayerPhysicalDefense>(
      _pController, StatOf(map, StatType::PhysicalDefense), 0);
  health = std::make_shared<PlayerHealth>(_pController, StatOf(map, StatType::Health), 0);
  // Without a body both combo references stay empty, and ApplyProperty then skips the combo
  // properties.
  if (engine::GameObject* body = _pController->gameObject()) {
    comboHit = body->AddComponent<ComboHit>();
    comboHit->SetController(_pController);
    comboAttackHit = body->AddComponent<ComboAttackHit>();
    comboAttackHit->SetController(_pController);
  }
  // Both exist from the start so that properties can fill them in any order, but they affect
  // damage only once ApplyProperty links them.
  philosopherStone = std::make_shared<PhilosopherStone>(_pController);
  theLastBullet = std::make_shared<TheLastBullet>();
}

bool StatPlayerController::IsApplyToUnit(ApplyType type) {
  return type == ApplyType::ALL || type == ApplyType::ENEMIES || type == ApplyType::PLAYER;
}

bool StatPlayerController::IsApplyToHero(int heroId) const {
  // -1 stands for every hero.
  return heroId == -1 || heroId == _pController->heroId();
}

// Reads `list` as id, level pairs: {4, 0, 7, 2} is accessory 4 at level 0 and accessory 7 at level
// 2. A failure stops at once and returns false, while bonuses applied up to then stay.
bool StatPlayerController::LoadAccessory(std::span<const int> list) {
  const AccessoriesData& catalogue = _pController->tables().accessoriesData;
  // Comparing i + 1 drops an unpaired last entry and copes with an empty list, where size() - 1
  // would wrap around.
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    const int id = list[i];
    const int level = list[i + 1];
    const AccessoryData* accessory = catalogue.FindAccessory(id);
    if (!accessory) {
      engine::Debug::LogError("accessory " + std::to_string(id) + " is not in the catalogue");
      return false;
    }
    ShowAccessory(*_pController, accessory->_name);
    for (int propertyId : accessory->listIdsPropertype) {
      const PropertyData* property = catalogue.FindProperty(propertyId);
      if (!property) {
        engine::Debug::LogError("accessory " + std::to_string(id) + ": property " +
                                std::to_string(propertyId) + " is not in the catalogue");
        return false;
      }
      // Filtered before the level is checked, so a property meant for another hero cannot fail the
      // load.
      if (!IsApplyToUnit(property->applyToUnit) || !IsApplyToHero(property->applyToHero)) continue;
      float value = property->value;
      // A per-level table replaces the plain value and is indexed from 0: with three entries,
      // levels 0 to 2 are valid and level 3 fails.
      if (!property->valuePerLevel.empty()) {
        if (level < 0 || level >= static_cast<int>(property->valuePerLevel.size())) {
          engine::Debug::LogError("accessory " + std::to_string(id) + " at level " +
                                  std::to_string(level) + ": property " +
                                  std::to_string(propertyId) + " has values for " +
                                  std::to_string(property->valuePerLevel.size()) + " levels");
          return false;
        }
        value = property->valuePerLevel[static_cast<size_t>(level)];
      }
      // The same value is either an addend or a fraction: on a base health of 100, a normal 25 and
      // a non-normal 0.25 both give 125.
      if (property->isNormal)
        ApplyProperty(*property, value, 0);
      else
        ApplyProperty(*property, 0, value);
    }
  }
  return true;
}

// LoadAccessory fills only one of `flat` and `multiplier` and passes 0 for the other, so a case
// that reads just one of them ignores the other kind of property.
void StatPlayerController::ApplyProperty(const PropertyData& property, float flat,
                                         float multiplier) {
  const float custom = property.valueCustom;
  PlayerHealth* hp = playerHealth();
  PlayerPhysicalDamage* damage = playerDamage();
  // Each call makes a new object, so no two attributes or units share a bonus.
  auto bonus = [&] { return std::make_shared<Bonus>(flat, multiplier); };
  auto unit = [&] {
    auto u = std::make_shared<HealthUnit>();
    u->AddBonus(bonus());
    return u;
  };
  switch (property.statType) {
    case StatType::Health:
      health->AddBonus(bonus());
      break;
    case StatType::PhysicalDamage:
      physicalDamage->AddBonus(bonus());
      break;
    case StatType::PhysicalDefense:
      physicalDefense->AddBonus(bonus());
      break;
    case StatType::AddHealthLoopTime:
      // `custom` is the interval in seconds. It is used only when the loop is first made; later
      // properties add their bonus and keep the first interval.
      hp->Set_AddHealthLoopTime(custom, bonus());
      break;
    case StatType::ComboHit:
      // Only the multiplier counts: a flat property sets the step to 0.
      if (ComboHit* c = comboHit.get()) {
        c->SetPercent(multiplier);
        damage->SetComboHit(c);
      }
      break;
    case StatType::ComboAttackHit:
      if (ComboAttackHit* c = comboAttackHit.get()) {
        c->SetPercent(multiplier);
        damage->SetComboAttackHit(c);
      }
      break;
    case StatType::PhilosopherStone:
      // The step is overwritten by each such property while the bonuses add up, since they all go
      // to the same stone.
      philosopherStone->SetPercentHpToDamage(custom);
      philosopherStone->AddBonus(bonus());
      damage->SetPhilosopherStone(philosopherStone);
      break;
    case StatType::RebornPhilosopherStone:
      // Sets up the rebirth only; the damage link is made by the PhilosopherStone case.
      philosopherStone->SetPercentRebornHp(multiplier);
      break;
    case StatType::TheLastBullet:
      theLastBullet->AddBonus(bonus());
      // The latest property decides this number, whereas the bonuses accumulate.
      theLastBullet->SetBulletGetDamage(RoundCount(custom));
      damage->SetDamageSuper(theLastBullet);
      break;
    case StatType::AddHealthAttack:
      // A new unit replaces the previous one, so two such properties do not add up: the last one
      // loaded counts. The next two cases work the same way.
      hp->SetValueWhenAttack(unit());
      break;
    case StatType::AddHealthBeAttacked:
      hp->SetValueWhenBeAttacked(unit());
      break;
    case StatType::AddHealthKilledEnemy:
      hp->SetValueWhenKillEnemy(unit());
      break;
    case StatType::PhysicalDamageStackPlayerEnemy:
      // `custom` is the maximum stack and the amounts are per stack: a flat 3 with a maximum of 5
      // gives nothing at first, 6 after two hits and 15 at most.
      physicalDamage->AddBonus(
          std::make_shared<StackBonusPlayerEnemy>(RoundCount(custom), flat, multiplier));
      break;
    case StatType::PhysicalDefenseStackPlayerEnemy:
      physicalDefense->AddBonus(
          std::make_shared<StackBonusPlayerEnemy>(RoundCount(custom), flat, multiplier));
      break;
    case StatType::HealthStackPlayerEnemy:
      // Each stack that raises max health also heals by the same amount, because
      // PlayerHealth::Calculate adds the difference.
      health->AddBonus(
          std::make_shared<StackBonusPlayerEnemy>(RoundCount(custom), flat, multiplier));
      break;
    // Other stat types change nothing, and the accessory still counts as loaded.
    default:
      break;
  }
}

void StatPlayerController::OnPlayerAttackNormalEnemy() {
  // A hero without a body has no combo to grow.
  if (ComboHit* c = comboHit.get()) c->AddCombo();
}

// Reads FinalValue and not GetFinal, which for damage would bring in the combo and could spend a
// due last bullet. The casts cut the fraction off: 119.9 shows as 119.
HeroStatFigures StatPlayerController::Figures(int bowId, int bowLevel) const {
  HeroStatFigures f;
  f.maxHp = static_cast<int>(health->FinalValue());
  f.damage = static_cast<int>(physicalDamage->FinalValue());
  f.defense = static_cast<int>(physicalDefense->FinalValue());
  return WithBow(_pController->tables(), f, bowId, bowLevel);
}

// Needs `damage` filled in already. The sum uses the truncated figure: damage 10.9 is 10 by now,
// and a bow of 5 makes 15.
HeroStatFigures StatPlayerController::WithBow(const GameTables& tables, HeroStatFigures f,
                                              int bowId, int bowLevel) {
  const BowDataLevel& bow = tables.GetBowDataLevel(bowId, bowLevel);
  f.bowDamage = bow.Damage;
  f.arrowDamage = f.damage + f.bowDamage;
  f.arrowNumber = bow.ArrowNumber;
  return f;
}

// The two paths have to agree: a change to the base values in GetHeroStat must be repeated in the
// shortcut below.
HeroStatFigures StatPlayerController::GetFigures(const GameTables& tables, int heroId,
                                                 int heroLevel, int bowId, int bowLevel,
                                                 std::span<const int> accessories) {
  if (accessories.empty()) {
    // Without a bonus each attribute is its base value ((base + 0) × (1 + 0) exactly), so
    // the level record gives them without building a controller and its attributes: the
    // battle's hero and the screens ask this often.
    const DataLevel& record = tables.GetHeroDataLevel(heroId, heroLevel);
    HeroStatFigures f;
    f.maxHp = static_cast<int>(record.HpMax);
    f.damage = static_cast<int>(record.Attack);
    // Matches the zero defence that GetHeroStat gives.
    f.defense = 0;
    return WithBow(tables, f, bowId, bowLevel);
  }
  // Built without body or heart, so it makes no combo components and shows no accessories; it is
  // gone when the call returns.
  PlayerController hero(tables, heroId, heroLevel);
  StatPlayerController* stats = hero.statPlayer();
  if (!accessories.empty()) stats->LoadAccessory(accessories);
  return stats->Figures(bowId, bowLevel);
}

}  // namespace Orvant::Stat
