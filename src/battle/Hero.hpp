#pragma once
#include <functional>
#include <string>

#include "battle/Person.hpp"

/// The player's archer: arrows for the whole battle, the four boosters, and the climb.
class Hero : public Person {
 public:
  int arrowNumber = 0;
  int heroId = 0;
  int heroLevel = 0;
  int evolutionLevel = 0;

  // Rig, set by the template.
  engine::Transform* headPosSpawn = nullptr;
  engine::Transform* headPos = nullptr;
  engine::Transform* bodyPos = nullptr;  // what enemies aim at
  engine::Transform* footPos = nullptr;
  engine::GameObject* protect = nullptr;  // shield bubble, collider tagged "Protect"
  engine::HingeJoint2D* hinge1 = nullptr;
  engine::HingeJoint2D* hinge2 = nullptr;
  std::shared_ptr<engine::AudioClip> audio_start;
  engine::GameObject* effectContinue = nullptr;
  engine::GameObject* eff_light = nullptr;
  engine::GameObject* eff_aura = nullptr;
  engine::GameObject* hairObjSave = nullptr;
  std::string hairPath;  // the template hairObjSave was made from

  bool isRespawn = false;
  bool isUseShield = false;
  bool isUseIncreasePowerBooster = false;

  Hero() { isHero = true; }

  void OnSpawn() override;
  void ExecuteAttack() override;
  void idle() override;
  void die() override;
  void archeryDown() override;

  /// String arm on (the hand follows the string while the bow is drawn) or off (the body's
  /// clips pose it).
  void setHandRight(bool isActive);
  void LateUpdate() override;
  void requestDataHero();
  void requestSpriteHero();
  void SetUpBow();
  /// Puts on a hidden figure, ahead of its battle, the hair and bow it will fight with.
  void DressAhead(int hero, int evolution, int bow);
  void UpdateArrowNumber(int value);
  void moveNextPlatform();
  void moveDone();
  void onDisableActionHero();
  bool IsFullHP() const { return currentHP >= static_cast<float>(maxHP); }
  void ProcessIncreasePower(bool isActive);
  void ProcessUseThreeArrow();
  void ProcessHealing();
  void ProcessEnableShield();
  void StopShieldEffect();
  void onShowEffContinue(std::function<void()> CallBack);
  void ResetScale();
  /// One hop up a step after `timeDelay`: "Jump2", or "Jump3" and a longer hop for the last.
  void delayAnim(float timeDelay, bool lastStep);

 private:
  void PoseStringArm();
  /// The arm's two bodies and hinges in the simulation (a dead archer's limp arm) or not.
  void SetArmSwinging(bool on);

  bool handOnString_ = false;
  engine::RoutineId shieldRoutine_ = 0;
  int climbId_ = 0;  // the climb whose arrival is still due
};
