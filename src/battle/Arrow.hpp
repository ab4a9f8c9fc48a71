#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "foundation/E_Component.hpp"

namespace engine {
class Rigidbody2D;
class Collider2D;
class SpriteRenderer;
class Animator;
class AudioSource;
class AudioClip;
class GameObject;
}  // namespace engine

/// The arrow projectile: sits on a bowstring as a static body, flies as a dynamic one that
/// turns with its velocity, and sticks in the zone it hits.
class Arrow : public E_Component {
 public:
  // Set by the template.
  engine::Rigidbody2D* rigid = nullptr;
  engine::GameObject* arrowHead = nullptr;  // child at the tip
  engine::Collider2D* cir2d = nullptr;      // trigger, on only in flight
  engine::SpriteRenderer* spr = nullptr;
  engine::GameObject* fireEff = nullptr;
  std::array<engine::GameObject*, 8> trailEff{};
  engine::Animator* anim = nullptr;  // clips "arrowIdle", "arrowFade"
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> shotClip;

  // State.
  int id = 0;
  int dame = 0;
  engine::GameObject* trailObj = nullptr;
  bool isFire = false;
  bool fromHero = false;
  float sub = 0;
  bool inPlay = false;  // taken from the pool and not yet returned
  bool stuck = false;   // caught by a hit zone or an obstacle, fading out there

  void onSetup(int bowId);
  void fire(float force, bool fromHero);
  engine::GameObject* getEffect(int bowId) const;
  /// Trail index for a bow id.
  static int TrailIndex(int bowId);
  void destroyArrow();
  void destroyArrowNow();
  void disableFromProtect();
  /// Sticks into a zone: stops, parents to it and fades.
  void StickTo(engine::Transform* zone);
  bool FireEffectShown() const;
  void ShowFire(bool on);

  /// Called when an arrow glances off the saw (the saw plays its sound).
  static inline std::function<void()> onSawHit;

  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::RoutineId fadeRoutine_ = 0;
};
