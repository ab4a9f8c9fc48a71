/*
 * Groups the reward and event records in one struct and passes them one by one to a visitor. The
 * records are held by value, so a new account starts with a default of each and a copy duplicates
 * them all. Fields is a template, so the visitor's type decides what is done with a record.
 */
#pragma once
#include "profile/UserAchievementData.hpp"
#include "profile/UserAdsRewardData.hpp"
#include "profile/UserBetData.hpp"
#include "profile/UserDataEventExchange.hpp"
#include "profile/UserDataEventLadder.hpp"
#include "profile/UserDataEventLevelChallenges.hpp"
#include "profile/UserDataEventLogin.hpp"
#include "profile/UserDataEventStage.hpp"
#include "profile/UserDataEventViral.hpp"
#include "profile/UserDataEventWheel.hpp"
#include "profile/UserDataOnlineGift.hpp"
#include "profile/UserPlayGiftData.hpp"
#include "profile/UserQuestData.hpp"

/// The records of the reward and event features, saved together as one text.
struct DataAccount {
  UserBetData betData;
  UserQuestData questData;
  UserDataOnlineGift dataOnlineGift;
  UserAchievementData achievementData;
  UserAdsRewardData rewardAdsMain;
  UserPlayGiftData playGiftData;
  UserDataEventViral dataEventViral;
  UserDataEventLogin dataEventLogin;
  UserDataEventStage dataEventStage;
  UserDataEventLadder dataEventLadder;
  UserDataEventWheel dataEventWheel;
  UserDataEventExchange dataEventExchange;
  UserDataEventLevelChallenges dataEventLevelChallenges;

  // A new record needs a line here as well as a member above, or the visitor never sees it. The
  // strings are independent of the member names.
  template <class V>
  void Fields(V& v) {
    v("betData", betData);
    v("questData", questData);
    v("dataOnlineGift", dataOnlineGift);
    v("achievementData", achievementData);
    v("rewardAdsMain", rewardAdsMain);
    v("playGiftData", playGiftData);
    v("dataEventViral", dataEventViral);
    v("dataEventLogin", dataEventLogin);
    v("dataEventStage", dataEventStage);
    v("dataEventLadder", dataEventLadder);
    v("dataEventWheel", dataEventWheel);
    v("dataEventExchange", dataEventExchange);
    v("dataEventLevelChallenges", dataEventLevelChallenges);
  }
};
