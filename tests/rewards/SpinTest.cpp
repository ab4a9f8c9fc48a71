/*
 * Follows the lucky wheel from its table to the screen. The table turns ratios into whole weights,
 * a draw picks a row by weight, and TargetAngle gives the rotation that brings that row under the
 * pointer. On the screen the price is taken and the row drawn when the spin starts, but the prize
 * is paid only when the wheel stops. The random source is seeded, so the draws are the same on
 * every run.
 */
#include <gtest/gtest.h>

#include <map>

#include "RewardsFixture.hpp"
#include "foundation/RandNumber.hpp"
#include "rewards/ModuleUISpin.hpp"

namespace {

// Makes one row per ratio with ids from 0, resource 0 and quantities of 10, 20, 30 and so on, so a
// test varies only the ratios and the number of sectors.
std::string SpinTable(const std::vector<std::string>& ratios) {
  std::string text = "id,typeReward,quantity,ratio\n";
  for (size_t i = 0; i < ratios.size(); ++i)
    text += std::to_string(i) + ",0," + std::to_string(10 * (i + 1)) + "," + ratios[i] + "\n";
  return text;
}

TEST(SpinTableTest, RatiosBecomeWholeWeightsAndInclusiveRanges) {
  RewardTables t;
  ASSERT_TRUE(t.LoadSpin(SpinTable({"0.1", "0.2", "0.7", "0", "0", "0", "0", "0"})).ok());
  EXPECT_EQ(t.spin.TotalWeight(), 100);
  struct Case {
    int draw, row;
  };
  // Ratios 0.1, 0.2 and 0.7 become weights 10, 20 and 70, which cover draws 1 to 10, 11 to 30 and
  // 31 to 100. Both ends of each range are tried; 0 and 101 lie outside and give -1.
  for (Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{30, 1}, Case{31, 2}, Case{100, 2},
                 Case{0, -1}, Case{101, -1}})
    EXPECT_EQ(t.spin.RowOfDraw(c.draw), c.row) << c.draw;
}

TEST(SpinTableTest, BadWheelsAreTableErrorsWithTheirLine) {
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {SpinTable({"0", "0", "0", "0", "0", "0", "0", "0"}), 2, "weight 0"},
      {SpinTable({"0.1", "0.1", "0.1"}), 5, "3 sectors"},
      {SpinTable({"0.1", "x", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}), 3, "not a weight"},
      {SpinTable({"0.1", "-1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}), 3, "not a weight"},
      {"id,typeReward,quantity,ratio\n0,0,5,1\n2,0,5,1\n", 3, "expected 1"},
      {"id,typeReward,quantity,ratio\n0,9,5,1\n", 2, "resource id"},
      {"id,typeReward,quantity,ratio\n0,0,0,1\n", 2, "above 0"},
  };
  for (const Case& c : cases) {
    RewardTables t;
    TableStatus s = t.LoadSpin(c.text);
    ASSERT_FALSE(s.ok()) << c.says;
    EXPECT_EQ(s.error->line, c.line) << c.says;
    EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
    // A failed load leaves no half-read wheel behind.
    EXPECT_TRUE(t.spin.spinDataList.empty());
  }
}

TEST(SpinTableTest, TenThousandSeededSpinsFollowTheWeightsAndNeverHitAZeroSector) {
  RewardTables t;
  ASSERT_TRUE(
      t.LoadSpin(SpinTable({"0.25", "0.15", "0.15", "0", "0.1", "0.05", "0.15", "0.15"})).ok());
  RandNumber::Seed(20270105);
  std::map<int, int> hits;
  const int n = 10000;
  for (int i = 0; i < n; ++i) ++hits[t.spin.DrawRow()];
  // These two checks must stay before the loop below: hits[e.id] adds a missing key, so sector 3
  // would afterwards be counted as present.
  EXPECT_EQ(hits.count(3), 0u);
  EXPECT_EQ(hits.count(-1), 0u);
  for (const SpinElement& e : t.spin.spinDataList) {
    double share = static_cast<double>(hits[e.id]) / n;
    // The weights add up to 100, so ratio / 100 is the expected share. With 10000 draws the spread
    // for a share of 0.25 is about 0.004, which leaves 0.02 as a wide margin.
    EXPECT_NEAR(share, e.ratio / 100.0, 0.02) << "sector " << e.id;
  }
}

TEST(SpinTableTest, TheWheelTurnsToTheDrawnSectorPastFourFullTurns) {
  struct Case {
    int result, last;
    float angle;
  };
  // Eight sectors are 45 degrees each and four turns are 1440. Sector 5 from 2 is 1440 + 5 * 45 =
  // 1665. When the result is below the last sector one more turn is added, so 2 from 5 is 1440 +
  // 360 + 90 = 1890, and the wheel never turns less than four full turns.
  for (Case c :
       {Case{2, 5, 1890}, Case{5, 2, 1665}, Case{0, 0, 1440}, Case{7, 0, 1755}, Case{0, 7, 1800}})
    EXPECT_FLOAT_EQ(ModuleUISpin::TargetAngle(c.result, c.last, 8), c.angle)
        << c.result << " from " << c.last;
}

class SpinScreenTest : public RewardsFixture {
 protected:
  ModuleUISpin& Wheel() {
    Menu().OpenPopupOnly(MainMenuPanelType::SpinScreen);
    auto* s = Menu().GetPanelControl<ModuleUISpin>(MainMenuPanelType::SpinScreen);
    EXPECT_NE(s, nullptr);
    Frames(1);
    return *s;
  }
  static void SetTickets(int n) {
    ResourcesUtil& s = Store();
    // Resource id 3 is the spin ticket. The balance is emptied first, so exactly n remain.
    s.SubResource(TypeResources::Resources, 3, 1 << 20, false);
    s.AddResource(TypeResources::Resources, 3, n, false);
  }
};

TEST_F(SpinScreenTest, ATicketSpinTurnsTheWheelOntoTheDrawnSectorAndPaysIt) {
  ModuleUISpin& wheel = Wheel();
  SetTickets(2);
  RandNumber::Seed(7);
  wheel.OnClickSpin();
  EXPECT_TRUE(wheel.isSpinning);
  EXPECT_EQ(Store().GetResourceSpinTicket(), 1);
  const int row = wheel.lastDrawn();
  ASSERT_GE(row, 0);
  const SpinElement e = RewardTables::Get().spin.spinDataList[static_cast<size_t>(row)];
  // Reads the balance that the drawn prize will change. Any type not named here is taken to be the
  // healing booster, so a new kind of prize in the table needs its own branch.
  auto held = [&] {
    return static_cast<long long>(
        e.typeReward == TypeResourcesValue::Gold                ? Store().GetResourceGold()
        : e.typeReward == TypeResourcesValue::Gem               ? Store().GetResourceGem()
        : e.typeReward == TypeResourcesValue::SpinTicket        ? Store().GetResourceSpinTicket()
        : e.typeReward == TypeResourcesValue::FireArrow_Booster ? Store().GetFireArrowBooster()
                                                                : Store().GetHealingBooster());
  };
  // Read after the ticket was paid, so that a prize of tickets is still measured correctly.
  const long long before = held();
  wheel.OnClickSpin();  // while turning: nothing
  EXPECT_EQ(Store().GetResourceSpinTicket(), 1);
  // Halfway through the turn nothing may have been paid yet; after 4.2 seconds in all it has
  // stopped and the prize is in the store.
  Seconds(2);
  EXPECT_TRUE(wheel.isSpinning);
  EXPECT_EQ(held(), before);
  Seconds(2.2);
  EXPECT_FALSE(wheel.isSpinning);
  EXPECT_EQ(wheel.lastIndex, e.id);
  EXPECT_EQ(held(), before + e.quantity);
  // A new screen starts from sector 0, so the angle is the one for a turn from 0 to the drawn
  // sector.
  EXPECT_FLOAT_EQ(wheel.objSpin->localRotation(), ModuleUISpin::TargetAngle(e.id, 0, 8));
  EXPECT_EQ(wheel.highlighted, row);
}

TEST_F(SpinScreenTest, TooFewTicketsOrGemsTakeNothingAndSayWhy) {
  ModuleUISpin& wheel = Wheel();
  SetTickets(0);
  Store().SubResource(TypeResources::Resources, 1, 1 << 20, false);
  // One gem short of the price, so the refusal is tested right at its edge. The single gem added
  // at the end makes exactly 50, which is enough and leaves 0.
  Store().AddResource(TypeResources::Resources, 1, 49, false);  // the price is 50
  const int gold = Store().GetResourceGold();
  wheel.OnClickSpin();
  EXPECT_FALSE(wheel.isSpinning);
  EXPECT_TRUE(NotificationOpen());
  // Closes the first notice, so the next one found must come from the gem spin.
  PopupManager::Instance()->CloseAllPopups();
  Seconds(1);
  wheel.OnClickSpin_Coin();
  EXPECT_FALSE(wheel.isSpinning);
  EXPECT_TRUE(NotificationOpen());
  EXPECT_EQ(Store().GetResourceGem(), 49);
  EXPECT_EQ(Store().GetResourceSpinTicket(), 0);
  EXPECT_EQ(Store().GetResourceGold(), gold);
  Store().AddResource(TypeResources::Resources, 1, 1, false);
  wheel.OnClickSpin_Coin();
  EXPECT_TRUE(wheel.isSpinning);
  EXPECT_EQ(Store().GetResourceGem(), 0);
}

TEST_F(SpinScreenTest, ClosingWhileTheWheelTurnsKeepsTheScreen) {
  ModuleUISpin& wheel = Wheel();
  SetTickets(1);
  wheel.OnClickSpin();
  // Close is ignored while the wheel turns, which keeps the screen there until the prize is paid.
  // The same call works once the turn is over.
  wheel.Close();
  EXPECT_TRUE(wheel.IsOpened());
  Seconds(4.2);
  wheel.Close();
  EXPECT_FALSE(wheel.IsOpened());
}

}  // namespace
