/*
 * Sells spins of a prize wheel, turns the wheel to the drawn sector and pays the prize when it
 * stops. A ticket, gems or a completed video each lead to onSpin, which draws the row before
 * anything moves, so the animation only shows a result already decided. When the turn ends, its
 * callback stores the new resting sector, clears isSpinning and calls GetGift. isSpinning holds
 * back further spins and closing in the meantime, and lastIndex carries the resting sector over to
 * the next spin.
 */
#include "rewards/ModuleUISpin.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/DataHolder.hpp"
#include "profile/ResourcesUtil.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/RewardTables.hpp"
#include "rewards/RewardText.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

// Used for both the price label and the charge, so the two agree. Without a DataHolder it falls
// back to the price in a default GameData.
int GemPrice() {
  DataHolder* holder = DataHolder::Instance();
  return holder ? holder->gameData.gemSpinPrice : GameData().gemSpinPrice;
}

void Toast(const std::string& text) {
  if (PopupManager* p = PopupManager::Instance()) p->OpenToast(text, 2);
}

void Notice(const std::string& text) {
  if (PopupManager* p = PopupManager::Instance()) p->OpenNotification(text);
}

}  // namespace

// Offset counts the sectors forward from the last result, wrapping past the end. With 8 rows,
// going from sector 6 to 2 gives 2 + 8 - 6 = 4, then (4 + 6) * 45 + 1440 = 1890 degrees, which
// rests at 90, the place of sector 2. The same sector again gives offset 0 and exactly four full
// turns. The wrap is right only while rows * kSectorDegrees makes 360, that is, with 8 rows.
float ModuleUISpin::TargetAngle(int resultId, int lastIndex, int rows) {
  int offset = resultId >= lastIndex ? resultId - lastIndex : resultId + rows - lastIndex;
  return static_cast<float>(offset + lastIndex) * kSectorDegrees + kExtraTurns;
}

void ModuleUISpin::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  RegisterListener(this, EventID::SpinTicketChanged,
                   [this](engine::Component*, const std::any&) { RefreshTickets(); });
}

void ModuleUISpin::OnCustomStart() {
  AnimatorUGUIPanel::OnCustomStart();
  UpdateLanguage();
}

void ModuleUISpin::UpdateLanguage() {
  if (valueNeedSpin) valueNeedSpin->text = std::to_string(GemPrice());
  RefreshTickets();
  const SpinData& spin = RewardTables::Get().spin;
  // Stops at the shorter of the two lists, so a wheel with fewer views than table rows, or the
  // reverse, stays in bounds. A quantity of 1 shows the icon without a number.
  for (size_t i = 0; i < spinEleList.size() && i < spin.spinDataList.size(); ++i) {
    const SpinElement& row = spin.spinDataList[i];
    if (spinEleList[i].value)
      spinEleList[i].value->text =
          row.quantity > 1 ? UtilityGame::ConvertKMT(row.quantity) : std::string();
    if (spinEleList[i].icon)
      spinEleList[i].icon->sprite = engine::Sprite::Load(RewardText::IconPath(row.typeReward));
  }
}

void ModuleUISpin::RefreshTickets() {
  if (!txtNumSpin) return;
  ResourcesUtil* store = ResourcesUtil::Instance();
  // Without a resource store the label shows 0.
  long long tickets = store ? store->GetResourceSpinTicket() : 0;
  txtNumSpin->text = std::to_string(tickets);
}

void ModuleUISpin::OnEnable() {
  AnimatorUGUIPanel::OnEnable();
  RefreshTickets();
  engine::Ref<ModuleUISpin> self(this);
  // This is where a video spin starts: OnClickSpin_Video only asks for the ad, and the completion
  // signal calls onSpin. The listener is removed in OnDisable.
  videoListener_ =
      AdsManager::RewardedAdCompleted().AddListener([self](const std::string&, const std::string&) {
        if (!self) return;
        // A video paid for this spin; a second one while turning waits for the wheel.
        if (DataHolder* holder = DataHolder::Instance()) {
          ++holder->gameData.numWatchVideo;
          holder->saveGameData();
        }
        if (!self->isSpinning) self->onSpin();
      });
}

void ModuleUISpin::OnDisable() {
  if (videoListener_) AdsManager::RewardedAdCompleted().RemoveListener(videoListener_);
  videoListener_ = 0;
  AnimatorUGUIPanel::OnDisable();
}

void ModuleUISpin::OnDestroy() {
  RemoveListener(this, EventID::SpinTicketChanged);
  rotation_.Kill();
  AnimatorUGUIPanel::OnDestroy();
}

void ModuleUISpin::OnClickSpin() {
  AnalyticsEvents::SpinClick("Click_Spin_Ticket");
  PlayClickSound();
  // Tested before any ticket is taken, so a tap while the wheel turns costs nothing; the click
  // event and sound still happen.
  if (isSpinning) return;
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (store && store->CheckResource(TypeResources::Resources,
                                    static_cast<int>(TypeResourcesValue::SpinTicket), 1)) {
    AnalyticsEvents::FreeSpin(true);
    store->SubResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::SpinTicket),
                       1, true);
    onSpin();
  } else {
    AnalyticsEvents::FreeSpin(false);
    Notice(Localize::GetLocalizedStringOrKey("not_enough_gold_to_spin"));
  }
}

void ModuleUISpin::OnClickSpin_Coin() {
  AnalyticsEvents::SpinClick("Click_Spin_Gem");
  PlayClickSound();
  if (isSpinning) return;
  ResourcesUtil* store = ResourcesUtil::Instance();
  // Read once, so the amount checked and the amount taken are the same.
  const int price = GemPrice();
  if (store && store->CheckResource(TypeResources::Resources,
                                    static_cast<int>(TypeResourcesValue::Gem), price)) {
    AnalyticsEvents::SpinByGem(true);
    store->SubResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gem), price,
                       true);
    onSpin();
  } else {
    AnalyticsEvents::SpinByGem(false);
    Notice(UtilityGame::Format(Localize::GetLocalizedStringOrKey("warning_not_enough_resource"),
                               {Localize::GetLocalizedStringOrKey("gem_symbol")}));
  }
}

void ModuleUISpin::OnClickSpin_Video() {
  AnalyticsEvents::SpinClick("Click_Spin_Video");
  PlayClickSound();
  if (isSpinning) return;
  AdsManager::CheckAndShowRewardAd();
}

void ModuleUISpin::Close() {
  PlayClickSound();
  // The prize is paid by the callback at the end of the turn, so the panel has to stay until then.
  // CanClose still returns true; the refusal is made here, where the player can be told why.
  if (isSpinning) {
    Toast(Localize::GetLocalizedStringOrKey("can_not_close_when_spin"));
    return;
  }
  AnimatorUGUIPanel::Close();
}

void ModuleUISpin::onSpin() {
  const SpinData& spin = RewardTables::Get().spin;
  int row = spin.DrawRow();
  if (row < 0) return;
  // Set before the turn starts and cleared only in finish, so it covers the whole rotation.
  isSpinning = true;
  DailyQuestNamespace::AddQuestProgress(DailyQuestNamespace::QuestType::Spin);
  lastDrawn_ = row;
  // Puts out the sector lit by the previous win.
  Highlight(-1);
  const SpinElement& result = spin.spinDataList[static_cast<size_t>(row)];
  const int rows = static_cast<int>(spin.spinDataList.size());
  // The angle uses the element's id, while GetGift below takes the row in the table; keep the two
  // apart when changing either.
  const float target = TargetAngle(result.id, lastIndex, rows);
  engine::Ref<ModuleUISpin> self(this);
  // Shared by the animated spin and the one without a wheel. Row and id are captured by value
  // because the callback normally runs seconds after onSpin has returned. The state is updated
  // before GetGift, so the wheel already counts as at rest when the prize is shown.
  auto finish = [self, row, id = result.id] {
    if (!self) return;
    self->lastIndex = id;
    self->isSpinning = false;
    self->GetGift(row);
  };
  if (!objSpin) {
    finish();
    return;
  }
  // Start from the rest angle of the last result, so each spin turns the same way.
  rotation_.Kill();
  // The last turn ended several full turns up, for example at 1890 degrees for sector 2. Setting 2
  // * 45 = 90 looks the same on screen but drops those turns, so the next target is again well
  // ahead.
  objSpin->SetLocalRotation(static_cast<float>(lastIndex) * kSectorDegrees);
  int lastTick = lastIndex;
  rotation_ = engine::Tween::LocalRotate(objSpin.get(), target, kSpinSeconds)
                  .SetEase(engine::Ease::InOutCirc)
                  .SetUpdate(true)
                  .SetLink(objSpin->gameObject())
                  .OnUpdate([self, lastTick]() mutable {
                    if (!self || !self->objSpin) return;
                    // Counts whole sectors turned: 134 degrees gives 2 and 136 gives 3, so a tick
                    // sounds on crossing 135. At most one tick plays per update, even if a fast
                    // frame passes several sectors.
                    int passed = static_cast<int>(self->objSpin->localRotation() / kSectorDegrees);
                    if (passed != lastTick) {
                      lastTick = passed;
                      if (SoundManager* s = SoundManager::Instance())
                        s->PlayAudioSE(TypeSoundSE::WheelTick);
                    }
                  })
                  .OnComplete(finish);
}

void ModuleUISpin::Highlight(int row) {
  highlighted = row;
}

void ModuleUISpin::GetGift(int row) {
  const SpinData& spin = RewardTables::Get().spin;
  if (row < 0 || row >= static_cast<int>(spin.spinDataList.size())) return;
  const SpinElement& e = spin.spinDataList[static_cast<size_t>(row)];
  Highlight(row);
  // The reward is added before anything is shown, so the popups, toast and coins below are display
  // only.
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->AddResource(TypeResources::Resources, static_cast<int>(e.typeReward), e.quantity, true);
  PlayBuyPackageSound();
  const DailyGiftCollectEle gift{e.typeReward, e.quantity};
  // Tickets get a notice and boosters a popup with their icon; whatever else is won gets a toast,
  // and gold also sends coins flying.
  switch (e.typeReward) {
    case TypeResourcesValue::SpinTicket:
      Notice(Localize::GetLocalizedStringOrKey("additive_free_spin"));
      break;
    case TypeResourcesValue::FireArrow_Booster:
    case TypeResourcesValue::Shield_Booster:
    case TypeResourcesValue::Healing_Booster:
    case TypeResourcesValue::Three_Arrow_Booster:
      if (PopupManager* p = PopupManager::Instance())
        p->ShowPopup(PopupType::ShowItem, {engine::Sprite::Load(RewardText::IconPath(e.typeReward)),
                                           RewardText::GainLine(gift)});
      break;
    default:
      Toast(RewardText::GainLine(gift));
      if (e.typeReward == TypeResourcesValue::Gold) FlyCoins();
      break;
  }
}

void ModuleUISpin::FlyCoins() {
  // Coins are drawn in the panel itself when no separate layer is set; without a wheel there is no
  // starting point, so none fly.
  engine::Transform* layer = coinLayer ? coinLayer.get() : transform();
  if (!layer || !objSpin) return;
  engine::Transform* target = coinTarget ? coinTarget() : nullptr;
  const engine::Vector3 from = objSpin->position();
  // With no target to aim at, the coins head for a fixed offset up and to the left of the layer.
  const engine::Vector3 to =
      target ? target->position() : layer->position() + engine::Vector3{-330, 880, 0};
  for (int i = 0; i < 8; ++i) {
    engine::Image* coin = engine::UIFactory::CreateImage(
        layer, "FlyingCoin", engine::Color::white(), {0.5f, 0.5f}, {}, {84, 84});
    coin->sprite = engine::Sprite::Load("coin.svg");
    coin->raycastTarget = false;
    // 0.785 radians is about 45 degrees, so the eight coins form a ring of radius 120 around the
    // wheel's centre; coin 2, at 1.57, goes straight up.
    float angle = static_cast<float>(i) * 0.785f;
    engine::Vector3 burst =
        from + engine::Vector3{std::cos(angle) * 120.f, std::sin(angle) * 120.f, 0};
    coin->transform()->SetPosition(from);
    engine::GameObject* go = coin->gameObject();
    engine::Tween::Move(coin->transform(), burst, 0.25f)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetLink(go)
        .OnComplete([t = coin->transform(), go, to, i] {
          // The second leg starts when the burst ends, delayed by 0.05 s per coin so they arrive
          // one after another. Coin 7 waits 0.35 s and lands about 0.25 + 0.35 + 0.55 = 1.15 s
          // after the start. Each coin destroys its own object on landing.
          engine::Tween::Move(t, to, 0.55f)
              .SetEase(engine::Ease::InQuad)
              .SetDelay(static_cast<float>(i) * 0.05f)
              .SetUpdate(true)
              .SetLink(go)
              .OnComplete([go] {
                if (SoundManager* s = SoundManager::Instance())
                  s->PlayAudioSE(TypeSoundSE::CoinCollect);
                engine::Destroy(go);
              });
        });
  }
}
