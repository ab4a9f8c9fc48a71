/*
 * Gives game events fixed names and hands them to Analytics::LogEvent, so that callers pass plain
 * ids and states. Where several actions share an event name, the parameter or the value tells them
 * apart; plain clicks put the button in the parameter with the number 1 as value. Many ids and
 * amounts are joined to a text prefix, while some levels and the shop tab go out as numbers.
 * Nothing is kept here between calls.
 */
#include "services/AnalyticsEvents.hpp"

#include "services/Analytics.hpp"

namespace AnalyticsEvents {

namespace {
// Makes text that can be joined to a literal; "Map_" + 2 would only move the pointer.
std::string N(int v) {
  return std::to_string(v);
}
}  // namespace

void OpenGame() {
  Analytics::LogEvent("Open GAME");
}
void BackGlobal(const std::string& panel) {
  Analytics::LogEvent("BackGlobal", "CurrentGUI", panel);
}
void StartGame(int map, int stage) {
  // Map 2, stage 5 gives the parameter Map_2 and the value Stage_5. The joined strings live until
  // the call returns, and LogEvent copies them.
  Analytics::LogEvent("StartGame", "Map_" + N(map), "Stage_" + N(stage));
}
void MenuButton(const std::string& button) {
  // The button becomes the parameter, so it should not be empty: ToJsonLine would then write null
  // for both parameter and value.
  Analytics::LogEvent("MenuButton", button, 1);
}
void MainGUI(const std::string& tab) {
  Analytics::LogEvent("MainGUI", tab, 1);
}
void ChangeTABShop(int tab) {
  Analytics::LogEvent("ChangeTABShop", "AlreadyOpenTABShop", tab);
}
void TopButton(const std::string& button) {
  Analytics::LogEvent("TopButton", button, 1);
}
void SettingVibrate(bool on) {
  Analytics::LogEvent("Setting", "Vibrate_State", on ? "True" : "False");
}
void SettingButton(const std::string& button) {
  Analytics::LogEvent("Setting", button, 1);
}
void SelectLanguage(const std::string& name) {
  Analytics::LogEvent("Select_Language", "Change", name);
}
void AchievementClaim(int id) {
  Analytics::LogEvent("Achievement", "Claim", "ID_" + N(id));
}
void DailyGiftSpecialDay() {
  Analytics::LogEvent("Daily_Gift", "Special_Day", 1);
}
void DailyGiftNormalDay(int index) {
  Analytics::LogEvent("Daily_Gift", "Normal_Day", "Day_" + N(index));
}
void SpinClick(const std::string& button) {
  Analytics::LogEvent("Spin_Screen", button, 1);
}
void FreeSpin(bool played) {
  // Both outcomes share one parameter, so plays and refusals are told apart by the value.
  Analytics::LogEvent("Spin_Screen", "Free_Spin", played ? "Play" : "Not_Enough_Ticket");
}
void SpinByGem(bool played) {
  Analytics::LogEvent("Spin_Screen", "Spin_By_Gem", played ? "Play" : "Not_Enough_Gem");
}
void ShopClickFreeCoin() {
  Analytics::LogEvent("Shop_Screen", "Click_Free_Coin", 1);
}
void ShopReceiveFreeGold(int amount) {
  Analytics::LogEvent("Shop_Screen", "Receive_Free_Gold", "Value_" + N(amount));
}
void ShopTabGold() {
  Analytics::LogEvent("Shop_Screen", "TAB", "GOLD");
}
void ItemShop(const std::string& step, int price) {
  Analytics::LogEvent("ItemShop", step, "Package_" + N(price));
}
void GameResultHome(int stage) {
  Analytics::LogEvent("Game_Result", "Home", "At_Level_" + N(stage));
}
void GameResultButton(const std::string& button) {
  Analytics::LogEvent("Game_Result", button, 1);
}
void GameResultVideo(const std::string& kind, int amount) {
  Analytics::LogEvent("Game_Result", kind, "Value_" + N(amount));
}
void ContinueGame(const std::string& button) {
  Analytics::LogEvent("Continue_Game", button, 1);
}
void OutOfArrowClose() {
  Analytics::LogEvent("Out_Of_Arrow", "Close_Arrow_Popup", 1);
}
void OutOfArrowOk(const std::string& state) {
  Analytics::LogEvent("Out_Of_Arrow", "Click_OK_State", state);
}
void OutOfArrowAtLevel(int stage) {
  Analytics::LogEvent("Out_Of_Arrow", "At_Level", "Level_" + N(stage));
}
void WinGame(int stage) {
  Analytics::LogEvent("Win_Game", "Next_Level", "Level_" + N(stage));
}
void CloseGame(int stage) {
  Analytics::LogEvent("Close_Game", "At_Level", "Level_" + N(stage));
}
void BoosterItem(const std::string& what) {
  Analytics::LogEvent("Booster_Item", what, 1);
}
void UpgradeHeroLevel(int hero, int level) {
  // UpgradeHeroClick logs under the same event and parameter; here the value is the level as a
  // number, there a text state.
  Analytics::LogEvent("UpgradeHero", "Hero_" + N(hero), level);
}
void UpgradeHeroGlory(int hero, int level) {
  // The hero is part of the event name: hero 3 at level 5 gives UpgradeHero_3, Glory_level, 5.
  // Evolution uses the same event, so the parameter separates the two.
  Analytics::LogEvent("UpgradeHero_" + N(hero), "Glory_level", level);
}
void UpgradeHeroEvolution(int hero, int level) {
  Analytics::LogEvent("UpgradeHero_" + N(hero), "Evolution_Level", level);
}
void UpgradeHeroClick(int hero, const std::string& state) {
  Analytics::LogEvent("UpgradeHero", "Hero_" + N(hero), state);
}
void UnlockHero(int hero, const std::string& state) {
  Analytics::LogEvent("Unlock_Hero", "Hero_" + N(hero), state);
}
void ApplyHero(int hero) {
  Analytics::LogEvent("Apply_Hero", "Hero_" + N(hero), 1);
}
void ApplyBow(int bow) {
  // Shares its event with ApplyHero; only the prefix tells a bow from a hero with the same number.
  Analytics::LogEvent("Apply_Hero", "BOW_" + N(bow), 1);
}
void UpgradeBowLevel(int bow, int level) {
  Analytics::LogEvent("Upgrade_Bow_" + N(bow), "Bow_Level", "Level_" + N(level));
}
void UpgradeBowNotEnoughGold(int bow) {
  // Unlike in UpgradeBowLevel, the bow's number is in the parameter, so refusals for all bows fall
  // under one event.
  Analytics::LogEvent("Upgrade_BOW", "Bow_Hero_" + N(bow), "Not_Enough_Gold");
}

}  // namespace AnalyticsEvents
