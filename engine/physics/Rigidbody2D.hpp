#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// A physics body. Its object's transform follows the body after each step, and a
/// transform moved from outside moves the body before the next one. Colliders on the
/// object or its children (without a body of their own) make up its shape.
class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void set_bodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool on) {
    set_bodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  /// A body that is not simulated keeps its state but neither moves nor touches anything.
  bool simulated() const { return simulated_; }
  void set_simulated(bool on);

  /// Mass in kg, independent of collider size (the centre of mass still comes from them).
  float mass() const { return mass_; }
  void set_mass(float kg);
  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float s);
  float drag() const { return drag_; }  // linear damping
  void set_drag(float d);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void set_freezeRotation(bool on);
  /// Continuous collision against other bodies, for fast movers such as arrows.
  bool continuous() const { return continuous_; }
  void set_continuous(bool on);

  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void set_angularVelocity(float degPerSecond);
  /// World pose of the body (equals the transform's after a step).
  Vector2 position() const;
  float rotation() const;
  float inertia() const;
  Vector2 worldCenterOfMass() const;

  /// Force mode: applied over the next fixed step (impulse = force × fixedDeltaTime).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m (radian units); Force mode spreads it over the next step like AddForce.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves a kinematic body to the pose during the next step, so contacts see the motion.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float worldDegrees);
  bool IsAwake() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class HingeJoint2D;
  void CreateBody();
  void DestroyBody();
  void ApplyMass();
  void PushTransform();
  void PreStep(float dt);
  void PostStep();
  bool Live() const;  // has a body that takes part in the simulation

  b2Body* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
  Vector2 velocity_;  // kept while there is no live body
  float angularVelocity_ = 0;
  uint64_t syncedVersion_ = 0;
  std::optional<Vector2> movePosition_;
  std::optional<float> moveRotation_;
  bool restoreVelocity_ = false;
  bool warnedNonFinite_ = false;
  // False (and logged once) for a value that is not a number: Box2D would abort on it.
  bool Accept(bool finite, const char* what);
  Vector2 savedVelocity_;
  float savedAngular_ = 0;
  bool massDirty_ = true;
};

}  // namespace engine
