/*
 * Pays a short daily series of gold gifts, one per completed rewarded video. The position in the
 * series is stored in PlayerPrefs beside the time of its last reset, and index is the copy the
 * display works from. Showing the popup reloads that copy and subscribes to completed videos. The
 * button only marks that this popup asked and starts the ad; payment follows when the completion
 * event comes back.
 */
#include "rewards/VideoRewardPopup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "foundation/Clock.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AdsManager.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

using engine::PlayerPrefs;

namespace {

// "YYYY-MM-DD" of a stored local date and time; empty when it is none.
std::string DateOf(const std::string& stored) {
  auto t = Clock::ParseLocal(stored);
  return t ? Clock::FormatLocal(*t).substr(0, 10) : std::string();
}

}  // namespace

int VideoRewardPopup::TodayIndex() {
  const std::string now = Clock::FormatLocal(Clock::Now());
  // An unset or unreadable day gives an empty date, which cannot match the ten characters of
  // today, so it starts a new series just as a past day does.
  if (DateOf(PlayerPrefs::GetString(kDayKey)) == now.substr(0, 10))
    return std::clamp(PlayerPrefs::GetInt(kIndexKey, 0), 0, kGiftCount);
  PlayerPrefs::SetString(kDayKey, now);
  PlayerPrefs::SetInt(kIndexKey, 0);
  return 0;
}

void VideoRewardPopup::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  // Zero means not subscribed, so repeated shows without a disable between them keep a single
  // listener.
  if (!videoListener_) {
    engine::Ref<VideoRewardPopup> self(this);
    videoListener_ = AdsManager::RewardedAdCompleted().AddListener(
        [self](const std::string&, const std::string&) {
          if (self && self->videoAsked_) self->OnVideoWatched();
        });
  }
  videoAsked_ = false;
  index = TodayIndex();
  Display();
}

void VideoRewardPopup::OnDisable() {
  if (videoListener_) AdsManager::RewardedAdCompleted().RemoveListener(videoListener_);
  videoListener_ = 0;
  AnimatorUGUIPanel::OnDisable();
}

void VideoRewardPopup::Close() {
  PlayClickSound();
  AnimatorUGUIPanel::Close();
}

void VideoRewardPopup::Display() {
  const int at = std::min(index, kGiftCount - 1);
  for (size_t i = 0; i < btnTabs.size(); ++i)
    if (btnTabs[i]) {
      // With index 1 the second tab grows to 1.2 and only the first gift shows its done mark; at 3
      // no tab is enlarged.
      float s = static_cast<int>(i) == at && index < kGiftCount ? 1.2f : 1.f;
      btnTabs[i]->SetLocalScale({s, s, 1});
    }
  for (size_t i = 0; i < giftGroups.size(); ++i)
    if (giftGroups[i]) giftGroups[i]->SetActive(static_cast<int>(i) < index);
  if (btnClaim) btnClaim->gameObject()->SetActive(index < kGiftCount);
  if (btnDone) btnDone->SetActive(index >= kGiftCount);
}

void VideoRewardPopup::btn_watchVideo() {
  PlayClickSound();
  if (index >= kGiftCount) return;
  videoAsked_ = true;
  AdsManager::CheckAndShowRewardAd();
}

void VideoRewardPopup::OnVideoWatched() {
  videoAsked_ = false;
  index = TodayIndex();  // the day may have turned while the video played
  if (index < kGiftCount) {
    if (ResourcesUtil* store = ResourcesUtil::Instance())
      store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold),
                         kGifts[index], true);
    PlayBuyPackageSound();
    StartCoroutine(NoticeLater());
  }
  // From index 1 the payment is 50 and 2 is stored; the cap holds a finished series at 3.
  index = std::min(index + 1, kGiftCount);
  PlayerPrefs::SetInt(kIndexKey, index);
  Display();
}

engine::Routine VideoRewardPopup::NoticeLater() {
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(Localize::GetLocalizedStringOrKey("video_gift_success"));
}
