/*
 * Keeps one Box2D revolute joint in step with this component's settings. Setters for the anchors
 * and the connected body mark the hinge dirty, and the joint is made anew in Refresh, which
 * PhysicsWorld runs while syncing before a step or query. Limits and motor go straight to a live
 * joint through ApplySettings. Angles are degrees outside and radians in Box2D.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

void HingeJoint2D::set_connectedBody(Rigidbody2D* rb) {
  connected_ = rb;
  hasConnected_ = rb != nullptr;
  dirty_ = true;
}

void HingeJoint2D::set_anchor(Vector2 a) {
  anchor_ = a;
  dirty_ = true;
}

void HingeJoint2D::set_connectedAnchor(Vector2 a) {
  connectedAnchor_ = a;
  dirty_ = true;
}

void HingeJoint2D::set_useLimits(bool on) {
  useLimits_ = on;
  ApplySettings();
}

void HingeJoint2D::set_limits(JointAngleLimits2D l) {
  limits_ = l;
  ApplySettings();
}

void HingeJoint2D::set_useMotor(bool on) {
  useMotor_ = on;
  ApplySettings();
}

void HingeJoint2D::set_motor(JointMotor2D m) {
  motor_ = m;
  ApplySettings();
}

// Does nothing until a joint exists. Refresh calls it right after making one, so values set
// earlier still arrive.
void HingeJoint2D::ApplySettings() {
  if (!joint_) return;
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  // Box2D requires lower <= upper, so swapped limits are put in order: min 90 and max -90 become
  // about -1.57 to 1.57 radians.
  float lo = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
  float hi = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
  j->SetLimits(lo, hi);
  j->EnableLimit(useLimits_);
  j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  j->EnableMotor(useMotor_);
  // Sleeping bodies are not solved, so a new motor or limit would have no effect until something
  // woke them.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0;
}

void HingeJoint2D::Awake() {
  PhysicsWorld::Get().Add(this);
}

void HingeJoint2D::OnEnable() {
  dirty_ = true;
}

void HingeJoint2D::OnDisable() {
  DestroyJoint();
}

void HingeJoint2D::OnDestroy() {
  DestroyJoint();
  PhysicsWorld::Get().Remove(this);
}

// Leaves the hinge dirty, so the next Refresh decides afresh. When Box2D removes the joint along
// with a body, ForgetJoint has already cleared joint_, which prevents a second destroy.
void HingeJoint2D::DestroyJoint() {
  if (joint_) PhysicsWorld::Get().world()->DestroyJoint(joint_);
  joint_ = nullptr;
  builtA_ = builtB_ = nullptr;
  dirty_ = true;
}

void HingeJoint2D::Refresh(bool recheck) {
  // Built, or found not wanted, and nothing changed since: a switched-off hinge costs
  // nothing per step.
  if (!recheck && !dirty_) return;
  auto LiveBody = [](Rigidbody2D* rb) -> b2Body* {
    if (!rb || rb->IsDestroying() || !rb->isActiveAndEnabled()) return nullptr;
    return rb->body_;
  };
  b2Body* own = nullptr;
  b2Body* other = nullptr;
  // The object's own body, remembered: asked for again only once it is gone.
  if (!own_ || own_->IsDestroying()) own_ = GetComponent<Rigidbody2D>();
  Rigidbody2D* rb = own_.get();
  Rigidbody2D* con = connected_.get();
  bool want = !IsDestroying() && isActiveAndEnabled() && !gameObject()->IsDestroying();
  if (want) {
    own = LiveBody(rb);
    // A connected body that is gone (or switched off) leaves the joint out, rather
    // than silently pinning this body to the world.
    other = hasConnected_ ? LiveBody(con) : PhysicsWorld::Get().ground();
    // Box2D does not allow a joint from a body to itself.
    want = own && other && own != other;
  }
  if (!want) {
    // DestroyJoint sets dirty_, so it has to run before the flag is cleared.
    if (joint_) DestroyJoint();
    // Nothing to look at again until this joint, its bodies or the tree change.
    dirty_ = false;
    return;
  }
  // A recheck that finds the same two bodies keeps the joint, and with it the angle's zero point.
  if (joint_ && !dirty_ && builtA_ == other && builtB_ == own) return;
  if (joint_) DestroyJoint();

  Vector3 world = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
  b2Vec2 anchorWorld(world.x, world.y);
  b2Vec2 connectedWorld = anchorWorld;
  if (autoConfigureConnectedAnchor) {
    Vector2 ca = con ? Vector2(con->transform()->InverseTransformPoint(world)) : Vector2(world);
    connectedAnchor_ = ca;
  } else if (con) {
    Vector3 w = con->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0});
    connectedWorld = b2Vec2(w.x, w.y);
  } else {
    connectedWorld = b2Vec2(connectedAnchor_.x, connectedAnchor_.y);
  }
  b2RevoluteJointDef def;
  // Box2D measures the angle of B relative to A, so this object's body must be B for
  // counter-clockwise turns to count as positive.
  def.bodyA = other;
  def.bodyB = own;
  def.localAnchorA = other->GetLocalPoint(connectedWorld);
  def.localAnchorB = own->GetLocalPoint(anchorWorld);
  // Makes the present pose zero: with own at 50 degrees and other at 20 the reference is 30, and
  // own turning to 65 reads as 15.
  def.referenceAngle = own->GetAngle() - other->GetAngle();
  def.collideConnected = enableCollision;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = PhysicsWorld::Get().world()->CreateJoint(&def);
  builtA_ = other;
  builtB_ = own;
  dirty_ = false;
  ApplySettings();
}

}  // namespace engine
