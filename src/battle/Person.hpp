#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTypes.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "foundation/E_Component.hpp"
#include "progression/BowDataLevel.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class HingeJoint2D;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Arrow;
class ObjBase;
class Platform;

/// What hero and enemy archers share: health, the drawing pose, shots, hits and the ragdoll.
/// The battle figure template fills the rig fields.
class Person : public E_Component {
 public:
  // Identity and figures.
  bool isHero = false;
  int id = 0;
  std::string personName;
  int damage = 0;
  BowDataLevel bowDataLevel;
  int bowId = 0;
  float currentHP = 0;
  int maxHP = 0;
  float force = 0;
  float rateHit = 0;

  // The string: one arrow, or three for a three-arrow shot.
  int numArrow = 1;
  std::vector<engine::Ref<Arrow>> arrows{engine::Ref<Arrow>()};
  std::vector<engine::Vector3> arrowsRotation{{0, 0, 0}};
  std::array<engine::Vector3, 3> points_idle{
      {{-0.35f, 1.35f, 0}, {-0.35f, 0, 0}, {-0.35f, -1.35f, 0}}};
  std::array<engine::Vector3, 3> points{};

  // Rig, set by the template.
  ObjBase* handLeft_rotate = nullptr;  // bow arm; its world z rotation is the aim angle
  ObjBase* leftHand = nullptr;
  ObjBase* arrowParrent = nullptr;  // arrow holder, carries a Rigidbody2D
  engine::LineRenderer* lineArchery = nullptr;
  engine::GameObject* pointArchery = nullptr;
  engine::GameObject* pointHandLeft = nullptr;
  engine::Animator* body_animator = nullptr;
  engine::Rigidbody2D* rigBody = nullptr;
  std::vector<engine::HingeJoint2D*> hinges;
  std::vector<engine::Rigidbody2D*> rigids;
  engine::Rigidbody2D* rid1 = nullptr;
  engine::Rigidbody2D* rid2 = nullptr;
  std::vector<engine::Animator*> anim_add;
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> hit_1, hit_2, audio_die;
  engine::GameObject* fireEffectBody = nullptr;
  engine::SpriteRenderer* bowRenderer = nullptr;  // the bow picture on the bow arm
  engine::Transform* bodyObject = nullptr;        // root of the posed body (the animator's)

  // Where things are.
  engine::Ref<Platform> platformIdle;
  engine::Ref<Platform> platformSetCollider;

  // State.
  bool canAttack = true;
  bool canMove = true;
  bool is_die = false;
  bool is_idle = false;

  virtual void OnSpawn();
  virtual void hit(int damageFromEnemy, BodyParts bodyParts, Arrow* arrow);
  virtual void ExecuteAttack() {}
  virtual void idle();
  virtual void die();
  virtual void archeryDown();
  void archeryUp(float force, float angle);

  bool IsCanDoAnything() const;
  void UpdateHP();
  void playAnim(const std::string& nameAnim);
  /// Plays on the person's own source, or else the shared battle sound named `fallback`.
  void playAudio(const std::shared_ptr<engine::AudioClip>& clip, const char* fallback = nullptr);
  bool FacesRight() const;

 protected:
  /// Fires every arrow on the string; `dameFor(i, arrow)` gives each arrow's damage.
  void ReleaseString(const std::function<int(size_t slot, Arrow& arrow)>& dameFor);
  void ResetString();
  void SeatArrow(size_t slot);
  void SetThreeArrows();
};
