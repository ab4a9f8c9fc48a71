#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class GameObject;
struct Template;
class Transform;
}  // namespace engine

/// The hero shown on the hero and bow screens: the battle's figure of that hero, its head
/// for the hero's evolution level, and the upgrade, glory and evolution effects.
class EleCharacter : public engine::Component {
 public:
  /// Where the head object goes (set by buildBody for each new figure).
  engine::Ref<engine::Transform> headPos;
  /// Plays the upgrade clip while its "IsUpgrade" is on.
  engine::Ref<engine::Animator> charAnim;
  engine::Ref<engine::GameObject> evolutionEff;
  engine::Ref<engine::GameObject> upgradeGloryEff;
  float effectDuration = 1.2f;
  int shownHeroId = -1;

  /// Builds the figure of a hero (and its bow) in place of the one shown; set by the
  /// screen's builder, which also sets headPos and charAnim.
  std::function<void(EleCharacter&, int heroId)> buildBody;
  /// Puts the figure back in its drawing pose after the upgrade clip.
  std::function<void(EleCharacter&)> pose;

  /// Shows that hero: its figure, and the head of its evolution level.
  void UpdateHero(int heroId);
  void CallUpgradeAnim(bool isOn);
  /// Shows the glory effect for effectDuration real seconds, hides it, then `callback`.
  void CallUpgradeGloryEffect(std::function<void()> callback);
  /// The same with the evolution effect; the head changes before `callback`.
  void CallEvolutionEffect(int heroId, std::function<void()> callback);

  void OnDisable() override;

 private:
  void ReplaceHead(int heroId);
  engine::Ref<engine::GameObject> head_;
  const engine::Template* headTemplate_ = nullptr;
  engine::Routine PlayEffect(engine::GameObject* effect, std::function<void()> before,
                             std::function<void()> callback);
};
