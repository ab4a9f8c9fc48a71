/*
 * Turns the two menu enumerations into text, with the decimal number as fallback for a value that
 * has no name. Panel types are looked up in value and name pairs, popup types by position in an
 * array.
 */
#include "ui/MainMenuPanelType.hpp"

#include <array>
#include <utility>

std::string ToString(MainMenuPanelType type) {
  // Pairs rather than a plain index, because the panel values skip 6: ShopScreen is 12 but stands
  // at position 11.
  static constexpr std::array<std::pair<MainMenuPanelType, const char*>, 15> kNames{{
      {MainMenuPanelType::None, "None"},
      {MainMenuPanelType::TestingPopup, "TestingPopup"},
      {MainMenuPanelType::SpinScreen, "SpinScreen"},
      {MainMenuPanelType::MainScreen, "MainScreen"},
      {MainMenuPanelType::EquipmentScreen, "EquipmentScreen"},
      {MainMenuPanelType::DailyGiftScreen, "DailyGiftScreen"},
      {MainMenuPanelType::WatchVideoPopup, "WatchVideoPopup"},
      {MainMenuPanelType::GameResultPopup, "GameResultPopup"},
      {MainMenuPanelType::ContinuePopup, "ContinuePopup"},
      {MainMenuPanelType::AchievementScreen, "AchievementScreen"},
      {MainMenuPanelType::UpgradeStatScreen, "UpgradeStatScreen"},
      {MainMenuPanelType::ShopScreen, "ShopScreen"},
      {MainMenuPanelType::UpgradeHeroScreen, "UpgradeHeroScreen"},
      {MainMenuPanelType::UpgradeBowScreen, "UpgradeBowScreen"},
      {MainMenuPanelType::BuyArrowPopup, "BuyArrowPopup"},
  }};
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return std::to_string(static_cast<int32_t>(type));
}

std::string ToString(PopupType type) {
  // The position is the value, so a new name must stand at its enumerator's number: Setting = 6
  // reads the seventh entry.
  static constexpr std::array<const char*, 14> kNames{
      "None",         "Notification",   "RateGame",        "BigInfo",
      "BuyItem",      "SelectLanguage", "Setting",         "UpdatePopup",
      "PowerUpVideo", "BonusLevelUp",   "QualitySettings", "ChildNotification",
      "SpinPopup",    "ShowItem"};
  auto i = static_cast<int32_t>(type);
  // Both bounds are tested on the signed value, so -1 gives "-1" instead of becoming a huge index.
  if (i >= 0 && i < static_cast<int32_t>(kNames.size())) return kNames[static_cast<size_t>(i)];
  return std::to_string(i);
}
