/*
 * Slides the shop board in and out, lists the gold offers and pays free gold for a watched video.
 * OnCustomShow takes the previous menu tab and the tab to open from the panel data, starts the
 * slide and fills the list through OnChangeTab. A free-gold click leads to a rewarded ad, whose
 * completion signal reaches GrantFreeGold and then RefreshFreeGold, which picks the button or the
 * countdown. Showing and hiding share one tween, slide_, so each kills the other's before it
 * starts its own.
 */
#include "rewards/ModuleUIShopScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/GameNewManager.hpp"
#include "rewards/EleItemShop.hpp"
#include "rewards/FreeGoldVideo.hpp"
#include "rewards/RewardTables.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

float BoardWidth(engine::RectTransform* board) {
  (void)board;
  return 1080.f;  // the canvas reference width
}

}  // namespace

void ModuleUIShopScreen::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  RegisterListener(this, EventID::UpdateMainGroup, [this](engine::Component*, const std::any& p) {
    // The active check keeps a shop that is not on screen from starting a slide when the menu
    // changes tab.
    if (const int* index = std::any_cast<int>(&p); index && gameObject()->activeInHierarchy())
      Hide(*index);
  });
  RegisterListener(this, EventID::ChangeTABShop, [this](engine::Component*, const std::any& p) {
    if (const int* tab = std::any_cast<int>(&p)) OnChangeTab(*tab);
  });
}

void ModuleUIShopScreen::OnDestroy() {
  RemoveListener(this, EventID::UpdateMainGroup);
  RemoveListener(this, EventID::ChangeTABShop);
  slide_.Kill();
  AnimatorUGUIPanel::OnDestroy();
}

void ModuleUIShopScreen::OnEnable() {
  AnimatorUGUIPanel::OnEnable();
  engine::Ref<ModuleUIShopScreen> self(this);
  // The listener is held only between OnEnable and OnDisable, so a video that completes while the
  // panel is disabled pays nothing here.
  videoListener_ =
      AdsManager::RewardedAdCompleted().AddListener([self](const std::string&, const std::string&) {
        if (self) self->GrantFreeGold();
      });
}

void ModuleUIShopScreen::OnDisable() {
  // An id of 0 means no listener is held; it is cleared after removal so the same id is not
  // removed twice.
  if (videoListener_) AdsManager::RewardedAdCompleted().RemoveListener(videoListener_);
  videoListener_ = 0;
  AnimatorUGUIPanel::OnDisable();
}

void ModuleUIShopScreen::UpdateLanguage() {
  if (goldTabLabel)
    goldTabLabel->text = Localize::GetLocalizedStringOrKey("gold_symbol") + " <sprite=0>";
  if (freeGoldLabel)
    freeGoldLabel->text = Localize::GetLocalizedStringOrKey("can_get") + " <color=yellow>" +
                          UtilityGame::formatMoney(static_cast<int64_t>(FreeGoldVideo::Amount())) +
                          "</color> <sprite=0>";
  for (auto& e : itemShopList)
    if (e) e->Refresh();
}

void ModuleUIShopScreen::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  // data[0] is the tab being left and data[1] the tab to open. An entry that is absent or not an
  // int keeps its default, 0 and kGoldTab.
  int previous = 0, tab = kGoldTab;
  if (!data.empty())
    if (const int* p = std::any_cast<int>(&data[0])) previous = *p;
  if (data.size() > 1)
    if (const int* t = std::any_cast<int>(&data[1])) tab = *t;
  previousIndex = previous;
  if (boardRect) {
    // A Hide still in progress must stop first: its tween would keep moving the board, and its
    // completion would close the panel just shown.
    slide_.Kill();
    const float w = BoardWidth(boardRect.get());
    // The board enters from the side of the tab being left: previous 2 starts it at -1080,
    // previous 0 at +1080, and both slide to 0.
    boardRect->anchoredPosition = {previous > 1 ? -w : w, 0};
    engine::Ref<engine::RectTransform> board = boardRect;
    slide_ =
        engine::Tween::To([board] { return board ? board->anchoredPosition : engine::Vector2{}; },
                          [board](engine::Vector2 v) {
                            if (board) board->anchoredPosition = v;
                          },
                          engine::Vector2{0, 0}, 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetLink(gameObject());
  }
  // This refreshes the offer elements left from the last showing; OnChangeTab below then replaces
  // them when the gold tab opens.
  UpdateLanguage();
  RefreshFreeGold();
  OnChangeTab(tab);
}

void ModuleUIShopScreen::Hide(int newIndex) {
  // kGoldTab is also this screen's own index in the menu, so choosing it again leaves the board in
  // place.
  if (newIndex == kGoldTab) return;
  if (!boardRect) {
    CloseNotPlayAnimation();
    return;
  }
  slide_.Kill();
  const float w = BoardWidth(boardRect.get());
  engine::Ref<engine::RectTransform> board = boardRect;
  engine::Ref<ModuleUIShopScreen> self(this);
  // Mirrors the entry in OnCustomShow: a new index of 2 sends the board out to -1080, an index of
  // 0 to +1080. The panel closes only once the slide has ended, and without its own animation,
  // since the slide has already taken the board away.
  slide_ =
      engine::Tween::To([board] { return board ? board->anchoredPosition : engine::Vector2{}; },
                        [board](engine::Vector2 v) {
                          if (board) board->anchoredPosition = v;
                        },
                        engine::Vector2{newIndex > 1 ? -w : w, 0}, 0.25f)
          .SetEase(engine::Ease::Linear)
          .SetUpdate(true)
          .SetLink(gameObject())
          .OnComplete([self] {
            if (self) self->CloseNotPlayAnimation();
          });
}

void ModuleUIShopScreen::Close() {
  PlayClickSound();
  AnimatorUGUIPanel::Close();
}

void ModuleUIShopScreen::OnChangeTab(int tab) {
  // The chosen tab is remembered even when it is not the gold tab; in that case the offer list
  // stays as it was.
  changeMoneyIndex = tab;
  if (tab != kGoldTab) return;  // gems are bought in the platform's store, not here
  AnalyticsEvents::ShopTabGold();
  FillGoldTab();
}

void ModuleUIShopScreen::FillGoldTab() {
  // The elements are destroyed before the list is cleared, because the list is what leads back to
  // their game objects. Without this, each visit to the tab would add another set of offers under
  // contentPos.
  for (auto& e : itemShopList)
    if (e) engine::Destroy(e->gameObject());
  itemShopList.clear();
  if (!contentPos || !itemShopPrefab) return;
  for (const ShopItemValue& offer : RewardTables::Get().GoldOffers()) {
    EleItemShop* e = itemShopPrefab(contentPos.get());
    if (!e) continue;
    e->LoadData(offer);
    itemShopList.emplace_back(e);
  }
}

void ModuleUIShopScreen::OnClickGetFreeCoin() {
  AnalyticsEvents::ShopClickFreeCoin();
  PlayClickSound();
  // Checked before the ad so that no video is shown during the wait; GrantFreeGold checks again
  // when the reward arrives.
  if (!FreeGoldVideo::CanWatch()) return;
  GameNewManager* data = GameNewManager::Instance();
  // Test mode pays at once, without an ad.
  if (data && data->isTest) {
    GrantFreeGold();
    return;
  }
  AdsManager::CheckAndShowRewardAd();
}

void ModuleUIShopScreen::GrantFreeGold() {
  if (!FreeGoldVideo::CanWatch()) return;  // one video, one payment
  int amount = FreeGoldVideo::Grant();
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(
        UtilityGame::NoticationGetResource(static_cast<int>(TypeResourcesValue::Gold), amount));
  // The payment can change what CanWatch returns, so the button and countdown are chosen again.
  RefreshFreeGold();
}

void ModuleUIShopScreen::RefreshFreeGold() {
  const bool can = FreeGoldVideo::CanWatch();
  if (videoBtn) videoBtn->SetActive(can);
  if (countDownBtn) countDownBtn->SetActive(!can);
  // Any earlier countdown is stopped first, so repeated calls do not leave several routines
  // writing the same label.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = 0;
  if (!can) countdown_ = StartCoroutine(CountDown());
}

engine::Routine ModuleUIShopScreen::CountDown() {
  for (;;) {
    // The remaining time is read afresh on each pass instead of being counted down here, so a late
    // or skipped tick does not make the label drift from the stored wait.
    waitingToSeeVideo = FreeGoldVideo::RemainingSeconds();
    if (waitingToSeeVideo <= 0) break;
    if (countDownText) countDownText->text = UtilityGame::GetTimeRemainCountDown(waitingToSeeVideo);
    co_await engine::WaitForSecondsRealtime{1};
  }
  // Clearing the id marks the routine as finished, so the next RefreshFreeGold does not try to
  // stop it. The buttons are set directly below because RefreshFreeGold could start another
  // countdown from inside this one.
  countdown_ = 0;
  const bool can = FreeGoldVideo::CanWatch();
  if (videoBtn) videoBtn->SetActive(can);
  if (countDownBtn) countDownBtn->SetActive(!can);
}
