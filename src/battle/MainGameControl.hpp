#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "gamedata/GeneralGameData.hpp"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class EleAvatarHPBar;
class Enemy;
class HudNumber;
class PanelTween;
class ToolControl;

/// The battle HUD: round label, arrows left, the two health bars and the four booster
/// buttons. It follows the battle's events only; it reads the battle just to tell
/// whether a booster may be used now.
class MainGameControl : public engine::Component {
 public:
  /// Everything the HUD shows; hidden between battles.
  engine::Ref<engine::GameObject> display;
  engine::Ref<engine::Label> labelLevel;
  engine::Ref<HudNumber> arrowNumberValue;
  engine::Ref<engine::GameObject> gameInfo;
  engine::Ref<engine::GameObject> toolBar;
  engine::Ref<PanelTween> arrowInfoBoardAnim;
  engine::Ref<PanelTween> toolBarAnim;
  engine::Ref<EleAvatarHPBar> heroHPBar;
  engine::Ref<EleAvatarHPBar> enemyHPBar;
  engine::Ref<ToolControl> fireArrowBooster;
  engine::Ref<ToolControl> shieldBooster;
  engine::Ref<ToolControl> healingBooster;
  engine::Ref<ToolControl> threeArrowBooster;
  bool isUsingSpecialArrow = false;
  int maxRoundAtStage = 0;
  int maxHPEnemy = 1;
  int maxHPHero = 1;

  static constexpr float kToastSeconds = 2;

  /// The live HUD of the game scene, or null.
  static MainGameControl* Current();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show();
  void Hide(std::function<void()> CallBack);
  void PlayAllAnim(bool isRestart);
  /// The tool bar slides in (true) or out.
  void PlayToolBar(bool forward);
  void ShowEnemyBar(bool isOn, const Enemy* enemyData);
  void UpdateInfoRound(int currentRound);

  void OnClickIncreasePower();
  void OnClickShield();
  void OnClickHealing();
  void OnClickThreeArrow();
  void CheckEnoughGemToBuyBooster(int priceResTypeID, int boosterPrice,
                                  std::function<void()> CallBack);

  /// The button that a booster of that resource id fills (4..7), or null.
  ToolControl* ButtonForResource(int resourceId) const;

 private:
  void RefreshButton(BoosterItem kind);
  void ShowOwned();
  void Press(BoosterItem kind);
  void Listen();
  bool enemyBarOn_ = false;
  bool shown_ = false;
  int hideTicket_ = 0;
};
