#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../profile/ProfileFixture.hpp"
#include "RewardScreens.hpp"
#include "UITemplates.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "foundation/Clock.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/NotificationManager.hpp"
#include "rewards/RewardTables.hpp"
#include "services/LanguageManager.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

// A started profile over a fresh store, the shipped reward tables, the clock frozen at
// 5 January 2027, 10:00 local time, and the menu's panel layer.
class RewardsFixture : public ProfileFixture {
 protected:
  void SetUp() override {
    Clock::Freeze(*Clock::ParseLocal("2027-01-05T10:00:00"));
    ProfileFixture::SetUp();
    ASSERT_TRUE(RewardTables::Get().LoadAll(GameDataLoader::FindDataRoot()).ok());
    app.AddSubsystem(&tweens);
    app::RegisterUITemplates();
    app::RegisterRewardScreens();
    Manager().StartUp();
  }
  void TearDown() override {
    Clock::Reset();
    ProfileFixture::TearDown();
  }
  // The game's menu layer, for screens opened the way the menu opens them.
  PanelUGUIControl& Menu() {
    if (!PanelUGUIControl::Current()) app::BuildMenuLayer();
    return *PanelUGUIControl::Current();
  }
  static void Days(double days) { Clock::Advance(static_cast<std::time_t>(days * 86400)); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  static bool NotificationOpen() {
    PopupManager* p = PopupManager::Instance();
    return p && p->currentPopup == PopupType::Notification;
  }

  engine::TweenSystem tweens;
};
