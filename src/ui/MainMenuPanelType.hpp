#pragma once
#include <cstdint>
#include <string>

/// The panels of the menu layer; the value is the panel's key.
enum class MainMenuPanelType : int32_t {
  None = 0,
  TestingPopup = 1,
  SpinScreen = 2,
  MainScreen = 3,
  EquipmentScreen = 4,
  DailyGiftScreen = 5,
  WatchVideoPopup = 7,
  GameResultPopup = 8,
  ContinuePopup = 9,
  AchievementScreen = 10,
  UpgradeStatScreen = 11,
  ShopScreen = 12,
  UpgradeHeroScreen = 13,
  UpgradeBowScreen = 14,
  BuyArrowPopup = 15,
};

/// The enumeration name ("ShopScreen"); the number in decimal for a value without one.
std::string ToString(MainMenuPanelType type);

/// The popups of the popup layer.
enum class PopupType : int32_t {
  None = 0,
  Notification = 1,
  RateGame = 2,
  BigInfo = 3,
  BuyItem = 4,
  SelectLanguage = 5,
  Setting = 6,
  UpdatePopup = 7,
  PowerUpVideo = 8,
  BonusLevelUp = 9,
  QualitySettings = 10,
  ChildNotification = 11,
  SpinPopup = 12,
  ShowItem = 13,
};

std::string ToString(PopupType type);

/// Buttons of a notification dialog: one OK, or Yes and No.
enum class TypeNotificationWindow : int32_t { Normal = 0, YesNo = 1 };
