#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/BattlePopupPanel.hpp"
#include "battle/StageStars.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class RichLabel;
}  // namespace engine

/// Closes every battle: victory or defeat, the stage's gold, more gold for videos, and the
/// way on: next stage, replay, home or upgrade. Show data: [0] bool victory, [1] int the
/// stage's gold reward G, [2] (victory) the StageStars the stage earned.
class ModuleUIGameResult : public BattlePopupPanel {
 public:
  engine::Ref<engine::GameObject> defeatObj;
  engine::Ref<engine::GameObject> victoryObj;
  engine::Ref<engine::GameObject> winStageInfoObj;
  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::GameObject> replayBtn;
  engine::Ref<engine::GameObject> homeBtn;
  engine::Ref<engine::GameObject> upgradeBtn;
  /// Opens the hero screen once the menu is back (set by the upgrade screens).
  static inline std::function<void()> openUpgradeScreen;
  /// Told when a victory is shown (the coin roulette may follow).
  static inline std::function<void(ModuleUIGameResult&)> onVictoryShown;
  engine::Ref<engine::Label> stageRewardValue;
  engine::Ref<engine::RichLabel> videoX4Label;
  engine::Ref<engine::RichLabel> rewardX4Value;
  engine::Ref<engine::RichLabel> getVideoRewardValue;
  engine::Ref<engine::Button> videoX4Btn;
  engine::Ref<engine::Button> freeCoinBtn;
  /// The stars of a victory, popping in one after another.
  std::vector<engine::Ref<engine::GameObject>> stars;
  /// Why the stars are what they are: the health left, or the second chance.
  engine::Ref<engine::Label> starNote;
  bool isSeeFreeCoinVideo = false;

  static constexpr float kCountSeconds = 1.2f;

  bool victory() const { return victory_; }
  int stageGold() const { return gold_; }
  /// Stars the shown victory earned (0 on a defeat).
  int starsEarned() const { return victory_ ? stageStars_.stars : 0; }
  /// The text under the stars for a result.
  static std::string StarNoteText(const StageStars& s);
  /// The same written over `out` (the note label's text).
  static void SetStarNote(std::string& out, const StageStars& s);
  /// Gold of the two video offers for a stage gold of G.
  static int GoldX4(int G) { return 4 * G; }
  static int GetCurrentGoldWhenSeeVideo(int G) { return 2 * G + 20; }

  void OnCustomShow(const PanelData& data) override;
  void OnDisable() override;
  void Update() override;
  void ShowElementVictory(bool isShow);
  void ProcessVictory();
  void OnClickNext();
  void OnClickReplay();
  void OnClickHome();
  void OnClickUpgrade();
  void OnClickVideo_X4();
  void OnClickFreeCoin();
  void ProcessVideo_X4();
  void ProcessFreeCoin();
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void ShowInterAds();

 protected:
  void OnHideStarted() override;

 private:
  enum class Way { Next, Replay, Home, Upgrade };
  void Leave(Way way);
  static void Go(Way way);
  static engine::Routine AfterAd(std::function<void()> then);
  void AskVideo(bool freeCoin);
  void PayGold(int amount);
  void Unsubscribe();
  bool victory_ = false;
  int gold_ = 0;
  StageStars stageStars_;
  bool x4Paid_ = false, freePaid_ = false;
  bool videoAsked_ = false;
  int listener_ = 0;
  float shownFor_ = 0;
};
