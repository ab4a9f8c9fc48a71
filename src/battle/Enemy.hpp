#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/Person.hpp"

#include "gamedata/DataEnemySpawn_Ele.hpp"
#include "gamedata/DataLevelConfig.hpp"
#include "gamedata/DataLevelEnemyElement.hpp"

/// An enemy archer of one round: runs onto its platform, waits, aims by its accuracy and
/// shoots; falls as a ragdoll and drops coins.
class Enemy : public Person {
 public:
  engine::Transform* coolDownPos = nullptr;  // where the attack countdown shows
  engine::Vector2 attackTimeRate{3, 5};
  bool addFireArrowSkill = false;
  bool isSpecial = false;
  bool isFlipToRight = false;
  int enemyLevel = 0;
  bool isArcheryUp = false;
  float angleMax = 35;
  float angleFire = 0;
  float angleCurrent = 0;
  const DataLevelConfig* dataLevelConfig = nullptr;
  engine::Ref<engine::GameObject> tempCoolDown;
  engine::GameObject* protect = nullptr;  // shield of the shield-raising kinds

  virtual const std::vector<DataLevelEnemyElement>& dataLevel() const;
  void OnSpawn() override;
  void hit(int dame, BodyParts bodyParts, Arrow* arrow) override;
  void ExecuteAttack() override;
  void idle() override;
  void die() override;

  void UpdateInfoSpawn(const std::string& enemyName, const DataEnemySpawn_Ele& entry);
  const DataLevelEnemyElement& GetEnemyDataStatAtLevel(int level) const;
  void SetupBow(int bowId, int bowLevel);
  void AutoSetPosition();
  void ReEnemyAttack();
  void DisableEnemy();
  void DestroyCoolDownEle();
  void setFireArrowEnemy();
  void playAnimBody(const std::string& nameAnim);
  void setValueTo(float from, float to, float time, float timeDelay);

  void Update() override;

 protected:
  engine::RoutineId attackRoutine_ = 0;
  struct AngleMove {
    float from = 0, to = 0, time = 1, delay = 0, elapsed = 0;
    bool active = false;
  };
  AngleMove angleMoves_[2];
  engine::RoutineId countdown_ = 0;
  static engine::Routine AttackRoutine(Enemy* self);
};

/// Three arrows on every draw.
class Majinbuu : public Enemy {
 public:
  void idle() override;
};
class Cell : public Enemy {
 public:
  void idle() override;
};
/// Every arrow on the string burns while it lives and a round runs.
class Frieza1 : public Enemy {
 public:
  void idle() override;
};
/// Raises its shield once when its health first drops below 150.
class Taopaipai : public Enemy {
 public:
  void OnSpawn() override;
  void hit(int dame, BodyParts bodyParts, Arrow* arrow) override;
  void die() override;

 protected:
  bool shieldUsed_ = false;
  engine::RoutineId hideShield_ = 0;
  void RaiseShieldOnce();
};
/// Three arrows on every draw and a one-time shield.
class Janemba : public Taopaipai {
 public:
  void idle() override;
};
