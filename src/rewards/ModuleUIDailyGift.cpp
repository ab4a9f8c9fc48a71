/*
 * Shows the daily gift cards and pays a day's gift when its card is pressed. NotificationManager
 * owns each day's status, and LoadDataForDailyEle copies it onto the cards, so it has to run again
 * after a status changes. The last card is the special day with several rewards; the cards before
 * it each match one entry of the gift table. OnClickGift checks the status, pays, shows the popup,
 * records the claim and redraws.
 */
#include "rewards/ModuleUIDailyGift.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/ResourcesUtil.hpp"
#include "rewards/NotificationManager.hpp"
#include "rewards/RewardTables.hpp"
#include "rewards/RewardText.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

// The special day's index; an empty list gives -1, so the loops do nothing and OnClickGift rejects
// every index.
int Last(const std::vector<EleDailyGift>& list) {
  return static_cast<int>(list.size()) - 1;
}

}  // namespace

void ModuleUIDailyGift::OnCustomStart() {
  AnimatorUGUIPanel::OnCustomStart();
  UpdateLanguage();
}

void ModuleUIDailyGift::OnCustomShow(const PanelData& data) {
  // CheckDay comes before the cards are drawn, so that they show the statuses it leaves.
  AnimatorUGUIPanel::OnCustomShow(data);
  // A day that opened while the game ran shows as soon as the screen opens again.
  if (NotificationManager* n = NotificationManager::Instance()) n->CheckDay();
  LoadDataForDailyEle();
}

void ModuleUIDailyGift::UpdateLanguage() {
  const DailyGiftCollection& gifts = RewardTables::Get().dailyGift;
  // Stops before the special day, which has no single amount. With 7 cards it fills indexes 0 to
  // 5, or fewer if the table is shorter.
  for (int i = 0; i < Last(dailyGiftList) && i < static_cast<int>(gifts.dailyGiftList.size()); ++i)
    if (EleDailyGift& e = dailyGiftList[static_cast<size_t>(i)]; e.value)
      e.value->text = "+" + UtilityGame::formatMoney(static_cast<int64_t>(
                                gifts.dailyGiftList[static_cast<size_t>(i)].quantity));
  LoadDataForDailyEle();
}

void ModuleUIDailyGift::LoadDataForDailyEle() {
  for (int i = 0; i <= Last(dailyGiftList); ++i) {
    EleDailyGift& e = dailyGiftList[static_cast<size_t>(i)];
    DailyRewardStatusType s = NotificationManager::GetStatus(i);
    if (e.button) e.button->interactable = s == DailyRewardStatusType::CAN_GET;
    // The status number is the index, so the colour list needs three entries in the order waiting,
    // can get, received.
    if (e.titleImg) e.titleImg->color = headerBtnSprList[static_cast<size_t>(s)];
    if (e.receivedMark) e.receivedMark->SetActive(s == DailyRewardStatusType::RECEIVED);
    if (!e.titleLabel) continue;
    switch (s) {
      case DailyRewardStatusType::RECEIVED:
        e.titleLabel->text = Localize::GetLocalizedStringOrKey("received");
        break;
      case DailyRewardStatusType::CAN_GET:
        e.titleLabel->text = Localize::GetLocalizedStringOrKey("can_get");
        break;
      default:
        // Indexes start at 0 and days at 1, so the first card reads as day 1.
        e.titleLabel->text = Localize::GetLocalizedStringOrKey("day") + " " + std::to_string(i + 1);
    }
  }
}

void ModuleUIDailyGift::OnClickGift(int index) {
  if (index < 0 || index > Last(dailyGiftList)) return;
  // A card shows what the store says; a second press on a claimed day pays nothing.
  if (NotificationManager::GetStatus(index) != DailyRewardStatusType::CAN_GET) return;
  NotificationManager* notes = NotificationManager::Instance();
  // Tested before paying, because without the manager the claim could not be recorded.
  if (!notes) return;
  const DailyGiftCollection& gifts = RewardTables::Get().dailyGift;
  ResourcesUtil* store = ResourcesUtil::Instance();
  std::string text;
  std::shared_ptr<engine::Sprite> picture;
  if (index < Last(dailyGiftList)) {
    // A card with no table entry leaves here, before anything is paid or marked as received.
    if (index >= static_cast<int>(gifts.dailyGiftList.size())) return;
    const DailyGiftCollectEle& g = gifts.dailyGiftList[static_cast<size_t>(index)];
    AnalyticsEvents::DailyGiftNormalDay(index);
    if (store)
      store->AddResource(TypeResources::Resources, static_cast<int>(g.typeReward), g.quantity,
                         true);
    text = RewardText::GainLine(g);
    picture = engine::Sprite::Load(RewardText::IconPath(g.typeReward));
  } else {
    AnalyticsEvents::DailyGiftSpecialDay();
    std::vector<Item> items;
    // The special day's rewards are gathered first and handed to the store in one call.
    for (const DailyGiftCollectEle& g : gifts.specialDayRewardList)
      items.push_back(Item(g.typeReward, g.quantity));
    if (store) store->AddResource(items, true);
    text = RewardText::SpecialDayText(gifts.specialDayRewardList);
    picture = engine::Sprite::Load("rewards/gift.svg");
  }
  PlayBuyPackageSound();
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowPopup(PopupType::ShowItem, {picture, text});
  // The claim is recorded whether or not a callback is set, because it stands first in the
  // condition. The callback runs only when the manager returns false.
  if (!notes->ReceiveDailyGiftSucceed(index) && onNoGiftLeft) onNoGiftLeft();
  // Redrawn after the claim is recorded, so the pressed card shows its new status and is disabled
  // once that is no longer CAN_GET.
  LoadDataForDailyEle();
}

void ModuleUIDailyGift::btn_watchVideo(int index) {
  PlayClickSound();
  if (!AdsManager::IsRewardedAdReady()) return;
  // The card's index is stored before the ad starts, and only when one is ready, so a failed press
  // leaves the earlier index in place.
  indexads = index;
  AdsManager::ShowRewardedAd();
}

void ModuleUIDailyGift::Close() {
  PlayClickSound();
  AnimatorUGUIPanel::Close();
}
