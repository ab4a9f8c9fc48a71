#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
class Sprite;
class RichLabel;
class Transform;
}  // namespace engine
class Enemy;
class HudNumber;
class PanelTween;
class SetSpriteHero;

/// One health bar of the battle HUD: avatar, name, level, the fill and the number. A hit
/// drops the number at once while the fill eases down to it, a lighter trail behind.
class EleAvatarHPBar : public engine::Component {
 public:
  engine::Ref<engine::Image> sliderHP;
  /// Shows where the fill was before the last hit, shrinking after it.
  engine::Ref<engine::Image> sliderTrail;
  engine::Ref<HudNumber> hpLabel;
  engine::Ref<engine::Label> charName;
  engine::Ref<engine::RichLabel> levelLabel;
  engine::Ref<engine::Transform> headPos;
  engine::Ref<SetSpriteHero> headSpriteControl;
  /// The boss badge of the enemy bar (hidden for ordinary enemies).
  engine::Ref<engine::GameObject> bossMark;
  bool isHero = false;
  engine::Ref<PanelTween> boardAnim;
  float maxHP = 1;

  /// Seconds the fill takes to ease down to a hit.
  static constexpr float kEaseSeconds = 0.35f;
  /// Seconds of a healing fill.
  static constexpr float kHealSeconds = 0.5f;

  void LoadAvatar(int characterID);
  /// Canvas units per picture pixel of the head and headgear in a frame `side` units wide.
  static float HeadPictureScale(float side) { return side * 1.15f / 600; }
  /// The headgear of a hero at an evolution level.
  /// (A kept buffer, valid until the next call: looking a hair up allocates nothing.)
  static const std::string& HeroHairPath(int characterID, int evolutionLevel);
  /// The enemy bar's avatar: the catalogue portrait, else the figure's own head.
  void LoadEnemyAvatar(const Enemy& enemy);
  struct AvatarPictures {
    std::shared_ptr<engine::Sprite> head, gear;
  };
  /// The head and headgear an enemy look shows in its bar, loaded once for the run.
  static const AvatarPictures& EnemyPictures(int look);
  void SetHpValue(float currentHp, float fillAmountValue);
  void SetColorHPBar(engine::Color hpBarcolor);
  void SetNameAndLevel(const std::string& name, int level);
  /// Tweens the fill up to `fillAmountValue` in kHealSeconds, then shows `currentHp`.
  void TweenHeal(float currentHp, float fillAmountValue);
  /// The fill as drawn now, and where it is heading.
  float shownFill() const;
  float targetFill() const { return target_; }

  void Update() override;

 private:
  void ApplyFill();
  // A null head keeps the one shown; a null headgear hides it.
  void ShowHead(const std::shared_ptr<engine::Sprite>& head,
                const std::shared_ptr<engine::Sprite>& hair, engine::Vector2 headOffset);
  float target_ = 1;
  float shown_ = 1;
  float trail_ = 1;
  float trailHold_ = 0;
  bool healing_ = false;
  float healFrom_ = 0, healT_ = 0, healHp_ = 0;
};
