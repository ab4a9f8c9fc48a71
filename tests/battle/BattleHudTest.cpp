// The battle HUD: round label, health bars, arrow counter and the four booster buttons.
#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/EleCoolDown.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HudFillImage.hpp"
#include "battle/HudNumber.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/GameTables.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/Analytics.hpp"
#include "services/Localize.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"

namespace {

using engine::GameObject;

// Resource ids as Give and Owned take them. The ids 4 to 7 are also what ItemEarn::buttonPosition
// is asked with further down.
constexpr int kGold = 0, kGem = 1, kFire = 4, kShield = 5, kHealing = 6, kThree = 7;

// Expected texts go through the localization lookup too, so the tests do not depend on the wording
// of one language.
std::string L(const char* key) {
  return Localize::GetLocalizedStringOrKey(key);
}

// Counts the events in which both name and parameter match, whatever their value; each match adds
// 1 as a converted bool. Comparing with an exact number therefore also catches an event sent
// twice.
int CountEvents(const std::string& name, const std::string& parameter) {
  int n = 0;
  for (const AnalyticsEvent& e : Analytics::Recorded())
    n += e.name == name && e.parameter == parameter;
  return n;
}

class BattleHudTest : public HudFixture {};

TEST_F(BattleHudTest, RoundLabelNamesTheBossOnTheLastRound) {
  struct Case {
    int round, rounds;
    std::string want;
  } cases[] = {
      {5, 5, " (" + L("boss") + ")"},
      {4, 5, L("round") + ": 4 - <color=red>5</color>"},
      {1, 3, L("round") + ": 1 - <color=red>3</color>"},
  };
  for (const Case& c : cases) {
    // The maximum has to be set before the label is updated, since the same round reads
    // differently against it: 5 of 5 is the boss, while 4 of 5 keeps both numbers. Rounds count
    // from 1 here.
    hud->maxRoundAtStage = c.rounds;
    hud->UpdateInfoRound(c.round);
    EXPECT_EQ(hud->labelLevel->text, c.want) << c.round << "/" << c.rounds;
  }
}

TEST_F(BattleHudTest, ShowsTheBattleFromItsEventsOnly) {
  // Three rounds are listed, which is where the maximum of 3 and the plain first-round label come
  // from; a single round would already be the boss round.
  StartRound({0, 0, 4});
  EXPECT_TRUE(hud->display->activeSelf());
  EXPECT_EQ(hud->maxRoundAtStage, 3);
  EXPECT_EQ(hud->labelLevel->text, L("round") + ": 1 - <color=red>3</color>");
  EXPECT_EQ(hud->arrowNumberValue->value(), hero()->arrowNumber);
  EXPECT_EQ(hud->heroHPBar->hpLabel->value(), hero()->maxHP);
  EXPECT_TRUE(hud->enemyHPBar->gameObject()->activeSelf());
  EXPECT_EQ(hud->enemyHPBar->charName->text, enemy()->personName);
  EXPECT_FALSE(hud->enemyHPBar->bossMark->activeSelf());

  // The count is read before the shot, so the check holds for whatever number of arrows the hero
  // starts with.
  int before = hero()->arrowNumber;
  Shoot({-0.6f, -0.8f});
  Run(0.1f);
  EXPECT_EQ(hud->arrowNumberValue->value(), before - 1);
}

TEST_F(BattleHudTest, HealthBelowZeroShowsZeroAndTheFillEasesDown) {
  StartRound();
  Enemy* e = enemy();
  // Writing currentHP alone does not go through the hero's or enemy's own update, so UpdateHP
  // follows to pass the new value on to the bar.
  e->currentHP = e->maxHP * 0.5f;
  e->UpdateHP();
  EleAvatarHPBar* bar = hud->enemyHPBar.get();
  // The cast drops the fraction, as the label is expected to: with 101 health, half is 50.5 and
  // the label reads 50.
  EXPECT_EQ(bar->hpLabel->value(), static_cast<long long>(e->maxHP * 0.5f));
  EXPECT_FLOAT_EQ(bar->targetFill(), 0.5f);
  EXPECT_GT(bar->shownFill(), 0.5f);  // the number drops at once, the fill follows
  Run(EleAvatarHPBar::kEaseSeconds * 2);
  EXPECT_NEAR(bar->shownFill(), 0.5f, 0.01f);
  // Settled: half the fill draws and the trail, caught up, is gone.
  Run(1);
  // sliderHP is held as a more general type, so the cast reaches the image's own fill. This checks
  // what is drawn, not just the value the bar keeps.
  auto* fill = dynamic_cast<HudFillImage*>(bar->sliderHP.get());
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->shown, 0.5f, 0.01f);
  EXPECT_FALSE(bar->sliderTrail->gameObject()->activeSelf());

  // The label and the fill both stop at 0 for health of -30; neither may go negative.
  e->currentHP = -30;
  e->UpdateHP();
  EXPECT_EQ(bar->hpLabel->value(), 0);
  Run(1);
  EXPECT_FLOAT_EQ(bar->shownFill(), 0);
}

TEST_F(BattleHudTest, BossRoundMarksTheEnemyBar) {
  // With a single round the first one is also the last, so the label names the boss at once. The
  // HUD is shown by an explicit call because this test uses StartBattle, not StartRound.
  StartBattle({0}, true);
  BattleScreens::showHud();
  ASSERT_TRUE(WaitForRound());
  EXPECT_TRUE(hud->enemyHPBar->bossMark->activeSelf());
  EXPECT_EQ(hud->labelLevel->text, " (" + L("boss") + ")");
}

TEST_F(BattleHudTest, ButtonsShowTheOwnedCountOrThePrice) {
  // Only the shield is owned, so the two kinds of button can be compared in one battle: a count
  // for the shield, a price for the fire arrow.
  Give(kShield, 3);
  StartRound();
  EXPECT_FALSE(hud->shieldBooster->showsPrice());
  EXPECT_EQ(hud->shieldBooster->txtNum->text, "3");
  EXPECT_TRUE(hud->fireArrowBooster->showsPrice());
  // The expected price is read from the game tables, so changing a price there does not break the
  // test.
  const BoosterPriceData* fire = Tables().GetBoosterPriceData(BoosterItem::Fire_Arrow_Booster);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(hud->fireArrowBooster->price->text,
            std::to_string(fire->itemPrice.value) +
                " <sprite=" + std::to_string(fire->itemPrice.id) + ">");
  // A booster the store adds (a collected bonus item) shows at once.
  Give(kFire, 1);
  EXPECT_FALSE(hud->fireArrowBooster->showsPrice());
  EXPECT_EQ(hud->fireArrowBooster->txtNum->text, "1");
}

TEST_F(BattleHudTest, ASecondSpecialArrowWaitsForTheShot) {
  Give(kFire, 1);
  Give(kThree, 1);
  StartRound();
  hud->OnClickIncreasePower();
  EXPECT_TRUE(hud->isUsingSpecialArrow);
  EXPECT_TRUE(hero()->isUseIncreasePowerBooster);
  // The booster is used up by the press itself, not by the shot that follows.
  EXPECT_EQ(Owned(kFire), 0);

  hud->OnClickThreeArrow();
  EXPECT_EQ(Toast(), L("is_using_special_arrow"));
  // The refused press must leave the three-arrow booster in stock, otherwise the player would pay
  // for nothing.
  EXPECT_EQ(Owned(kThree), 1);
  // The button state is checked after some frames have run, not right after the press.
  Run(0.1f);
  EXPECT_FALSE(hud->threeArrowBooster->usable());  // greyed while it cannot be used

  Shoot({-0.6f, -0.8f});
  // The shot clears the flag, and only then can another special arrow be chosen. The next press
  // waits for the round to be ready again, as boosters are refused outside a running one.
  EXPECT_FALSE(hud->isUsingSpecialArrow);
  ASSERT_TRUE(WaitForRound());
  hud->OnClickThreeArrow();
  EXPECT_EQ(Owned(kThree), 0);
  EXPECT_TRUE(hud->isUsingSpecialArrow);
}

TEST_F(BattleHudTest, HealingIsBoughtAtHalfHealthAndRefusedAtFull) {
  const BoosterPriceData* price = Tables().GetBoosterPriceData(BoosterItem::Healing_Booster);
  ASSERT_NE(price, nullptr);
  int pays = price->itemPrice.id, cost = price->itemPrice.value;
  // Exactly the price is given, in whichever currency the table names, so a purchase must bring
  // the balance to 0 and any other amount taken shows.
  Give(pays, cost);
  StartRound();
  Hero* h = hero();

  hud->OnClickHealing();  // full health: the toast, nothing taken
  EXPECT_EQ(Toast(), L("noti_use_healing"));
  EXPECT_EQ(Owned(pays), cost);

  h->currentHP = h->maxHP * 0.5f;
  h->UpdateHP();
  hud->OnClickHealing();
  EXPECT_EQ(Owned(pays), 0);
  // A bought booster is used straight away and does not end up in the stock.
  EXPECT_EQ(Owned(kHealing), 0);
  EXPECT_GT(h->currentHP, h->maxHP * 0.5f);
  // The bar fills up over half a second, then shows the healed number.
  Run(EleAvatarHPBar::kHealSeconds + 0.1f);
  EXPECT_EQ(hud->heroHPBar->hpLabel->value(), static_cast<long long>(h->currentHP));
  EXPECT_NEAR(hud->heroHPBar->shownFill(), h->currentHP / h->maxHP, 1e-4);
}

TEST_F(BattleHudTest, TooLittleToBuyTellsWhatIsMissingAndTakesNothing) {
  const BoosterPriceData* price = Tables().GetBoosterPriceData(BoosterItem::Shield_Booster);
  ASSERT_NE(price, nullptr);
  // One less than the price is the closest balance that must still be refused.
  Give(price->itemPrice.id, price->itemPrice.value - 1);
  StartRound();
  hud->OnClickShield();
  EXPECT_FALSE(hero()->isUseShield);
  EXPECT_EQ(Owned(price->itemPrice.id), price->itemPrice.value - 1);
  std::string symbol = L(price->itemPrice.id == kGold ? "gold_symbol" : "gem_symbol");
  EXPECT_EQ(Notice(), UtilityGame::Format(L("warning_not_enough_resource"), {symbol}));
  // A failed purchase sends two events: the press on the button and the shortage.
  EXPECT_EQ(CountEvents("Booster_Item", "Not_Enough_To_Buy"), 1);
  EXPECT_EQ(CountEvents("Booster_Item", "Click_Shield"), 1);
}

// Each booster, bought with one coin or gem too few: the notice names what is missing and
// nothing is taken or used (healing costs gold, the others gems in the shipped tables).
TEST_F(BattleHudTest, EveryBoosterBoughtWithOneTooFewTakesNothing) {
  // The member function pointer lets one loop press all four buttons; owned is the resource id
  // under which that booster would be stored.
  struct Case {
    BoosterItem kind;
    void (MainGameControl::*press)();
    int owned;
  } cases[] = {
      {BoosterItem::Fire_Arrow_Booster, &MainGameControl::OnClickIncreasePower, kFire},
      {BoosterItem::Shield_Booster, &MainGameControl::OnClickShield, kShield},
      {BoosterItem::Healing_Booster, &MainGameControl::OnClickHealing, kHealing},
      {BoosterItem::Three_Arrow_Booster, &MainGameControl::OnClickThreeArrow, kThree},
  };
  StartRound();
  // Makes sure the gold branch of the symbol choice below is really reached. If the tables priced
  // everything in gems, the loop would pass without testing it.
  bool sawGold = false;
  for (const Case& c : cases) {
    const BoosterPriceData* price = Tables().GetBoosterPriceData(c.kind);
    ASSERT_NE(price, nullptr);
    SCOPED_TRACE(static_cast<int>(c.kind));
    sawGold = sawGold || price->itemPrice.id == kGold;
    int id = price->itemPrice.id, have = static_cast<int>(Owned(id));
    // The balance is emptied first because boosters can share a currency. After a price of 10 the
    // leftover is 9; adding 9 more for the next case would make 18 and the purchase would go
    // through.
    store->SubResource(TypeResources::Resources, id, have, false);
    Give(id, price->itemPrice.value - 1);
    Hero* h = hero();
    h->currentHP = h->maxHP * 0.5f;  // healing may be used
    h->UpdateHP();
    (hud->*c.press)();
    EXPECT_EQ(Owned(id), price->itemPrice.value - 1);
    EXPECT_EQ(Owned(c.owned), 0);
    EXPECT_FALSE(hud->isUsingSpecialArrow);
    EXPECT_FALSE(h->isUseShield);
    EXPECT_FLOAT_EQ(h->currentHP, h->maxHP * 0.5f);
    std::string symbol = L(price->itemPrice.id == kGold ? "gold_symbol" : "gem_symbol");
    EXPECT_EQ(Notice(), UtilityGame::Format(L("warning_not_enough_resource"), {symbol}));
    // The notice is closed and given time to leave, so the next pass reads its own notice and not
    // this one.
    PopupManager::Instance()->moduleUINoti->ClickBtnNo();
    Wait(0.5f);
  }
  EXPECT_TRUE(sawGold) << "one booster is bought with gold";
  // The events add up over the whole loop, one for each of the four refused purchases.
  EXPECT_EQ(CountEvents("Booster_Item", "Not_Enough_To_Buy"), 4);
}

TEST_F(BattleHudTest, BoostersDoNothingOutsideARunningRound) {
  // Two shields are owned, so the refusal below can only come from the round being over, not from
  // an empty stock.
  Give(kShield, 2);
  StartRound();
  GameManager::instance->ProcessingLose();  // the round is over
  hud->OnClickShield();
  EXPECT_EQ(Owned(kShield), 2);
  EXPECT_FALSE(hero()->isUseShield);
  Run(0.1f);
  EXPECT_FALSE(hud->shieldBooster->usable());
}

TEST_F(BattleHudTest, ShieldOnceUpAsksToWait) {
  // Two shields leave one for the second press to take by mistake: 2 - 1 = 1 must remain after
  // both presses.
  Give(kShield, 2);
  StartRound();
  hud->OnClickShield();
  EXPECT_TRUE(hero()->isUseShield);
  hud->OnClickShield();
  EXPECT_EQ(Toast(), L("noti_use_shield"));
  EXPECT_EQ(Owned(kShield), 1);
}

TEST_F(BattleHudTest, CoolDownEmptiesThenHidesAndCallsBackOnce) {
  GameObject* go = GameObject::Create("CoolDown");
  auto* cd = go->AddComponent<EleCoolDown>();
  auto* fill = GameObject::Create("Fill")->AddComponent<engine::ShapeRenderer>();
  cd->cooldownSlider = fill;
  // The drawn width is the share of time left times this full width, so it goes from 2 at the
  // start to 0 at the end.
  cd->fullWidth = 2;
  int calls = 0;
  cd->CallCoolDown(1, [&calls] { ++calls; });
  EXPECT_FLOAT_EQ(fill->size.x, 2);
  Run(0.5f);
  EXPECT_NEAR(cd->fillAmount(), 0.5f, 0.03f);
  // Together with the first run this is 1.1 s, past the 1 s cooldown and with frames to spare in
  // which a second callback would show.
  Run(0.6f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FLOAT_EQ(fill->size.x, 0);
}

TEST_F(BattleHudTest, HidesAfterAWinAndShowsAgainForTheNextStage) {
  StartBattle({-1});  // no template: the stage is won at once
  BattleScreens::showHud();
  // After 2 s the HUD is still up; at 4.5 s, when the result has opened, it must be gone.
  Run(2);
  EXPECT_TRUE(hud->display->activeSelf());
  Run(2.5f);
  EXPECT_FALSE(hud->display->activeSelf());
  // The event is posted by hand in place of a real stage start, which shows that the event alone
  // brings the HUD back.
  PostEvent(GameManager::instance, EventID::UpdateMainGameElement);
  EXPECT_TRUE(hud->display->activeSelf());
  EXPECT_TRUE(hud->toolBar->activeSelf());
}

}  // namespace

namespace {

class BattleHudWithCamera : public HudFixture {};

// A collected bonus item flies to the button of the booster it fills, not to the hero.
TEST_F(BattleHudWithCamera, BonusItemsFlyToTheirBoosterButton) {
  // The test makes its own camera, so the expected world points below can be worked out with the
  // same one. It stands at y 0, which is why a button in the lower half of the screen has a
  // negative y.
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->orthographicSize = 5;
  camGo->transform()->SetPosition({0, 0, -10});
  StartRound();
  ASSERT_TRUE(ItemEarn::buttonPosition);
  struct Case {
    int resource;
    ToolControl* button;
  } cases[] = {{4, hud->fireArrowBooster.get()},
               {5, hud->shieldBooster.get()},
               {6, hud->healingBooster.get()},
               {7, hud->threeArrowBooster.get()}};
  // Starts far to the left so that the first button passes the left-to-right check.
  float lastX = -1e9f;
  for (const Case& c : cases) {
    engine::Vector3 at;
    ASSERT_TRUE(ItemEarn::buttonPosition(c.resource, at)) << c.resource;
    // The button's centre is a screen position, while items fly in the world, so it is converted
    // before the comparison.
    engine::Vector2 want = cam->ScreenToWorldPoint(c.button->ScreenCentre());
    EXPECT_NEAR(at.x, want.x, 1e-4);
    EXPECT_NEAR(at.y, want.y, 1e-4);
    EXPECT_LT(at.y, 0);      // the bar sits low on the screen
    EXPECT_GT(at.x, lastX);  // left to right: power, shield, healing, three arrows
    lastX = at.x;
  }
  engine::Vector3 at;
  EXPECT_FALSE(ItemEarn::buttonPosition(0, at));  // gold has no button
  // The shield's id 5 gave a position in the loop above, so the hidden HUD is the only thing that
  // changes the answer here.
  hud->display->SetActive(false);
  EXPECT_FALSE(ItemEarn::buttonPosition(5, at));  // hidden: the hero takes it
}

}  // namespace
