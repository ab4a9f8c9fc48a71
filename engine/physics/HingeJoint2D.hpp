#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class b2Joint;

namespace engine {

class Rigidbody2D;

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

struct JointMotor2D {
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
};

/// Pins this object's Rigidbody2D to another body (or to the world) at an anchor and
/// lets it turn about it. The angle counts from the pose at the moment the joint is made:
/// positive when this body has turned counter-clockwise relative to the connected one.
class HingeJoint2D final : public Component {
 public:
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void set_connectedBody(Rigidbody2D* rb);
  /// Anchor in this body's local space.
  Vector2 anchor() const { return anchor_; }
  void set_anchor(Vector2 a);
  /// Anchor in the connected body's local space (world space without one).
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void set_connectedAnchor(Vector2 a);
  /// When on, the connected anchor is placed where the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  bool useLimits() const { return useLimits_; }
  void set_useLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void set_limits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void set_useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void set_motor(JointMotor2D m);

  /// Current angle in degrees (0 while the joint is not in the world).
  float jointAngle() const;
  bool IsConnected() const { return joint_ != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Refresh(bool recheck);  // makes or removes the joint to match the components
  void DestroyJoint();
  void ApplySettings();

  Ref<Rigidbody2D> connected_;
  Ref<Rigidbody2D> own_;
  bool hasConnected_ = false;  // a body was set (it may since have been destroyed)
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  b2Joint* joint_ = nullptr;
  void* builtA_ = nullptr;  // bodies the joint was made between
  void* builtB_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine
