/*
 * Runs a marker over four slots, slows it to a stop and pays the gold of the slot it rests on.
 * OnEnable starts a round, Update moves `count` until the speed runs out, and Stop either pays the
 * top prize or offers the choice between the shown prize and a video. The routes to payment meet
 * in Pay, where paid_ lets one payment through per round. A video pays through the listener, not
 * through the button.
 */
#include "rewards/RewardPopup.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/RandNumber.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "profile/DataHolder.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AdsManager.hpp"
#include "services/Localize.hpp"
#include "ui/ModulePopupSetting.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

void RewardPopup::OnEnable() {
  PopupBase::OnEnable();
  engine::Ref<RewardPopup> self(this);
  videoListener_ =
      AdsManager::RewardedAdCompleted().AddListener([self](const std::string&, const std::string&) {
        // Only the video this roulette asked for raises its prize.
        if (!self || !self->videoAsked_ || self->isRun || self->paid_ > 0) return;
        self->videoAsked_ = false;
        // slot() derives from count, so this moves both the marker and the prize to the top slot.
        self->count = static_cast<float>(kTopSlot);
        self->PlaceMarker();
        self->Pay(coinReward[kTopSlot]);
        if (DataHolder* holder = DataHolder::Instance()) {
          ++holder->gameData.numWatchVideo;
          holder->saveGameData();
        }
      });
  if (effStar) effStar->SetActive(false);
  if (upgradeReward) upgradeReward->SetActive(false);
  if (giftSuccess) giftSuccess->SetActive(false);
  if (btnClaim) btnClaim->SetActive(false);
  count = 0;
  paid_ = 0;
  videoAsked_ = false;
  // The start speed decides the result. Speed v covers about v*v/10 slots at a slowdown of 5: 12
  // gives 14.4, which wraps to 2.4 and slot 2, while 22 gives 48.4 and slot 0.
  speed = RandNumber::Random(12.f, 22.f);
  isRun = true;
  PlaceMarker();
}

void RewardPopup::OnDisable() {
  // Pairs with OnEnable; without it, reopening the popup would leave the earlier listener
  // subscribed as well.
  if (videoListener_) AdsManager::RewardedAdCompleted().RemoveListener(videoListener_);
  videoListener_ = 0;
}

// The whole part of count, wrapped to 0..3, so the result is a valid index into posX and
// coinReward.
int RewardPopup::slot() const {
  int s = static_cast<int>(std::floor(count));
  return s < 0 ? 0 : s % 4;
}

void RewardPopup::PlaceMarker() {
  if (imgSelect)
    imgSelect->anchoredPosition = {static_cast<float>(posX[static_cast<size_t>(slot())]),
                                   imgSelect->anchoredPosition.y};
}

void RewardPopup::Update() {
  if (!isRun) return;
  // Real time: the battle may stand still behind the popup.
  const float dt = static_cast<float>(engine::Time::unscaledDeltaTime);
  // Draws the position before this frame's step; Stop places the marker again for the final count.
  PlaceMarker();
  count += dt * speed;
  while (count >= 4) count -= 4;
  speed -= kSlowDown * dt;
  if (speed < 0) Stop();
}

void RewardPopup::Stop() {
  isRun = false;
  PlaceMarker();
  if (effStar) effStar->SetActive(true);
  // The top prize cannot be raised, so it is paid at once. Otherwise nothing is paid yet: at count
  // 2.4 the text reads "x75" and the upgrade is offered.
  if (slot() == kTopSlot) {
    Pay(coinReward[kTopSlot]);
  } else {
    if (txt_gifSuccess)
      txt_gifSuccess->text = "x" + std::to_string(coinReward[static_cast<size_t>(slot())]);
    if (upgradeReward) upgradeReward->SetActive(true);
  }
  if (btnClaim) btnClaim->SetActive(true);
}

void RewardPopup::Pay(int amount) {
  // The prizes are all above 0, so a positive paid_ means this round is settled and later calls do
  // nothing.
  if (paid_ > 0) return;
  paid_ = amount;
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), amount,
                       true);
  PlayBuyPackageSound();
  if (upgradeReward) upgradeReward->SetActive(false);
  if (giftSuccess) giftSuccess->SetActive(true);
  if (txt_gifSuccess) txt_gifSuccess->text = "x" + std::to_string(amount);
}

void RewardPopup::btn_no() {
  if (isRun) return;
  PlayClickSound();
  Pay(coinReward[static_cast<size_t>(slot())]);
}

void RewardPopup::btn_watchVideo() {
  PlayClickSound();
  if (isRun || paid_ > 0) return;
  if (!AdsManager::IsRewardedAdReady()) {
    watchVideoFail();
    return;
  }
  // Set before the ad is shown, because the listener ignores a completed video that was not asked
  // for.
  videoAsked_ = true;
  AdsManager::ShowRewardedAd();
}

// Withdraws the offer but pays nothing; closing the popup still pays the prize under the marker.
void RewardPopup::watchVideoFail() {
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(Localize::GetLocalizedStringOrKey("video_not_ready"));
  if (upgradeReward) upgradeReward->SetActive(false);
}

void RewardPopup::btn_onClose() {
  if (isRun) return;
  // Leaving takes the prize the marker shows when nothing was taken yet.
  Pay(coinReward[static_cast<size_t>(slot())]);
  gameObject()->SetActive(false);
  if (fade) fade->SetActive(true);
  PlayClickSound();
  MapLevelManager* maps = MapLevelManager::Instance();
  // Stays 0 without a map manager, and the floor > 0 test then stops 0 % 5 from passing. Level map
  // 4 gives floor 5, which opens the rating popup if the preference still reads 0.
  const int floor = maps ? maps->data.GetLevelMap() + 1 : 0;
  if (engine::PlayerPrefs::GetInt(ModulePopupSetting::kPrefClickRate, 0) == 0 && floor > 0 &&
      floor % 5 == 0)
    if (PopupManager* p = PopupManager::Instance()) p->ShowPopup(PopupType::RateGame);
}
