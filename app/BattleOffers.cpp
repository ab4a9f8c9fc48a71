#include "BattleOffers.hpp"

#include "battle/GameManager.hpp"
#include "foundation/Extensions.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/ServicePopups.hpp"

namespace app {

namespace {

void Defeat(bool stopBattle) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (stopBattle) gm->ProcessingLose();
  gm->ShowDefeatPopup();
}

// One listener at a time, dropped once it paid or the offer was declined.
int g_arrowListener = 0;

void DropArrowListener() {
  if (g_arrowListener) AdsManager::RewardedAdCompleted().RemoveListener(g_arrowListener);
  g_arrowListener = 0;
}

}  // namespace

void OfferContinueVideo() {
  if (!GameManager::instance) return;
  ServicePopups::YesNo(
      ServicePopups::Text("continue_title"),
      [] {
        AnalyticsEvents::ContinueGame("See_Video");
        if (GameManager* gm = GameManager::instance) gm->OnClickWatchVideoToContinueGame();
      },
      [] {
        AnalyticsEvents::ContinueGame("Click_Cancel");
        Defeat(false);
      });
}

void OfferArrowVideo() {
  if (!GameManager::instance) return;
  ServicePopups::YesNo(
      ServicePopups::Text("want_see_video_get_arrow"),
      [] {
        AnalyticsEvents::OutOfArrowOk("See_Video");
        if (!AdsManager::IsRewardedAdReady()) {
          AdsManager::CheckAndShowRewardAd();  // the "no video" toast
          // The offer stays: it comes back once the toast is read.
          if (GameManager* gm = GameManager::instance)
            Extensions::StartDelayMethod(gm, AdsManager::kToastSeconds, [] { OfferArrowVideo(); });
          return;
        }
        DropArrowListener();
        g_arrowListener = AdsManager::RewardedAdCompleted().AddListener(
            [](const std::string&, const std::string&) {
              DropArrowListener();
              // Paid only while the battle still waits for arrows.
              GameManager* gm = GameManager::instance;
              if (gm && !GameManager::is_gameStart) gm->AddArrowsToContinueGame(5);
            });
        AdsManager::ShowRewardedAd();
        // A video closed early pays nothing; the offer comes back.
        if (!AdsManager::showing() && g_arrowListener) {
          DropArrowListener();
          OfferArrowVideo();
        }
      },
      [] {
        AnalyticsEvents::OutOfArrowClose();
        DropArrowListener();
        Defeat(true);
      });
}

}  // namespace app
