#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "rewards/AchievementNamespace.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class Button;
class Image;
class Label;
class RichLabel;
class ScrollView;
class Sprite;
class Transform;
}  // namespace engine
class PanelTween;
struct UserQuestState;

/// What a list row shows: title, description, reward, a progress bar with its text, and a
/// claim button that turns into a tick once claimed.
class EleRewardRow : public engine::Component {
 public:
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::Label> rewardText;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Image> typeIcon;
  engine::Ref<engine::GameObject> progressGroup;
  engine::Ref<engine::Image> progressFill;
  engine::Ref<engine::RichLabel> progressText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::GameObject> tick;

  /// The progress text: "<color=white>{0}/</color>{1}" while unclaimed, else
  /// "{0}<color=white>/</color>{1}", numbers in their short form.
  static std::string ProgressText(int step, int goal, bool claimed);
  /// Claimable: shown and enabled; neither: shown, disabled; claimed: hidden, tick shown.
  void ShowClaimState(bool canClaim, bool claimed);
  void ShowProgress(bool shown, int step, int goal, bool claimed);
  /// A copy of the reward number rises and fades beside the reward icon.
  void PlayClaimEffect();
};

/// One achievement of the current list.
class EleAchievement final : public EleRewardRow {
 public:
  int achievementId = -1;
  void LoadData(AchievementNamespace::AchievementCsv& achievement);
  void OnClickClaimButton();
};

/// One daily quest state.
class EleQuest final : public EleRewardRow {
 public:
  int questId = -1;
  void LoadData(const UserQuestState& state);
  void OnClickClaimButton();
};

/// The achievement screen: the current achievements sorted, and a second tab with the
/// day's quests. It reloads whenever progress or claims change.
class ModuleUIAchievement final : public AnimatorUGUIPanel {
 public:
  enum Tab { kAchievements = 0, kQuests = 1 };
  static constexpr float kRowHeight = 250;

  engine::Ref<engine::ScrollView> scrollAchievement;
  engine::Ref<engine::ScrollView> scrollQuest;
  engine::Ref<PanelTween> titleBarAnim;
  engine::Ref<engine::Transform> contentPos;
  engine::Ref<engine::Transform> questContentPos;
  engine::Ref<engine::GameObject> questBadge;
  std::vector<engine::Ref<engine::GameObject>> tabSelected;
  /// Makes one row under `parent` (set by the layout).
  std::function<EleAchievement*(engine::Transform* parent)> achievementPrefab;
  std::function<EleQuest*(engine::Transform* parent)> questPrefab;
  std::function<std::shared_ptr<engine::Sprite>(AchievementNamespace::AchievementType)> typeIcon;

  int currentTab() const { return tab_; }
  void ShowTab(int tab);
  void Reload();
  void OnClickClose();

  void OnCustomAwake() override;
  void OnCustomStart() override;
  void OnCustomShow(const PanelData& data) override;
  void OnDestroy() override;

  std::vector<engine::Ref<EleAchievement>> achievementRows;
  std::vector<engine::Ref<EleQuest>> questRows;

 private:
  void EnsureRows();
  engine::Routine RestartTitleBar();
  engine::Routine CloseAfterTitle();
  int tab_ = kAchievements;
};
