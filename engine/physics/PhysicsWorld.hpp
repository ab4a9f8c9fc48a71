#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

/// The Box2D world behind the physics components: registration, transform sync before
/// and after each step, and contact callbacks delivered once the step is over.
/// Internal to engine/physics; game code uses the components and Physics2D.
class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  ~PhysicsWorld();

  b2World* world() { return world_; }
  /// A static body at the origin, used as the far side of joints without a connected body.
  b2Body* ground();

  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(HingeJoint2D* j);
  void Remove(HingeJoint2D* j);
  /// Colliders re-pick their body and joints re-check theirs before the next step.
  void MarkAttachmentsDirty() { attachmentsDirty_ = true; }

  /// Pushes outside changes into the world (transforms, fixtures, joints).
  void SyncBeforeStep(float dt);
  /// Before a query: the same sync, skipped when nothing changed since the last one.
  void SyncForQuery();
  /// One fixed step, then poses written back and callbacks delivered.
  void Step(float dt);
  /// Applies the layer matrix to every fixture again.
  void Refilter();

  bool ShouldCollide(int layerA, int layerB) const;
  size_t bodyCount() const { return bodies_.size(); }

  struct Impl;

 private:
  PhysicsWorld();
  void Dispatch();
  void SettleNonFinite();
  static void ForgetFixture(Collider2D* c, void* fixture);
  static void ForgetJoint(HingeJoint2D* j);

  std::unique_ptr<Impl> impl_;
  b2World* world_ = nullptr;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<HingeJoint2D*> joints_;
  // Copies taken each step, kept so stepping allocates nothing once warm.
  std::vector<Rigidbody2D*> bodyScratch_;
  std::vector<Collider2D*> colliderScratch_;
  std::vector<HingeJoint2D*> jointScratch_;
  struct DepthOrder {
    int depth;
    size_t index;
    Rigidbody2D* body;
  };
  std::vector<DepthOrder> orderScratch_;
  bool attachmentsDirty_ = true;
  uint64_t syncedClock_ = 0;  // Transform::clock() after the last sync
  float gravityX_ = 0, gravityY_ = 0;
  bool dispatching_ = false;
  bool warnedNonFinite_ = false;
};

}  // namespace engine
