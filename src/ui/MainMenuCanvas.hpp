#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SmallFunction.hpp"
#include "ui/MainMenuPanelType.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AnimEvent;
class MainGroupAnimControl;
class PanelTween;
class PanelUGUIControl;
class StartGroupControl;
class TopBarControl;

/// The main menu over the battle field, one per game scene: the top bar, the home group,
/// the tab bar with their panels, the fade, and the way into a battle and back. It
/// answers the back key for as long as it lives.
class MainMenuCanvas : public engine::Component {
 public:
  static inline MainMenuCanvas* Instance = nullptr;
  /// Real seconds from the fade's start to the top bar's return.
  static constexpr float kTopBarAfterFade = 0.15f;
  /// Real seconds from the camera's move to the battle's welcome.
  static constexpr float kBattleAfterCamera = 1.0f;

  engine::Ref<AnimEvent> fadeTransition;
  engine::Ref<PanelUGUIControl> panelControl;
  /// The top bar's show tween.
  engine::Ref<PanelTween> topBar;
  engine::Ref<MainGroupAnimControl> mainGroupAnimControl;
  engine::Ref<StartGroupControl> startGroupControl;
  engine::Ref<TopBarControl> topBarControl;
  /// The tab bar, hidden during a battle.
  engine::Ref<engine::GameObject> tabBar;
  engine::Ref<engine::GameObject> topBarFull;
  engine::Ref<engine::GameObject> testingBtn;
  /// The gold counter, where flying coins head.
  engine::Ref<engine::Transform> targetCoinPos;
  engine::Ref<engine::GameObject> notiDailyGift;
  engine::Ref<engine::GameObject> notiAchievement;
  /// Where tab screens are placed: under the tab bar and the top bar.
  engine::Ref<engine::Transform> tabScreens;
  bool _isCanRewardDaAchievement = false;

  /// Set by the game: copies the player's stage, hero and bow into the battle before it starts.
  static inline std::function<void()> prepareBattle;
  /// Set by the game: whether an achievement can be claimed, and the daily gift received.
  static inline std::function<bool()> canClaimAchievement;
  static inline std::function<bool()> canReceiveDailyGift;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsCanRewardDaAchievement() const;
  /// The back key: an open popup closes; otherwise the panels take their back step. In a
  /// battle, with nothing open, it pauses the game in the settings popup.
  void OnClickEscapeButton();
  /// Shows the home group after a moment.
  void CallAllElementAnim();
  void CallTopBar();
  void CallTopBarAfterFade(engine::SmallFunction<void()> callback = nullptr);
  void CallMainElementAndTopBarAfterFadeAnim();
  /// The start button: the menu goes and a battle begins in place.
  void StartToGame();
  /// Called by the battle when it returns to the menu.
  void BackToMain();
  void OnClickSpin();
  void OnClickDailyReward();
  void OnClickAchievement();
  void OnClickTesting();
  void RefreshAchievementBadge();

  /// Between the start button and the battle's return.
  bool inBattle() const { return inBattle_; }

 private:
  void HideTopBar();
  void OpenHomeScreen(MainMenuPanelType type, const char* analyticsName, bool closeParent);
  engine::Routine AfterRealtime(float seconds, engine::SmallFunction<void()> then);
  // The top bar back after `seconds` of real time, then `then`: a routine of this canvas,
  // so its wait ends with it.
  engine::Routine TopBarAfter(float seconds, engine::SmallFunction<void()> then);
  bool inBattle_ = false;
};
