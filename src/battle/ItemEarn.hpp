#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "foundation/E_Component.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// The floating bonus item: shown now and then over the duel, it gives a booster when the
/// hero's arrow hits it and hides again after a while if nobody does.
class ItemEarn : public E_Component {
 public:
  static inline ItemEarn* ins = nullptr;
  /// Booster resource id of each kind: healing, increase power, shield, three arrows.
  static constexpr std::array<int, 4> kBoosterResource{6, 4, 5, 7};
  /// Adds one booster of a resource id to the player's store (set by the app).
  static inline std::function<void(int resourceId)> giveBooster;
  /// Where the HUD's button of a booster resource id is, in the world (set by the HUD);
  /// false while the button is not on screen.
  static inline std::function<bool(int resourceId, engine::Vector3& world)> buttonPosition;

  engine::SpriteRenderer* spr = nullptr;
  engine::Collider2D* circle = nullptr;                // trigger
  engine::GameObject* eff = nullptr;                   // glow
  std::vector<std::shared_ptr<engine::Sprite>> items;  // one picture per kind
  std::array<engine::Transform*, 4> targets{};         // booster buttons, by kind; the hero without
  engine::Transform* parrent = nullptr;                // the holder that is placed and flown
  int id = -1;
  bool isActive = false;
  engine::Animator* anim = nullptr;  // clip "itemIdle"
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<engine::AudioClip> pickClip;
  float showSeconds = 10;
  float flySeconds = 1.5f;
  float giftDelay = 1;

  /// Shows an item of kind `id` (ignored while one is shown); `hadAnim` lets it drift.
  void onShow(int id, bool hadAnim);
  void onHide();
  /// Pays the booster of the current kind; kinds outside 0 … 3 pay nothing.
  void getGift();
  bool collected() const { return collected_; }

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void Show(bool on);
  engine::RoutineId hideRoutine_ = 0;
  bool collected_ = false;
};
