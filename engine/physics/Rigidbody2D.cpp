/*
 * Ties a Box2D body to the object's transform. The body is made switched off in Awake, switched on
 * in OnEnable and destroyed in OnDestroy. Around each world step PhysicsWorld calls PreStep, which
 * pushes outside transform changes and queued moves in, and PostStep, which writes the simulated
 * pose back; syncedVersion_ tells the two directions apart. Angles are degrees in this interface
 * and radians in Box2D, and setters refuse values that are not finite.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

b2Vec2 V(Vector2 v) {
  return {v.x, v.y};
}

bool IsFinite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Returns the caller's finite check unchanged. Only the first refusal is logged, as a bad value
// may come again every step.
bool Rigidbody2D::Accept(bool finite, const char* what) {
  if (finite) return true;
  if (!warnedNonFinite_) {
    warnedNonFinite_ = true;
    GameObject* go = gameObject();
    Debug::LogWarning("physics: " + (go ? go->name() : std::string("a body")) + " was given a " +
                      what + " that is not a finite number; its body keeps the last good one");
  }
  return false;
}

// False also while simulated is off, which makes forces and both step hooks skip the body.
bool Rigidbody2D::Live() const {
  return body_ && body_->IsEnabled();
}

void Rigidbody2D::Awake() {
  PhysicsWorld::Get().Add(this);
  CreateBody();
}

void Rigidbody2D::CreateBody() {
  if (body_) return;
  b2BodyDef def;
  def.type = ToB2(type_);
  Vector3 p = transform()->position();
  float angle = transform()->rotation() * Mathf::Deg2Rad;
  // A pose that is not a number waits at the origin; the next good one is pushed in.
  if (IsFinite({p.x, p.y}) && std::isfinite(angle)) {
    def.position = b2Vec2(p.x, p.y);
    def.angle = angle;
  }
  // Values set before the body existed were only stored, and take effect here.
  def.linearVelocity = V(velocity_);
  def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.bullet = continuous_;
  def.enabled = false;  // OnEnable switches it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = PhysicsWorld::Get().world()->CreateBody(&def);
  syncedVersion_ = transform()->version();
  massDirty_ = true;
  ApplyMass();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  b2Body* b = body_;
  // Cleared before the destroy call, so that code reached from Box2D's callbacks finds no body
  // rather than a dying one.
  body_ = nullptr;
  // Box2D tells colliders and joints through the destruction listener.
  PhysicsWorld::Get().world()->DestroyBody(b);
}

void Rigidbody2D::OnEnable() {
  if (!body_) CreateBody();
  // The object may have moved while it was off, so the pose goes in before the body can touch
  // anything.
  PushTransform();
  body_->SetEnabled(simulated_);
  PhysicsWorld::Get().MarkAttachmentsDirty();
}

void Rigidbody2D::OnDisable() {
  if (body_) {
    // A body switched off comes back at rest, as if it had been made afresh.
    body_->SetEnabled(false);
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
  }
  // The stored copies and queued moves go too, or an old target would pull the body away once it
  // is enabled again.
  velocity_ = {};
  angularVelocity_ = 0;
  movePosition_.reset();
  moveRotation_.reset();
  PhysicsWorld::Get().MarkAttachmentsDirty();
}

void Rigidbody2D::OnDestroy() {
  DestroyBody();
  PhysicsWorld::Get().Remove(this);
}

// Gives the body the chosen mass while its inertia still follows its shapes. It must run again
// after anything that makes Box2D recompute mass, such as a change of type or fixed rotation.
void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  // Starts from the fixtures again instead of from the override set by an earlier call.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Box2D turns a mass of zero or less into 1, so such settings are raised to a tiny mass.
  float m = std::max(mass_, 1e-4f);
  float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    // Keep the shape's inertia but scale it to the chosen mass.
    float centreI = md.I - md.mass * c2;
    md.I = centreI * (m / md.mass) + m * c2;
  } else {
    // Only triggers (or nothing) give no mass: spin like a small disc of the shapes' size,
    // so torques still turn the body instead of being ignored.
    float r = 0.05f;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        // The identity transform makes the box corners distances from the body's origin. Corners
        // about 0.5 away give r = 0.5, and with mass 2 an inertia of 0.25.
        f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), i);
        r = std::max({r, box.upperBound.Length(), box.lowerBound.Length()});
      }
    }
    md.center.SetZero();
    md.I = 0.5f * m * r * r;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

// Teleports the body to the object's pose, with no velocity implied, and wakes it so that it
// reacts to its new surroundings.
void Rigidbody2D::PushTransform() {
  if (!body_) return;
  Vector3 p = transform()->position();
  float angle = transform()->rotation() * Mathf::Deg2Rad;
  // Left unsynced: the version stays stale, so a good pose is pushed as soon as it is set.
  if (!Accept(IsFinite({p.x, p.y}) && std::isfinite(angle), "pose")) return;
  body_->SetTransform(b2Vec2(p.x, p.y), angle);
  body_->SetAwake(true);
  syncedVersion_ = transform()->version();
}

void Rigidbody2D::PreStep(float dt) {
  if (!body_) return;
  if (IsDestroying() || gameObject()->IsDestroying()) {
    // Destroyed this frame: it stops touching things now, not at the end of the frame.
    if (body_->IsEnabled()) body_->SetEnabled(false);
    return;
  }
  if (!Live()) return;
  // PostStep records the version it wrote, so a different one means that something else moved the
  // transform.
  if (transform()->version() != syncedVersion_) PushTransform();
  // A sync for a query passes a dt of 0: the pose is pushed, but moves stay queued for a real
  // step.
  if (dt <= 0 || (!movePosition_ && !moveRotation_)) return;
  // Static bodies have no velocity to travel with, so they jump to the target.
  if (type_ == RigidbodyType2D::Static) {
    b2Vec2 p = movePosition_ ? V(*movePosition_) : body_->GetPosition();
    float a = moveRotation_ ? *moveRotation_ * Mathf::Deg2Rad : body_->GetAngle();
    body_->SetTransform(p, a);
  } else {
    // Other bodies travel to the target within one step, so that contacts see the motion: from x =
    // 1 to 1.5 with dt 0.02 takes a velocity of 25. The real velocities are kept aside for
    // PostStep.
    savedVelocity_ = velocity();
    savedAngular_ = angularVelocity();
    restoreVelocity_ = true;
    if (movePosition_)
      body_->SetLinearVelocity(1.f / dt * (V(*movePosition_) - body_->GetPosition()));
    if (moveRotation_)
      body_->SetAngularVelocity((*moveRotation_ * Mathf::Deg2Rad - body_->GetAngle()) / dt);
    body_->SetAwake(true);
  }
  movePosition_.reset();
  moveRotation_.reset();
}

void Rigidbody2D::PostStep() {
  if (!Live()) return;
  // Comes before the awake check below, so a body that fell asleep in this step gets its velocity
  // back too.
  if (restoreVelocity_) {
    restoreVelocity_ = false;
    body_->SetLinearVelocity(V(savedVelocity_));
    body_->SetAngularVelocity(savedAngular_ * Mathf::Deg2Rad);
  }
  // A body that did not move leaves its transform alone, so a moved parent still
  // counts as an outside change before the next step.
  if (type_ == RigidbodyType2D::Static || !body_->IsAwake()) return;
  Transform* t = transform();
  b2Vec2 p = body_->GetPosition();
  // Physics is flat, so the object keeps its own z.
  t->SetPosition({p.x, p.y, t->position().z});
  t->SetRotation(body_->GetAngle() * Mathf::Rad2Deg);
  // Without this, the next PreStep would take the pose written here for an outside change and push
  // it back in.
  syncedVersion_ = t->version();
}

void Rigidbody2D::set_bodyType(RigidbodyType2D t) {
  if (t == type_) return;
  type_ = t;
  if (!body_) return;
  body_->SetType(ToB2(t));
  // Box2D zeroes a body's velocity when it turns static; the stored copies follow.
  if (t == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  // SetType recomputes the mass from the fixtures, so the chosen mass has to be put back.
  ApplyMass();
  body_->SetAwake(true);
}

void Rigidbody2D::set_simulated(bool on) {
  simulated_ = on;
  if (body_ && isActiveAndEnabled() && !IsDestroying()) {
    // PreStep skips a body that is switched off, so transform changes made meanwhile are caught up
    // first. On a disabled component the flag is only stored, and OnEnable applies it.
    if (on) PushTransform();
    body_->SetEnabled(on);
  }
}

void Rigidbody2D::set_mass(float kg) {
  mass_ = kg;
  ApplyMass();
}

void Rigidbody2D::set_gravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // Gravity does not act on a sleeping body.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::set_drag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::set_angularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::set_freezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);  // resets the mass data
    ApplyMass();
  }
}

void Rigidbody2D::set_continuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// The stored copy seeds a body made later; while one exists, the getter reads the body instead.
void Rigidbody2D::set_velocity(Vector2 v) {
  if (type_ == RigidbodyType2D::Static || !Accept(IsFinite(v), "velocity")) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(V(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float degPerSecond) {
  if (type_ == RigidbodyType2D::Static) return;
  if (!Accept(std::isfinite(degPerSecond), "spin")) return;
  angularVelocity_ = degPerSecond;
  if (body_) body_->SetAngularVelocity(degPerSecond * Mathf::Deg2Rad);
}

// Reads the body, so a transform changed since the last sync does not show here yet.
Vector2 Rigidbody2D::position() const {
  if (!body_) return transform()->position();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

float Rigidbody2D::inertia() const {
  return body_ ? body_->GetInertia() : 0;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// Ignored unless the body is dynamic and switched on. An impulse changes velocity at once: 10 on a
// mass of 2 adds 5. The same number as a force over a step of 0.02 adds 0.1.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Live() || type_ != RigidbodyType2D::Dynamic || !Accept(IsFinite(force), "force")) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(V(force), true);  // Box2D spends it over the next step
  else
    body_->ApplyLinearImpulseToCenter(V(force), true);
}

// Acting off the centre of mass, the push also turns the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!Live() || type_ != RigidbodyType2D::Dynamic) return;
  if (!Accept(IsFinite(force) && IsFinite(worldPoint), "force")) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(V(force), V(worldPoint), true);
  else
    body_->ApplyLinearImpulse(V(force), V(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Live() || type_ != RigidbodyType2D::Dynamic || !Accept(std::isfinite(torque), "torque"))
    return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// Only queues the target for the next step; a later call before then replaces it.
void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  if (Accept(IsFinite(worldPosition), "position")) movePosition_ = worldPosition;
}

// Degrees are not wrapped: from 350, a target of 370 is a turn of 20, while 10 is a turn of -340.
void Rigidbody2D::MoveRotation(float worldDegrees) {
  if (Accept(std::isfinite(worldDegrees), "rotation")) moveRotation_ = worldDegrees;
}

bool Rigidbody2D::IsAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
