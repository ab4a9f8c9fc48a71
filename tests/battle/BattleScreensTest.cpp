// The continue, out-of-arrows and result screens, driven the way their buttons drive them.
#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ModuleUIBuyArrowPopup.hpp"
#include "battle/ModuleUIContinue.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "battle/StageStars.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/Analytics.hpp"
#include "services/Localize.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

namespace {

// The same numbers appear as the sprite tags in the labels: sprite=0 beside gold amounts and
// sprite=1 beside gem prices.
constexpr int kGoldItem = 0, kGemItem = 1;

// Finds a screen only while it is open. The result is null when there is no current panel control,
// when the controller is absent or of another type than T, or when the screen is closed, so
// callers assert on it before use.
template <class T>
T* Screen(MainMenuPanelType type) {
  PanelUGUIControl* c = PanelUGUIControl::Current();
  auto* p = c ? dynamic_cast<T*>(c->GetControllerUI(type)) : nullptr;
  return p && p->IsOpened() ? p : nullptr;
}

ModuleUIGameResult* Result() {
  return Screen<ModuleUIGameResult>(MainMenuPanelType::GameResultPopup);
}

// Counts events by name and parameter. Tests also expect 0 from it, to prove that a press was
// ignored.
int EventCount(const std::string& name, const std::string& parameter) {
  int n = 0;
  for (const AnalyticsEvent& e : Analytics::Recorded())
    n += e.name == name && e.parameter == parameter;
  return n;
}

// Adds shortcuts for the result screen and the yes/no notice to the HUD fixture.
class BattleScreensTest : public HudFixture {
 protected:
  // The result screen as a finished stage opens it, with the stage's gold.
  ModuleUIGameResult* OpenResult(bool victory, int gold) {
    // The arguments go in the order victory, then gold. No battle has to be running; the wait
    // gives the screen time to open, and a null return means it did not.
    PanelUGUIControl::Current()->OpenPopupOnly(MainMenuPanelType::GameResultPopup, {victory, gold});
    Wait(0.5f);
    return Result();
  }
  void PressYes() {
    auto buttons =
        PopupManager::Instance()->moduleUINoti->yesNoBar->GetComponentsInChildren<engine::Button>();
    // A failed ASSERT leaves only this helper, and the calling test goes on. The check proves that
    // both answers are offered before yes is pressed.
    ASSERT_EQ(buttons.size(), 2u);
    PopupManager::Instance()->moduleUINoti->ClickBtnYes();
  }
};

TEST_F(BattleScreensTest, ContinueCountsNineToZeroThenOpensTheDefeat) {
  StartRound();
  // The hero is brought down directly instead of by a hit, so health is set to 0 by hand before
  // die().
  hero()->currentHP = 0;
  hero()->die();
  Run(3.2f);  // the continue screen follows the fall by 3 s
  ModuleUIContinue* c = Screen<ModuleUIContinue>(MainMenuPanelType::ContinuePopup);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->timeCountDownLabel->text, "10");
  std::vector<std::string> shown;
  // Samples the label every frame for 630 frames, 10.5 s, and stores a text only when it differs
  // from the last. A skipped number, a repeated countdown or one that runs below 0 would all
  // change the list.
  for (int i = 0; i < 10 * 60 + 30; ++i) {
    app.Frame(1.0 / 60);
    if (shown.empty() || shown.back() != c->timeCountDownLabel->text)
      shown.push_back(c->timeCountDownLabel->text);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  Wait(0.5f);
  // Comparing the whole list proves that the defeat opened once and that no victory came with it.
  EXPECT_EQ(resultsShown, std::vector<bool>{false});
  ASSERT_NE(Result(), nullptr);
  EXPECT_FALSE(Result()->victory());
  // A countdown that runs out is recorded as a cancel, though nobody pressed the button.
  EXPECT_EQ(EventCount("Continue_Game", "Click_Cancel"), 1);
}

TEST_F(BattleScreensTest, ContinueInTestModeRevivesWithTheArrowsKept) {
  // In test mode the revival needs no finished video: this test never completes an ad, yet the
  // hero comes back.
  BattleContext::Get().testMode = true;
  StartRound();
  hero()->UpdateArrowNumber(7);
  hero()->die();
  Run(3.2f);
  ModuleUIContinue* c = Screen<ModuleUIContinue>(MainMenuPanelType::ContinuePopup);
  ASSERT_NE(c, nullptr);
  c->OnClickContinue();
  c->OnClickCancel();  // a second press while it leaves does nothing
  Wait(3);
  EXPECT_TRUE(resultsShown.empty());
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_EQ(hero()->arrowNumber, 7);
  EXPECT_FLOAT_EQ(hero()->currentHP, static_cast<float>(hero()->maxHP));
  EXPECT_EQ(EventCount("Continue_Game", "See_Video"), 1);
  EXPECT_EQ(EventCount("Continue_Game", "Click_Cancel"), 0);
}

TEST_F(BattleScreensTest, ExactlyTenGemsBuyFiveArrowsAndLeaveNone) {
  // Exactly the price, the smallest balance that can pay; the next test uses 9 to cover the other
  // side of the limit.
  Give(kGemItem, 10);
  StartRound();
  hero()->UpdateArrowNumber(0);
  GameManager::instance->onClickDown({0, 0});  // a touch with no arrows left
  Wait(0.5f);
  auto* b = Screen<ModuleUIBuyArrowPopup>(MainMenuPanelType::BuyArrowPopup);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->buyBtnLabel->text, "10 <sprite=1>");
  EXPECT_EQ(b->arrowAdditiveValue->text, "+5");
  b->OnClickOk();
  b->OnClickOk();  // pressed twice: paid once
  Wait(0.5f);
  // With only 10 gems a second payment could not go through anyway, so the event count below is
  // what shows that the second press was ignored.
  EXPECT_EQ(Owned(kGemItem), 0);
  EXPECT_EQ(hero()->arrowNumber, 5);
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_EQ(EventCount("Out_Of_Arrow", "Click_OK_State"), 1);
}

TEST_F(BattleScreensTest, NineGemsOfferTheVideoInsteadAndTakeNothing) {
  Give(kGemItem, 9);
  StartRound();
  hero()->UpdateArrowNumber(0);
  GameManager::instance->onClickDown({0, 0});
  Wait(0.5f);
  auto* b = Screen<ModuleUIBuyArrowPopup>(MainMenuPanelType::BuyArrowPopup);
  ASSERT_NE(b, nullptr);
  b->OnClickOk();
  // Pressing OK with too few gems only asks a question; the balance stays untouched until the
  // player answers.
  EXPECT_EQ(Owned(kGemItem), 9);
  EXPECT_EQ(Notice(),
            UtilityGame::Format(Localize::GetLocalizedStringOrKey("not_enough_gem_buy_arrow"),
                                {"10 <sprite=1>"}));
  PressYes();  // watch the video
  // The ad is only requested at this point. The arrows are expected after Finish reports it as
  // completed.
  EXPECT_EQ(ads->shown, 1);
  ads->Finish();
  Wait(0.5f);
  EXPECT_EQ(hero()->arrowNumber, 5);
  // A second completion that arrives late pays nothing more.
  hero()->UpdateArrowNumber(2);
  AdsManager::RewardedAdCompleted().Invoke("house", "rewarded");
  Wait(0.5f);
  EXPECT_EQ(hero()->arrowNumber, 2);
}

TEST_F(BattleScreensTest, DecliningTheArrowsEndsInDefeat) {
  StartRound();
  hero()->UpdateArrowNumber(0);
  GameManager::instance->onClickDown({0, 0});
  Wait(0.5f);
  auto* b = Screen<ModuleUIBuyArrowPopup>(MainMenuPanelType::BuyArrowPopup);
  ASSERT_NE(b, nullptr);
  // Closing does not lose the stage yet. The player is first offered a video for arrows, and the
  // defeat follows only when that is declined too.
  b->OnClickClose();
  EXPECT_EQ(Notice(), Localize::GetLocalizedStringOrKey("want_see_video_get_arrow"));
  PopupManager::Instance()->moduleUINoti->ClickBtnNo();
  Wait(0.5f);
  EXPECT_EQ(resultsShown, std::vector<bool>{false});
}

TEST_F(BattleScreensTest, VictoryShowsTheStageGoldAndItsOffers) {
  ModuleUIGameResult* r = OpenResult(true, 50);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->nextBtn->activeSelf());
  EXPECT_FALSE(r->replayBtn->activeSelf());
  EXPECT_TRUE(r->videoX4Btn->gameObject()->activeSelf());
  // The offer is four times the stage gold: 4 x 50 = 200, and further down 4 x 1500 = 6000,
  // written with a comma. The free coin offer is the same 120 that a defeat shows.
  EXPECT_EQ(r->rewardX4Value->text, "+200 <sprite=0>");
  EXPECT_EQ(r->getVideoRewardValue->text,
            Localize::GetLocalizedStringOrKey("can_get") + " <color=yellow>120</color> <sprite=0>");
  Wait(ModuleUIGameResult::kCountSeconds + 0.5f);
  EXPECT_EQ(r->stageRewardValue->text, "+50");  // counted up
  // Money formatting for larger stages.
  r = OpenResult(true, 1500);
  EXPECT_EQ(r->rewardX4Value->text, "+6,000 <sprite=0>");
}

TEST_F(BattleScreensTest, DefeatShowsNoNextAndNoX4ButTheFreeCoin) {
  ModuleUIGameResult* r = OpenResult(false, 50);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->nextBtn->activeSelf());
  EXPECT_TRUE(r->replayBtn->activeSelf());
  EXPECT_FALSE(r->videoX4Btn->gameObject()->activeSelf());
  EXPECT_FALSE(r->winStageInfoObj->activeSelf());
  // Checks the whole chain of parents, not just the button's own flag, since a button inside a
  // hidden part would still count as active by itself.
  EXPECT_TRUE(r->freeCoinBtn->gameObject()->activeInHierarchy());
  EXPECT_EQ(r->getVideoRewardValue->text,
            Localize::GetLocalizedStringOrKey("can_get") + " <color=yellow>120</color> <sprite=0>");
}

TEST_F(BattleScreensTest, EachVideoPaysOnceAndALateCompletionPaysNothing) {
  struct Case {
    bool freeCoin;
    // The x4 video pays 4 x 50 = 200; the free coin pays its fixed 120.
    int pays;
  } cases[] = {{false, 200}, {true, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeCoin ? "free coin" : "x4");
    ModuleUIGameResult* r = OpenResult(true, 50);
    ASSERT_NE(r, nullptr);
    // Gold carries over from one pass to the next, so payments are measured from this reading: 0
    // to 200 in the first pass, 200 to 320 in the second.
    long long gold = Owned(kGoldItem);
    c.freeCoin ? r->OnClickFreeCoin() : r->OnClickVideo_X4();
    ads->Finish();
    EXPECT_EQ(Owned(kGoldItem), gold + c.pays);
    // The button is spent; pressing it again or a repeated completion pays nothing.
    engine::Button* b = c.freeCoin ? r->freeCoinBtn.get() : r->videoX4Btn.get();
    EXPECT_FALSE(b->interactable);
    c.freeCoin ? r->OnClickFreeCoin() : r->OnClickVideo_X4();
    ads->Finish();
    // This completion is raised directly, without a request from the screen, and must not be taken
    // for a paid video.
    AdsManager::RewardedAdCompleted().Invoke("house", "rewarded");
    EXPECT_EQ(Owned(kGoldItem), gold + c.pays);
    PopupManager::Instance()->HidePopup(PopupType::ShowItem);
    // A video asked for before leaving, completing after: nothing.
    long long after = Owned(kGoldItem);
    // The other offer is used here because its button has not been spent in this pass. The order
    // matters: ask for the video, leave with Replay, and only then let it finish.
    c.freeCoin ? r->OnClickVideo_X4() : r->OnClickFreeCoin();
    r->OnClickReplay();
    ads->Finish();
    Wait(0.5f);
    EXPECT_EQ(Owned(kGoldItem), after);
  }
}

TEST_F(BattleScreensTest, TestModeVideosPayAtOnceAndStillOnlyOnce) {
  BattleContext::Get().testMode = true;
  ModuleUIGameResult* r = OpenResult(true, 50);
  ASSERT_NE(r, nullptr);
  r->OnClickVideo_X4();
  r->OnClickVideo_X4();
  r->OnClickFreeCoin();
  // Both rewards arrive without an ad being shown. The second x4 press adds nothing, otherwise the
  // sum would be 520 instead of 320.
  EXPECT_EQ(Owned(kGoldItem), 200 + 120);
  EXPECT_EQ(ads->shown, 0);
  EXPECT_EQ(EventCount("Game_Result", "Multi_x4_Coin"), 1);
  EXPECT_EQ(EventCount("Game_Result", "Free_Coin"), 1);
}

TEST_F(BattleScreensTest, NextActsOnceAndStartsTheNextStage) {
  StartBattle({-1});  // won at once; the result screen opens 2 s later
  BattleScreens::showHud();
  Run(4.5f);
  ModuleUIGameResult* r = Result();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->victory());
  int starts = 0;
  // Counts stage starts by the event they post. It is registered after the first stage has begun,
  // so only the start caused by Next is counted.
  RegisterListener(
      GameManager::instance, EventID::UpdateMainGameElement,
      [&starts](engine::Component*, const std::any&) { ++starts; }, 77);
  // Three presses follow with no time between them, as from a hasty player. The first one decides,
  // so the Replay must leave neither a start nor an event.
  r->OnClickNext();
  r->OnClickNext();
  r->OnClickReplay();
  Wait(0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Result(), nullptr);
  EXPECT_EQ(EventCount("Game_Result", "Next_Level"), 1);
  EXPECT_EQ(EventCount("Game_Result", "Replay"), 0);
  EXPECT_EQ(PanelUGUIControl::Current()->currentWindow, MainMenuPanelType::None);
}

TEST(StageStars, HealthLeftAndSecondChancesGiveTheStars) {
  // A second chance always leaves 1 star; without one, half the health or more gives 3 and less
  // gives 2. The percentage drops its fraction and stays within 0 to 100: 49.9 becomes 49, 150
  // becomes 100 and -5 becomes 0. A maximum of 0 gives 0 percent instead of a division by zero,
  // and 333 of 666 is exactly half.
  struct Case {
    float hp;
    int max, secondChances;
    int stars, percent;
  } cases[] = {
      {100, 100, 0, 3, 100}, {50, 100, 0, 3, 50},  {49.9f, 100, 0, 2, 49}, {1, 100, 0, 2, 1},
      {150, 100, 0, 3, 100}, {-5, 100, 0, 2, 0},   {100, 100, 1, 1, 100},  {10, 100, 2, 1, 10},
      {0, 0, 0, 2, 0},       {333, 666, 0, 3, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.max) + " chances " +
                 std::to_string(c.secondChances));
    StageStars s = StageStars::For(c.hp, c.max, c.secondChances);
    EXPECT_EQ(s.stars, c.stars);
    EXPECT_EQ(s.healthPercent, c.percent);
    EXPECT_EQ(s.secondChance, c.secondChances > 0);
  }
}

// A won stage's result shows the stars its end earned, the others dim, and says why.
TEST_F(BattleScreensTest, VictoryStarsFollowTheHealthLeftAndSecondChances) {
  struct Case {
    // A share of the hero's full health, not points: 0.3 should read as 30 percent in the note.
    float health;
    int secondChances;
    int stars;
    std::string note;
  } cases[] = {
      {1.f, 0, 3,
       UtilityGame::Format(Localize::GetLocalizedStringOrKey("stars_health_left"), {100})},
      {0.3f, 0, 2,
       UtilityGame::Format(Localize::GetLocalizedStringOrKey("stars_health_left"), {30})},
      {1.f, 1, 1, Localize::GetLocalizedStringOrKey("stars_second_chance")},
  };
  GameManager* gm = StartBattle({0, 0});
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(WaitForRound());
  Hero* hero = gm->currentHero.get();
  ASSERT_NE(hero, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Health and second chances must be in place before the screen opens, as the stars are worked
    // out from them. One battle serves all the cases, so both are overwritten on each pass.
    hero->currentHP = hero->maxHP * c.health;
    gm->secondChances = c.secondChances;
    BattleScreens::openResult(true);  // as the won stage opens it
    Wait(1.5f);
    ModuleUIGameResult* r = Result();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->starsEarned(), c.stars);
    EXPECT_EQ(r->starNote->text, c.note);
    ASSERT_EQ(r->stars.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      auto* img = r->stars[static_cast<size_t>(i)]->GetComponent<engine::Image>();
      // Comparing two bools checks lit and dim stars alike: with 2 earned, stars 0 and 1 must be
      // white and star 2 must not.
      EXPECT_EQ(img->color == engine::Color::white(), i < c.stars) << "star " << i;
      EXPECT_GT(r->stars[static_cast<size_t>(i)]->transform()->localScale().x, 0.9f)
          << "popped in";
    }
  }
  // A revival and bought arrows are counted; the next stage starts without them.
  gm->secondChances = 0;
  gm->AddArrowsToContinueGame(5);
  EXPECT_EQ(gm->secondChances, 1);
  gm->onStartGame();
  EXPECT_EQ(gm->secondChances, 0);
  // A defeat earns none.
  ModuleUIGameResult* r = OpenResult(false, 10);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->starsEarned(), 0);
}

TEST_F(BattleScreensTest, HomeSendsTheStageAndGoesBack) {
  int homes = 0;
  // Replaces the way back to the main menu with a counter, so the test sees the call without
  // opening the menu.
  BattleContext::Get().showMainMenu = [&homes] { ++homes; };
  StartRound();
  ModuleUIGameResult* r = OpenResult(false, 10);
  ASSERT_NE(r, nullptr);
  r->OnClickHome();
  Wait(0.5f);
  EXPECT_EQ(homes, 1);
  ASSERT_EQ(Analytics::Recorded().empty(), false);
  // Other events may be recorded as well, so the list is searched for one that matches in name,
  // parameter and value. The value is wrapped as a std::string to compare with the type the event
  // holds.
  bool sent = false;
  for (const AnalyticsEvent& e : Analytics::Recorded())
    sent = sent || (e.name == "Game_Result" && e.parameter == "Home" &&
                    e.value == AnalyticsEvent::Value(std::string("At_Level_0")));
  EXPECT_TRUE(sent);
}

}  // namespace
