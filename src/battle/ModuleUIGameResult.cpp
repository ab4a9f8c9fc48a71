/*
 * Shows the outcome of a battle, pays gold for rewarded videos and starts the way on. OnCustomShow
 * reads the result from the panel data, clears what the last showing left and subscribes to ad
 * completions; Update then pops the stars in on a victory. The video buttons go through AskVideo,
 * which notes the chosen offer for the completion handler to pay. The other buttons go through
 * Leave, which hides the screen and calls Go once no advertisement is showing.
 */
#include "battle/ModuleUIGameResult.hpp"

#include <algorithm>
#include <cmath>

#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/NumberLabel.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

std::string Money(long long v) {
  return UtilityGame::formatMoney(static_cast<int64_t>(v));
}

}  // namespace

void ModuleUIGameResult::OnCustomShow(const PanelData& data) {
  BattlePopupPanel::OnCustomShow(data);
  // Missing or wrongly typed data falls back to a default: defeat, 0 gold, a plain StageStars. The
  // type tests come before any_cast, which would throw on a mismatch.
  victory_ = !data.empty() && data[0].type() == typeid(bool) && std::any_cast<bool>(data[0]);
  gold_ = data.size() > 1 && data[1].type() == typeid(int)
              ? std::max(0, std::any_cast<int>(data[1]))
              : 0;
  stageStars_ = data.size() > 2 && data[2].type() == typeid(StageStars)
                    ? std::any_cast<StageStars>(data[2])
                    : StageStars{};
  stageStars_.stars = std::clamp(stageStars_.stars, 0, StageStars::kMaxStars);
  // The paid flags allow each offer once per showing, so they are cleared together with the
  // buttons being enabled again.
  x4Paid_ = freePaid_ = videoAsked_ = false;
  shownFor_ = 0;
  if (videoX4Btn) videoX4Btn->interactable = true;
  if (freeCoinBtn) freeCoinBtn->interactable = true;
  Unsubscribe();
  engine::Ref<ModuleUIGameResult> self(this);
  listener_ = AdsManager::RewardedAdCompleted().AddListener(
      [self](const std::string& network, const std::string& location) {
        if (self) self->RewardedAdCompletedHandler(network, location);
      });
  if (victory_) {
    ShowElementVictory(true);
    ProcessVictory();
    // Runs when the victory widgets are filled but before the free-coin text below is written, so
    // a hook's change to that text would be lost.
    if (onVictoryShown) onVictoryShown(*this);
  } else {
    ShowElementVictory(false);
  }
  // Texts are written over the labels' own, so showing the result again allocates nothing.
  if (getVideoRewardValue) {
    std::string& text = getVideoRewardValue->text;
    text.clear();
    Localize::AppendLocalizedStringOrKey(text, "can_get");
    text += " <color=yellow>";
    // A stage gold of 100 offers 2 * 100 + 20 = 220; with 0 gold the offer is still 20.
    text += Money(GetCurrentGoldWhenSeeVideo(gold_));
    text += "</color> <sprite=0>";
  }
}

void ModuleUIGameResult::Unsubscribe() {
  if (listener_) AdsManager::RewardedAdCompleted().RemoveListener(listener_);
  listener_ = 0;
}

void ModuleUIGameResult::OnDisable() {
  Unsubscribe();
}

void ModuleUIGameResult::OnHideStarted() {
  // A video that completes after the screen went pays nothing.
  Unsubscribe();
  videoAsked_ = false;
}

void ModuleUIGameResult::ShowElementVictory(bool isShow) {
  for (engine::GameObject* go : {winStageInfoObj.get(), victoryObj.get(), nextBtn.get()})
    if (go) go->SetActive(isShow);
  for (engine::GameObject* go : {replayBtn.get(), defeatObj.get()})
    if (go) go->SetActive(!isShow);
  // Only the x4 offer is tied to a victory here; freeCoinBtn is left as it is for both results.
  if (videoX4Btn) videoX4Btn->gameObject()->SetActive(isShow);
}

void ModuleUIGameResult::ProcessVictory() {
  if (rewardX4Value) {
    rewardX4Value->text.assign("+");
    // The same formula pays out in ProcessVideo_X4: a stage gold of 100 shows and pays 400.
    rewardX4Value->text += Money(GoldX4(gold_));
    rewardX4Value->text += " <sprite=0>";
  }
  if (videoX4Label) {
    videoX4Label->text.clear();
    Localize::AppendLocalizedStringOrKey(videoX4Label->text, "see_video");
    videoX4Label->text += " <size=60><color=yellow>x4</color></size>";
  }
  if (stageRewardValue) {
    stageRewardValue->text = "+0";
    // The count runs on after this method returns, so the callback holds its own Ref and tests it
    // in case the label is destroyed meanwhile.
    engine::Ref<engine::Label> label = stageRewardValue;
    NumberLabel counter;
    counter.setText = [label](const std::string& t) {
      if (!label) return;
      label->text.assign("+");
      label->text += t;
    };
    // The count reaches the stage's gold halfway through its time.
    StartCoroutine(UtilityGame::IEChangeNumber(counter, 0, gold_, kCountSeconds * 2, 1, 0.35f));
  }
  // Earned stars shine; the others stay as dim outlines of what a better run gets.
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::GameObject* s = stars[i].get();
    if (!s) continue;
    // Scale 0 hides the stars until Update grows them.
    s->transform()->SetLocalScale({0, 0, 1});
    // Star i is earned when i is below the count: with 2 stars, indexes 0 and 1 turn white and
    // index 2 stays dim.
    if (auto* img = s->GetComponent<engine::Image>())
      img->color = static_cast<int>(i) < stageStars_.stars
                       ? engine::Color::white()
                       : engine::Color(0.25f, 0.27f, 0.34f, 0.35f);
  }
  if (starNote) SetStarNote(starNote->text, stageStars_);
}

std::string ModuleUIGameResult::StarNoteText(const StageStars& s) {
  std::string out;
  SetStarNote(out, s);
  return out;
}

void ModuleUIGameResult::SetStarNote(std::string& out, const StageStars& s) {
  out.clear();
  // A second chance replaces the health text altogether, so healthPercent is not read in that
  // case.
  if (s.secondChance) {
    Localize::AppendLocalizedStringOrKey(out, "stars_second_chance");
    return;
  }
  // Keeps its capacity between calls, so loading the pattern again needs no new memory once it has
  // grown.
  thread_local std::string format;
  format.clear();
  Localize::AppendLocalizedStringOrKey(format, "stars_health_left");
  UtilityGame::FormatInto(out, format, {std::to_string(s.healthPercent)});
}

void ModuleUIGameResult::Update() {
  if (!victory_ || stars.empty()) return;
  // Unscaled time lets the stars pop in even while game time is slowed or stopped.
  shownFor_ += engine::Time::unscaledDeltaTime;
  // Stars pop in one after another, overshooting a little.
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    // Star i starts after 0.3 + 0.22 * i seconds and grows for 0.3: star 0 from 0.3 to 0.6, star 2
    // from 0.74 to 1.04. The clamp holds it at 0 before its turn and at 1 afterwards.
    float t = std::clamp((shownFor_ - 0.3f - 0.22f * static_cast<float>(i)) / 0.3f, 0.f, 1.f);
    // Dividing by sin(2.2) makes the curve end at 1, so there is no jump when t reaches 1.
    // Halfway, at t = 0.5, the scale is about 1.10 * 1.125 = 1.24, already past full size.
    float s = t < 1 ? std::sin(t * 2.2f) / std::sin(2.2f) * (1 + 0.25f * (1 - t)) : 1.f;
    stars[i]->transform()->SetLocalScale({s, s, 1});
  }
}

void ModuleUIGameResult::ShowInterAds() {
  if (AdsManager::IsInterstitialAdReady()) AdsManager::ShowInterstitialAd();
}

void ModuleUIGameResult::Leave(Way way) {
  // Comes before the analytics and the advertisement, so a second tap on a way-on button repeats
  // neither.
  if (!BeginLeave()) return;
  PlayClickSound();
  const BattleContext& ctx = BattleContext::Get();
  switch (way) {
    case Way::Next:
      AnalyticsEvents::GameResultButton("Next_Level");
      break;
    case Way::Replay:
      AnalyticsEvents::GameResultButton("Replay");
      break;
    case Way::Upgrade:
      AnalyticsEvents::GameResultButton("Upgrade");
      break;
    case Way::Home:
      // Packs map and stage into one number: map 3, stage 7 gives 37. The numbers stay distinct as
      // long as stageId is below 10.
      AnalyticsEvents::GameResultHome(ctx.mapId * 10 + ctx.stageId);
      break;
  }
  // Asked for before the hide, so that the callback below can see whether an advertisement is on
  // screen.
  ShowInterAds();
  HideThen([way] {
    // The way on starts once an advertisement on screen has gone: the intro of the next
    // stage runs partly in real time and must not play out under a paused game.
    if (AdsManager::showing()) {
      // This screen is already hidden here, so the wait runs on the current PanelUGUIControl
      // instead of on this panel.
      if (PanelUGUIControl* c = PanelUGUIControl::Current())
        c->StartCoroutine(AfterAd([way] { Go(way); }));
      return;
    }
    Go(way);
  });
}

// The function is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle by then.
engine::Routine ModuleUIGameResult::AfterAd(std::function<void()> then) {
  co_await engine::WaitWhile{[] { return AdsManager::showing(); }};
  then();
}

void ModuleUIGameResult::Go(Way way) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  switch (way) {
    case Way::Next:
      gm->ProcessNextLevel();
      break;
    case Way::Replay:
      gm->ProcessReplayGame();
      break;
    case Way::Upgrade:
      gm->ProcessBackToHome();
      // Upgrade is the way home plus this hook, which must come after the return to the menu has
      // been started.
      if (openUpgradeScreen) openUpgradeScreen();
      break;
    case Way::Home:
      gm->ProcessBackToHome();
      break;
  }
}

void ModuleUIGameResult::OnClickNext() {
  Leave(Way::Next);
}
void ModuleUIGameResult::OnClickReplay() {
  Leave(Way::Replay);
}
void ModuleUIGameResult::OnClickHome() {
  Leave(Way::Home);
}
void ModuleUIGameResult::OnClickUpgrade() {
  Leave(Way::Upgrade);
}

void ModuleUIGameResult::AskVideo(bool freeCoin) {
  // An offer is blocked by its own paid flag alone, so both videos can be taken in one showing,
  // once each.
  if (leaving() || (freeCoin ? freePaid_ : x4Paid_)) return;
  PlayClickSound();
  // The completion event carries just network and location, so the offer must be noted before the
  // video starts.
  isSeeFreeCoinVideo = freeCoin;
  if (BattleContext::Get().testMode) {
    if (freeCoin)
      ProcessFreeCoin();
    else
      ProcessVideo_X4();
    return;
  }
  // Stays false without a ready video, so a completion meant for another screen is not paid here.
  videoAsked_ = AdsManager::IsRewardedAdReady();
  AdsManager::CheckAndShowRewardAd();
}

void ModuleUIGameResult::OnClickVideo_X4() {
  AskVideo(false);
}
void ModuleUIGameResult::OnClickFreeCoin() {
  AskVideo(true);
}

void ModuleUIGameResult::RewardedAdCompletedHandler(const std::string&, const std::string&) {
  if (!videoAsked_ || leaving()) return;  // not ours, or the screen is going
  // Cleared before paying, so a repeated completion event pays nothing.
  videoAsked_ = false;
  if (isSeeFreeCoinVideo)
    ProcessFreeCoin();
  else
    ProcessVideo_X4();
}

void ModuleUIGameResult::PayGold(int amount) {
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), amount,
                       true);
  // The notice repeats the amount just added, formatted like the offers.
  if (PopupManager* p = PopupManager::Instance())
    p->ShowPopup(PopupType::ShowItem,
                 {0, UtilityGame::Format(
                         Localize::GetLocalizedStringOrKey("get_resource_value"),
                         {Money(amount) + " " + Localize::GetLocalizedStringOrKey("gold")})});
}

void ModuleUIGameResult::ProcessVideo_X4() {
  if (x4Paid_) return;
  // Set before the payment, so a further call in the same showing returns above.
  x4Paid_ = true;
  int a = GoldX4(gold_);
  AnalyticsEvents::GameResultVideo("Multi_x4_Coin", a);
  PayGold(a);
  if (videoX4Btn) videoX4Btn->interactable = false;
}

void ModuleUIGameResult::ProcessFreeCoin() {
  if (freePaid_) return;
  freePaid_ = true;
  // Worked out from the stage's gold alone, so taking the x4 offer first does not raise it.
  int a = GetCurrentGoldWhenSeeVideo(gold_);
  AnalyticsEvents::GameResultVideo("Free_Coin", a);
  PayGold(a);
  if (freeCoinBtn) freeCoinBtn->interactable = false;
}
