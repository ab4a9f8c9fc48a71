#pragma once
#include <string>

/// The game's analytics events with their exact names, parameters and value forms, so a
/// screen logs one with one call and cannot misspell it. A value of 1 marks a plain click.
namespace AnalyticsEvents {

void OpenGame();
/// The back key: the panel type's enumeration name.
void BackGlobal(const std::string& currentPanelType);
void StartGame(int map, int stage);
/// "Spin", "Daily_Reward" or "Achievement".
void MenuButton(const std::string& button);
/// "UpgradeHero", "Shop", "Home", "UpgradeStat" or "UpgradeBow".
void MainGUI(const std::string& tab);
void ChangeTABShop(int tab);
/// "Setting" or "Gold_Button".
void TopButton(const std::string& button);
void SettingVibrate(bool on);
/// "Rate_Us", "Back_To_Main" or "Select_Language".
void SettingButton(const std::string& button);
void SelectLanguage(const std::string& languageName);
void AchievementClaim(int id);
void DailyGiftSpecialDay();
void DailyGiftNormalDay(int index);
/// "Click_Spin_Ticket", "Click_Spin_Gem" or "Click_Spin_Video".
void SpinClick(const std::string& button);
void FreeSpin(bool played);   // "Play" / "Not_Enough_Ticket"
void SpinByGem(bool played);  // "Play" / "Not_Enough_Gem"
void ShopClickFreeCoin();
void ShopReceiveFreeGold(int amount);
void ShopTabGold();
/// "Gold", "Gold_Buy_Succeed" or "Gold_Buy_Failed", with the package's price.
void ItemShop(const std::string& step, int price);
void GameResultHome(int stage);
/// "Next_Level", "Upgrade" or "Replay".
void GameResultButton(const std::string& button);
/// "Multi_x4_Coin" or "Free_Coin", with the gold paid.
void GameResultVideo(const std::string& kind, int amount);
/// "Click_Cancel" or "See_Video".
void ContinueGame(const std::string& button);
void OutOfArrowClose();
/// "Succeed", "Failed" or "See_Video".
void OutOfArrowOk(const std::string& state);
void OutOfArrowAtLevel(int stage);
void WinGame(int stage);
void CloseGame(int stage);
/// "Click_Healing", "Click_Increase_Power", "Click_Shield", "Click_Three_Arrow" or
/// "Not_Enough_To_Buy".
void BoosterItem(const std::string& what);
void UpgradeHeroLevel(int hero, int newShownLevel);
void UpgradeHeroGlory(int hero, int gloryLevel);
void UpgradeHeroEvolution(int hero, int evolutionLevel);
/// "Click_Upgrade" or "Not_Enough_Gold".
void UpgradeHeroClick(int hero, const std::string& state);
/// "Click_Unlock", "Successful" or "Not_Enough_Gem".
void UnlockHero(int hero, const std::string& state);
void ApplyHero(int hero);
void ApplyBow(int bow);
void UpgradeBowLevel(int bow, int newStoredLevel);
void UpgradeBowNotEnoughGold(int bow);

}  // namespace AnalyticsEvents
