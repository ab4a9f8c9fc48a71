/*
 * Offers more arrows for gems or for a rewarded video, and leads to the defeat popup when both are
 * turned down. OnCustomShow subscribes to the ad-completed event. OnClickOk then takes the gems
 * or, if there are too few, opens a notice that offers a video, and OnClickClose asks about the
 * video before giving up. Both ways of paying meet in GiveArrows. Exits go through BeginLeave, and
 * callbacks that may come late test leaving() and a Ref to the popup first.
 */
#include "battle/ModuleUIBuyArrowPopup.hpp"

#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"
#include "services/Localize.hpp"

namespace {

// Gives "10 <sprite=1>" for both the buy button and the not-enough-gems notice, so the two show
// the same price.
std::string PriceText() {
  return std::to_string(ModuleUIBuyArrowPopup::priceArrowAdditive) + " <sprite=1>";
}

bool NoticeOpen() {
  PopupManager* p = PopupManager::Instance();
  return p && p->moduleUINoti && p->moduleUINoti->IsOpened();
}

}  // namespace

engine::Routine ModuleUIBuyArrowPopup::AfterNotice(ModuleUIBuyArrowPopup* self) {
  co_await engine::WaitWhile{[] { return NoticeOpen(); }};
  // The popup may have begun to leave during the wait, so this is tested again.
  if (!self->leaving()) self->OnClickClose();
}

void ModuleUIBuyArrowPopup::OnCustomStart() {
  BattlePopupPanel::OnCustomStart();
  if (buyBtnLabel) buyBtnLabel->text = PriceText();
  if (arrowAdditiveValue) arrowAdditiveValue->text = "+" + std::to_string(arrowAdditive);
}

void ModuleUIBuyArrowPopup::OnCustomShow(const PanelData& data) {
  BattlePopupPanel::OnCustomShow(data);
  videoAsked_ = false;
  // listener_ holds a single id, so an earlier subscription must go before the new id overwrites
  // it and it can no longer be removed.
  Unsubscribe();
  engine::Ref<ModuleUIBuyArrowPopup> self(this);
  listener_ = AdsManager::RewardedAdCompleted().AddListener(
      [self](const std::string& network, const std::string& location) {
        if (self) self->RewardedAdCompleteHandler(network, location);
      });
}

void ModuleUIBuyArrowPopup::Unsubscribe() {
  if (listener_) AdsManager::RewardedAdCompleted().RemoveListener(listener_);
  // Zero stands for no subscription, so hiding and then disabling the popup removes the listener
  // once.
  listener_ = 0;
}

void ModuleUIBuyArrowPopup::OnDisable() {
  Unsubscribe();
}

void ModuleUIBuyArrowPopup::OnHideStarted() {
  Unsubscribe();
}

void ModuleUIBuyArrowPopup::GiveArrows() {
  if (!BeginLeave()) return;
  // The callback captures nothing of the popup and looks up the GameManager when it runs, after
  // the hide.
  HideThen([] {
    if (GameManager* gm = GameManager::instance) gm->AddArrowsToContinueGame(arrowAdditive);
  });
}

void ModuleUIBuyArrowPopup::RequestVideo() {
  if (BattleContext::Get().testMode) {
    GiveArrows();
    return;
  }
  // Without a ready video the toast says so and the offer stays open.
  videoAsked_ = AdsManager::IsRewardedAdReady();
  // The flag is set before this call, so a completion raised during it would already count as
  // ours.
  AdsManager::CheckAndShowRewardAd();
}

void ModuleUIBuyArrowPopup::RewardedAdCompleteHandler(const std::string&, const std::string&) {
  if (!videoAsked_ || leaving()) return;  // another screen's video, or already paid
  videoAsked_ = false;
  GiveArrows();
}

void ModuleUIBuyArrowPopup::OnClickOk() {
  // Tested before gems are taken: GiveArrows does nothing once the popup is leaving, so a late tap
  // would cost 10 gems and bring no arrows.
  if (leaving()) return;
  PlayClickSound();
  ResourcesUtil* store = ResourcesUtil::Instance();
  const int gem = static_cast<int>(TypeResourcesValue::Gem);
  // A missing store is treated like too few gems and leads to the video offer below.
  if (store && store->CheckResource(TypeResources::Resources, gem, priceArrowAdditive)) {
    AnalyticsEvents::OutOfArrowOk("Succeed");
    store->SubResource(TypeResources::Resources, gem, priceArrowAdditive, true);
    GiveArrows();
    return;
  }
  AnalyticsEvents::OutOfArrowOk("Failed");
  engine::Ref<ModuleUIBuyArrowPopup> self(this);
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(
        UtilityGame::Format(Localize::GetLocalizedStringOrKey("not_enough_gem_buy_arrow"), {PriceText()}),
        [self] {
          if (!self || self->leaving()) return;
          AnalyticsEvents::OutOfArrowOk("See_Video");
          self->RequestVideo();
        },
        true,
        [self] {
          // The next question waits until this one has gone.
          if (self && !self->leaving()) self->StartCoroutine(AfterNotice(self.get()));
        });
}

void ModuleUIBuyArrowPopup::OnClickClose() {
  if (leaving()) return;
  PlayClickSound();
  AnalyticsEvents::OutOfArrowClose();
  engine::Ref<ModuleUIBuyArrowPopup> self(this);
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(
        Localize::GetLocalizedStringOrKey("want_see_video_get_arrow"),
        [self] {
          // Accepting does not close the popup; it stays until the completed video pays through
          // GiveArrows.
          if (self && !self->leaving()) self->RequestVideo();
        },
        true,
        [self] {
          if (!self || !self->BeginLeave()) return;
          self->HideThen([] {
            if (auto& stop = BattleContext::Get().stopMusic) stop();
            if (GameManager* gm = GameManager::instance) gm->ShowDefeatPopup();
          });
        });
}
