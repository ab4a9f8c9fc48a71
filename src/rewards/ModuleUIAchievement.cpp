/*
 * Fills and runs the screen with the achievement and quest tabs. Progress events, opening the
 * screen and its first start lead to Reload, which has EnsureRows match the number of rows to the
 * data and then gives each row its entry in sorted order. A row remembers the id it shows, and its
 * claim button hands that id to the manager, playing the effect only when the claim succeeds. Rows
 * are reused, so LoadData must be able to overwrite what an earlier entry left behind.
 */
#include "rewards/ModuleUIAchievement.hpp"

#include <exception>

#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/TypeResources.hpp"
#include "rewards/AchievementManager.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PanelTween.hpp"
#include "ui/UISound.hpp"

using AchievementNamespace::AchievementCsv;
using AchievementNamespace::AchievementManager;
using DailyQuestNamespace::QuestManager;
using DailyQuestNamespace::QuestType;

namespace {

// Gems and gold have their own pictures; any other reward gets the gift icon.
std::shared_ptr<engine::Sprite> RewardSprite(TypeResources type, int id) {
  if (type == TypeResources::Resources && id == static_cast<int>(TypeResourcesValue::Gem))
    return engine::Sprite::Load("gem.svg");
  if (type == TypeResources::Resources && id == static_cast<int>(TypeResourcesValue::Gold))
    return engine::Sprite::Load("coin.svg");
  return engine::Sprite::Load("ui/icon_gift.svg");
}

// Quest types without a case of their own, including None for an unknown quest, get the star.
const char* QuestIcon(QuestType type) {
  switch (type) {
    case QuestType::KillMonster:
    case QuestType::KillAnyMonster:
      return "ui/icon_skull.svg";
    case QuestType::WinStage:
      return "ui/icon_trophy.svg";
    case QuestType::UseBooster:
      return "ui/booster_fire.svg";
    case QuestType::Spin:
      return "ui/icon_spin.svg";
    case QuestType::WatchAds:
      return "ui/icon_video.svg";
    case QuestType::CompleteAll:
      return "ui/icon_check.svg";
    default:
      return "ui/icon_star.svg";
  }
}

// "{0}" and "{1}" of a localized pattern.
std::string Fill(std::string pattern, const std::string& a, const std::string& b) {
  // Replaces the first "{0}" and then the first "{1}"; the 3 is the length of such a mark. "Kill
  // {0} {1}" with "20" and "Slime" becomes "Kill 20 Slime", and a pattern lacking a mark is left
  // alone there.
  for (auto [key, value] : {std::pair<std::string, std::string>{"{0}", a}, {"{1}", b}})
    if (size_t at = pattern.find(key); at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}

}  // namespace

// ---- a row ----

std::string EleRewardRow::ProgressText(int step, int goal, bool claimed) {
  // For 3 of 10 the white part is "3/" while unclaimed, leaving the goal in the label's own
  // colour; once claimed only the slash is white.
  const std::string a = UtilityGame::ConvertKMT(step), b = UtilityGame::ConvertKMT(goal);
  return claimed ? a + "<color=white>/</color>" + b : "<color=white>" + a + "/</color>" + b;
}

void EleRewardRow::ShowClaimState(bool canClaim, bool claimed) {
  if (engine::Button* b = claimButton.get()) {
    b->gameObject()->SetActive(!claimed);
    b->interactable = canClaim;
    // Not yet reachable: the button stays, faded.
    auto* group = b->GetComponent<engine::CanvasGroup>();
    // The group is added the first time it is needed and found again on later calls, so reloading
    // a row does not stack components.
    if (!group) group = b->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = canClaim ? 1.f : 0.45f;
  }
  if (engine::GameObject* t = tick.get()) t->SetActive(claimed);
}

void EleRewardRow::ShowProgress(bool shown, int step, int goal, bool claimed) {
  if (engine::GameObject* g = progressGroup.get()) g->SetActive(shown);
  if (!shown) return;
  // A goal of 0 counts as full, which also avoids dividing by zero. 5 of 20 fills 0.25, and 30 of
  // 20 gives 1.5, which the clamp cuts to 1.
  float fill = goal != 0 ? static_cast<float>(step) / static_cast<float>(goal) : 1.f;
  if (engine::Image* f = progressFill.get()) f->fillAmount = std::clamp(fill, 0.f, 1.f);
  if (engine::RichLabel* t = progressText.get()) t->text = ProgressText(step, goal, claimed);
}

void EleRewardRow::PlayClaimEffect() {
  engine::Label* source = rewardText.get();
  if (!source) return;
  engine::Transform* parent = source->transform()->parent();
  auto* srt = source->GetComponent<engine::RectTransform>();
  // The effect moves a separate copy, so the row's own reward label keeps its place and colour.
  // Parent, anchors, pivot, size and scale are taken over to make the copy start exactly on top of
  // the original.
  engine::GameObject* copy = engine::GameObject::Create("ClaimEffect");
  copy->transform()->SetParent(parent, false);
  auto* rt = copy->AddComponent<engine::RectTransform>();
  rt->anchorMin = srt->anchorMin;
  rt->anchorMax = srt->anchorMax;
  rt->pivot = srt->pivot;
  rt->anchoredPosition = srt->anchoredPosition;
  rt->sizeDelta = srt->sizeDelta;
  copy->transform()->SetLocalScale(source->transform()->localScale());
  auto* label = copy->AddComponent<engine::Label>();
  label->text = source->text;
  label->fontSize = source->fontSize;
  label->bold = true;
  label->color = source->color;
  label->alignment = source->alignment;
  engine::Ref<engine::GameObject> ref(copy);
  engine::Vector3 p = copy->transform()->localPosition();
  // Only the height changes: the copy goes to local y 70 within half a second, keeping x and z.
  // The link ties the tween to the copy.
  engine::Tween::LocalMove(copy->transform(), {p.x, 70, p.z}, 0.5f)
      .SetUpdate(true)
      .SetLink(copy)
      .OnComplete([ref] {
        // The copy may already have been destroyed along with its row, hence the test.
        if (ref) engine::Destroy(ref.get());
      });
  engine::Ref<engine::Label> fade(label);
  // The fade waits 0.25 seconds and lasts 0.25, so it ends together with the rise at 0.5 seconds,
  // when the copy is destroyed.
  engine::Tween::Value(1.f, 0.f, 0.25f,
                       [fade](float a) {
                         if (engine::Label* l = fade.get()) l->color.a = a;
                       })
      .SetDelay(0.25f)
      .SetUpdate(true)
      .SetLink(copy);
}

void EleAchievement::LoadData(AchievementCsv& a) {
  // OnClickClaimButton claims by this id, so it has to change together with the texts.
  achievementId = a.id;
  if (engine::Label* t = titleText.get()) t->text = a.name();
  if (engine::Label* d = descriptionText.get())
    d->text = Localize::GetLocalizedStringOrKey(a.idString);
  if (engine::Label* r = rewardText.get()) r->text = std::to_string(a.rewardValue);
  if (engine::Image* i = rewardIcon.get()) i->sprite = RewardSprite(a.reward.type, a.reward.id);
  // Without a manager or an icon for the type, the picture already on the row stays.
  if (AchievementManager* m = AchievementManager::Instance())
    if (engine::Image* i = typeIcon.get())
      if (auto icon = m->GetIcon(a.type)) i->sprite = icon;
  const bool claimed = a.IsRewarded();
  const bool canClaim = a.IsCanReward();
  // Only incremental achievements show a bar; the others hide the whole progress group.
  ShowProgress(a.isIncremental, a.CurrentStep(), a.totalSteps, claimed);
  ShowClaimState(canClaim, claimed);
}

void EleAchievement::OnClickClaimButton() {
  try {
    // Sent before the claim is tried, so it counts presses and not successful claims.
    AnalyticsEvents::AchievementClaim(achievementId);
    PlayClickSound();
    AchievementManager* m = AchievementManager::Instance();
    // The effect runs only after the manager accepts the claim. An exception from any step is
    // logged here and does not leave the click handler.
    if (m && m->ClaimAchievement(achievementId)) PlayClaimEffect();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("claiming an achievement failed: ") + e.what());
  }
}

void EleQuest::LoadData(const UserQuestState& state) {
  questId = state.id;
  QuestManager* m = QuestManager::Instance();
  const DailyQuestNamespace::QuestElement* q = m ? m->questData.GetQuestById(state.id) : nullptr;
  // Without a manager the goal is 0 and the quest counts as incomplete, so the button stays
  // disabled.
  const int goal = m ? m->RequiredOf(state) : 0;
  std::string target;
  // Only KillMonster quests name an enemy; for the others the target stays empty and "{1}" is
  // filled with nothing.
  if (q && q->type == QuestType::KillMonster)
    if (const ObjectDataManager* data = ObjectDataManager::Instance())
      if (const DataObject* enemy = data->campaign().enemyCollection.GetEnemyData(state.target))
        target = enemy->name;
  const std::string pattern =
      Localize::GetLocalizedStringOrKey("quest_desc_" + std::to_string(state.id));
  if (engine::Label* t = titleText.get()) t->text = Fill(pattern, std::to_string(goal), target);
  if (engine::Label* d = descriptionText.get()) d->text.clear();
  if (engine::Image* i = typeIcon.get())
    i->sprite = engine::Sprite::Load(QuestIcon(q ? q->type : QuestType::None));
  int shownReward = 0;
  if (q && !q->rewards.empty()) {
    // The row shows the lower bound of the first reward only; a quest without rewards shows 0.
    shownReward = q->rewards.front().min;
    if (engine::Image* i = rewardIcon.get())
      i->sprite = RewardSprite(q->rewards.front().type, q->rewards.front().id);
  }
  if (engine::Label* r = rewardText.get()) r->text = std::to_string(shownReward);
  const bool complete = m && m->IsComplete(state);
  // Progress beyond the goal is cut for display, so 12 of 10 shows as 10 of 10. The inner max
  // keeps a negative goal from making the cap negative.
  ShowProgress(true, std::min(state.value, std::max(goal, 0)), goal, state.wasClaim);
  // A claimed quest may still be complete, so the claim flag is tested as well.
  ShowClaimState(complete && !state.wasClaim, state.wasClaim);
}

void EleQuest::OnClickClaimButton() {
  try {
    PlayClickSound();
    QuestManager* m = QuestManager::Instance();
    if (m && m->ClaimAndReward(questId)) PlayClaimEffect();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("claiming a quest failed: ") + e.what());
  }
}

// ---- the screen ----

void ModuleUIAchievement::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  // A hidden screen ignores the events, since OnCustomShow reloads it anyway. The lambda holds a
  // bare this, so OnDestroy has to remove both listeners.
  auto reload = [this](engine::Component*, const std::any&) {
    if (gameObject()->activeInHierarchy()) Reload();
  };
  RegisterListener(this, EventID::UpdateAchievementProcess, reload);
  RegisterListener(this, EventID::UpdateQuestProcess, reload);
}

void ModuleUIAchievement::OnDestroy() {
  RemoveListener(this, EventID::UpdateAchievementProcess);
  RemoveListener(this, EventID::UpdateQuestProcess);
  AnimatorUGUIPanel::OnDestroy();
}

void ModuleUIAchievement::OnCustomStart() {
  EnsureRows();
  Reload();
}

void ModuleUIAchievement::EnsureRows() {
  AchievementManager* achievements = AchievementManager::Instance();
  QuestManager* quests = QuestManager::Instance();
  const size_t wantA = achievements ? achievements->GetListAchievementCurrent(false).size() : 0;
  const size_t wantQ =
      quests && quests->userQuests() ? quests->userQuests()->allQuestState.size() : 0;
  // The content height follows the rows in use: 4 rows give 4 * 250 + 40 = 1040.
  auto size = [](engine::Transform* content, size_t rows) {
    if (!content) return;
    if (auto* rt = content->gameObject()->GetComponent<engine::RectTransform>())
      rt->sizeDelta.y = static_cast<float>(rows) * kRowHeight + 40;
  };
  // Rows are only added, never removed. Each pass appends an entry even if the layout returns
  // null, so the loop ends, and a missing prefab or parent skips it.
  while (achievementPrefab && contentPos && achievementRows.size() < wantA)
    achievementRows.emplace_back(achievementPrefab(contentPos.get()));
  while (questPrefab && questContentPos && questRows.size() < wantQ)
    questRows.emplace_back(questPrefab(questContentPos.get()));
  // Rows beyond the current count are hidden and kept for a later, longer list.
  for (size_t k = 0; k < achievementRows.size(); ++k)
    if (EleAchievement* e = achievementRows[k].get()) e->gameObject()->SetActive(k < wantA);
  for (size_t k = 0; k < questRows.size(); ++k)
    if (EleQuest* e = questRows[k].get()) e->gameObject()->SetActive(k < wantQ);
  size(contentPos.get(), wantA);
  size(questContentPos.get(), wantQ);
}

void ModuleUIAchievement::Reload() {
  EnsureRows();
  if (AchievementManager* m = AchievementManager::Instance()) {
    std::vector<AchievementCsv*> list = m->SortedCurrent();
    // Bounded by both lists, as rows may be fewer than entries when the layout gave no prefab.
    for (size_t k = 0; k < list.size() && k < achievementRows.size(); ++k)
      if (EleAchievement* e = achievementRows[k].get()) e->LoadData(*list[k]);
  }
  QuestManager* quests = QuestManager::Instance();
  if (quests) {
    std::vector<UserQuestState> states = quests->SortedStates();
    for (size_t k = 0; k < states.size() && k < questRows.size(); ++k)
      if (EleQuest* e = questRows[k].get()) e->LoadData(states[k]);
  }
  if (engine::GameObject* b = questBadge.get()) b->SetActive(quests && quests->CheckCanClamQuest());
}

void ModuleUIAchievement::ShowTab(int tab) {
  // Any number other than kQuests selects the achievements, so tab_ holds a valid tab from here
  // on.
  tab_ = tab == kQuests ? kQuests : kAchievements;
  if (engine::ScrollView* s = scrollAchievement.get())
    s->gameObject()->SetActive(tab_ == kAchievements);
  if (engine::ScrollView* s = scrollQuest.get()) s->gameObject()->SetActive(tab_ == kQuests);
  for (size_t k = 0; k < tabSelected.size(); ++k)
    if (engine::GameObject* g = tabSelected[k].get()) g->SetActive(static_cast<int>(k) == tab_);
  engine::ScrollView* s = tab_ == kQuests ? scrollQuest.get() : scrollAchievement.get();
  if (s) s->SetNormalizedPosition({0, 1});
}

void ModuleUIAchievement::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  // An int among the panel data picks the tab, the last one winning; without one the screen
  // reopens on the tab it had. ShowTab then corrects a number that is no tab.
  for (const std::any& d : data)
    if (const int* tab = std::any_cast<int>(&d)) tab_ = *tab;
  ShowTab(tab_);
  Reload();
  StartCoroutine(RestartTitleBar());
}

engine::Routine ModuleUIAchievement::RestartTitleBar() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (PanelTween* t = titleBarAnim.get()) t->Restart();
}

void ModuleUIAchievement::OnClickClose() {
  PlayClickSound();
  // Stops a title bar restart that is still waiting, which could otherwise replay the bar while it
  // is being hidden.
  StopAllCoroutines();
  StartCoroutine(CloseAfterTitle());
}

engine::Routine ModuleUIAchievement::CloseAfterTitle() {
  // The panel closes only after the title bar's hide animation has finished.
  co_await PanelTween::Hide(titleBarAnim);
  Close();
}
