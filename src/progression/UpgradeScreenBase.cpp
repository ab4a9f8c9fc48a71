/*
 * Runs what the upgrade screens share: sliding the board, browsing slots, holding the upgrade
 * button during effects, and paying. Keys and wheel go through Browse to SelectSlot, which presses
 * the slot; a change of the shared index then comes back through OnChangeIndex, which finds the
 * slot and passes it to the derived screen. Showing the screen syncs ownership before it selects,
 * because that can renumber the slots. Each SetXText function fills a caller's string, and a twin
 * returns a new one.
 */
#include "progression/UpgradeScreenBase.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/BoardSlide.hpp"
#include "services/Analytics.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"
#include "ui/PopupManager.hpp"

namespace upgrade_screen {

// Returns null until the player data has been created, so callers need one null test for both
// cases.
GameNewManager* Profile() {
  GameNewManager* p = GameNewManager::Instance();
  return p && p->dataPlayerCreated ? p : nullptr;
}

// The pointer leads into the manager's own tables; the caller must not delete it.
const GameTables* Tables() {
  ObjectDataManager* d = ObjectDataManager::Instance();
  return d ? &d->data : nullptr;
}

void PlaySound(TypeSoundSE sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioSE(sound);
}

}  // namespace upgrade_screen

using upgrade_screen::PlaySound;

void UpgradeScreenBase::KeepRoomForStats(engine::Label* label) {
  if (label) label->KeepRoomForTexts(kStatPieces);
}

void UpgradeScreenBase::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  isMainGroupScreen = true;
  // The name and stat lines change with each upgrade and each hero or bow looked at.
  for (engine::Label* l :
       {static_cast<engine::Label*>(nameLabel.get()), static_cast<engine::Label*>(gloryName.get()),
        static_cast<engine::Label*>(levelLabel.get()),
        static_cast<engine::Label*>(damageLabel.get()),
        static_cast<engine::Label*>(upgradeLabel.get()),
        static_cast<engine::Label*>(unlockLabel.get())})
    KeepRoomForStats(l);
  // The callbacks hold a Ref and test it, since an event may arrive after the screen is gone.
  engine::Ref<UpgradeScreenBase> self(this);
  RegisterListener(this, EventID::UpdateMainGroup, [self](engine::Component*, const std::any& p) {
    if (!self) return;
    const int* tab = std::any_cast<int>(&p);
    if (tab) self->OnMainGroup(*tab);
  });
  if (DataIndex* selector = changeIndex.get()) {
    listener_ = selector->AddListener([self] {
      if (self) self->OnChangeIndex();
    });
  }
}

void UpgradeScreenBase::OnDestroy() {
  RemoveListener(this, EventID::UpdateMainGroup);
  // listener_ is set only when a selector was there at awake, so both are checked before removing
  // it.
  if (DataIndex* selector = changeIndex.get(); selector && listener_)
    selector->RemoveListener(listener_);
  slide_.Kill();
  AnimatorUGUIPanel::OnDestroy();
}

void UpgradeScreenBase::OnEnable() {
  // A visit cut short (the panel hidden mid-aura) must not leave the button off.
  auraRunning_ = false;
  effectRunning_ = false;
  if (auraEff) auraEff->SetActive(false);
  RefreshUpgradeInteractable();
}

void UpgradeScreenBase::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  gameObject()->SetActive(true);
  _isOpen = true;
  if (beforeShow) beforeShow();
  // Must come before InUsePosition is asked, because newly owned slots move and get new positions.
  SyncOwned();
  SlideTo(slideSide * boardWidth, 0, kSlideIn, false);
  // Show the one in use; choosing it again would change nothing, so start from none.
  if (changeIndex) changeIndex->SetIndex(-1);
  SelectSlot(InUsePosition());
}

void UpgradeScreenBase::ClosePanelOnly() {
  if (!_isOpen) return;
  // Cleared before the slide starts: the end callback hides the panel only while this is false,
  // and Update stops reading input at once.
  _isOpen = false;
  if (!gameObject()->activeInHierarchy()) return;
  SlideTo(0, slideSide * boardWidth, kSlideOut, true);
}

void UpgradeScreenBase::CloseNotPlayAnimation() {
  slide_.Kill();
  AnimatorUGUIPanel::CloseNotPlayAnimation();
}

void UpgradeScreenBase::OnMainGroup(int tab) {
  if (tab == ownTab || !gameObject()->activeInHierarchy()) return;
  ClosePanelOnly();
}

void UpgradeScreenBase::SlideTo(float fromX, float toX, float seconds, bool hideAtEnd) {
  // A slide still running would pull the same board towards another place.
  slide_.Kill();
  engine::Ref<UpgradeScreenBase> self(this);
  engine::SmallFunction<void()> done;
  if (hideAtEnd)
    done = [self] {
      // If the screen was opened again during the slide out, it has to stay visible.
      if (self && !self->_isOpen) self->gameObject()->SetActive(false);
    };
  slide_ = SlideBoard(board.get(), fromX, toX, seconds, gameObject(), std::move(done));
}

void UpgradeScreenBase::Update() {
  if (!_isOpen) return;
  if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsAnyPopupOpen()) return;
  using engine::Input;
  using engine::KeyCode;
  int step = 0;
  if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::Down)) step = 1;
  if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Up)) step = -1;
  float wheel = Input::scrollDelta().y;
  // The wheel is read last and so wins over a key pressed in the same frame.
  if (wheel < 0) step = 1;
  if (wheel > 0) step = -1;
  if (step != 0) Browse(step);
}

void UpgradeScreenBase::Browse(int step) {
  if (slotList.empty()) return;
  int last = static_cast<int>(slotList.size()) - 1;
  int at = changeIndex ? changeIndex->Index() : -1;
  // With six slots, last is 5. From no selection, a step forward picks 0 and a step back picks 5;
  // from 5, a step forward stays at 5 and does not wrap round.
  int next = at < 0 ? (step > 0 ? 0 : last) : std::clamp(at + step, 0, last);
  SelectSlot(next);
}

void UpgradeScreenBase::SelectSlot(int position) {
  if (position < 0 || position >= static_cast<int>(slotList.size())) return;
  for (const auto& slot : slotList)
    if (slot && slot->index == position) {
      slot->ButtonEquip();
      return;
    }
}

EleCharSlot* UpgradeScreenBase::SelectedSlot() const {
  int at = changeIndex ? changeIndex->Index() : -1;
  if (at < 0) return nullptr;
  for (const auto& slot : slotList)
    if (slot && slot->index == at) return slot.get();
  return nullptr;
}

void UpgradeScreenBase::OnChangeIndex() {
  EleCharSlot* slot = SelectedSlot();
  // A reset of the index to -1 finds no slot and ends here, so it is neither logged nor shown.
  if (!slot) return;
  Analytics::LogEvent(ChangeIndexEvent(), "Slot_Status", ToString(slot->stateType));
  OnSlotChosen(*slot);
}

void UpgradeScreenBase::SyncOwned() {
  bool changed = false;
  for (const auto& slot : slotList)
    if (slot && slot->stateType == CharSlotStateType::LOCKED && Owns(slot->elementID)) {
      slot->SetupSlotUnlock();
      changed = true;
    }
  if (changed) SortSlots();
}

void UpgradeScreenBase::SortSlots() {
  // Puts unlocked slots first and keeps the order inside both groups. Locked A, unlocked B, locked
  // C, unlocked D become B, D, A, C, numbered 0 to 3. An empty reference counts as locked and
  // still uses up a number.
  std::stable_partition(slotList.begin(), slotList.end(), [](const engine::Ref<EleCharSlot>& s) {
    return s && s->stateType == CharSlotStateType::UNLOCKED;
  });
  for (size_t i = 0; i < slotList.size(); ++i) {
    EleCharSlot* slot = slotList[i].get();
    if (!slot) continue;
    slot->transform()->SetSiblingIndex(static_cast<int>(i));
    slot->Renumber(static_cast<int>(i));
  }
  // The old index may now belong to another slot, so the selection is dropped and the caller has
  // to choose again.
  if (changeIndex) changeIndex->SetIndex(-1);
}

void UpgradeScreenBase::ShowComingSoon() {
  SetButtons(false, false, false);
  if (display) display->SetActive(false);
  if (comingSoonIcon) comingSoonIcon->SetActive(true);
  if (nameLabel) nameLabel->text = Localize::GetLocalizedString("coming_soon");
  for (engine::RichLabel* l : {gloryName.get(), levelLabel.get(), damageLabel.get()})
    if (l) l->text = "--";
}

void UpgradeScreenBase::SetButtons(bool upgrade, bool unlock, bool apply) {
  if (upgradeBtn) upgradeBtn->gameObject()->SetActive(upgrade);
  if (unlockBtn) unlockBtn->gameObject()->SetActive(unlock);
  if (applyBtn) applyBtn->gameObject()->SetActive(apply);
  // Comes last because it reads the active state that was just set on the upgrade button.
  RefreshUpgradeInteractable();
}

void UpgradeScreenBase::RefreshUpgradeInteractable() {
  if (upgradeBtn) upgradeBtn->interactable = upgradeBtn->gameObject()->activeSelf() && !upgrading();
}

void UpgradeScreenBase::PlayAura() {
  PlaySound(TypeSoundSE::UpgradeHero);
  // Without this, the timer of an earlier aura would end the new one too soon.
  if (auraRoutine_) StopCoroutine(auraRoutine_);
  auraRunning_ = true;
  if (auraEff) {
    // Switching off first makes an aura that is already showing start again.
    auraEff->SetActive(false);
    auraEff->SetActive(true);
  }
  RefreshUpgradeInteractable();
  auraRoutine_ = StartCoroutine(AuraRoutine());
}

engine::Routine UpgradeScreenBase::AuraRoutine() {
  // Waits in real time, so a paused or slowed game clock does not keep the button held.
  co_await engine::WaitForSecondsRealtime{kAuraSeconds};
  auraRunning_ = false;
  auraRoutine_ = {};
  if (auraEff) auraEff->SetActive(false);
  RefreshUpgradeInteractable();
}

// Holds the upgrade button until the returned function is called. The caller must call it when its
// effect ends, or the button stays held until the screen is next enabled.
std::function<void()> UpgradeScreenBase::HoldButtonForEffect() {
  effectRunning_ = true;
  RefreshUpgradeInteractable();
  engine::Ref<UpgradeScreenBase> self(this);
  return [self] {
    if (!self) return;
    self->effectRunning_ = false;
    self->RefreshUpgradeInteractable();
  };
}

void UpgradeScreenBase::ShowNotEnough(int currencyId, const std::string& amountText, int shopTab) {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The callback captures just the tab number, so it does not depend on this screen still being
  // there. openShop is looked up at the click, not when the notice opens.
  popups->OpenNotification(NotEnoughText(currencyId, amountText), [shopTab] {
    if (openShop) {
      openShop(shopTab);
    } else {
      engine::Debug::Log("the shop is not open yet (tab " + std::to_string(shopTab) + ")");
    }
  });
}

// True means the price has already been taken, so the caller must then grant the level. Without a
// resource store nothing is taken, and the player sees the same notice as when short of money.
bool UpgradeScreenBase::PayUpgrade(const Item& price, const std::string& event,
                                   const std::string& param, const std::string& shownPrice) {
  Analytics::LogEvent(event, param, "Click_Upgrade");
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (store && store->CheckResource(TypeResources::Resources, price.id, price.value)) {
    store->SubResource(TypeResources::Resources, price.id, price.value, true);
    return true;
  }
  Analytics::LogEvent(event, param, "Not_Enough_Gold");
  ShowNotEnough(price.id, shownPrice, 1);
  return false;
}

float UpgradeScreenBase::LabelSize(const engine::RichLabel* label) const {
  return label ? label->fontSize : 40;
}

std::string UpgradeScreenBase::StatLine(const std::string& key, const std::string& value,
                                        StatInfo kind) {
  std::string out;
  SetStatLine(out, key, value, kind);
  return out;
}

void UpgradeScreenBase::SetStatLine(std::string& out, std::string_view key, std::string_view value,
                                    StatInfo kind) {
  // Clearing comes first, so key and value must not be views into out.
  out.clear();
  Localize::AppendLocalizedString(out, key);
  out += ": ";
  UtilityGame::AppendStatWithColor(out, value, static_cast<int>(kind));
}

std::string UpgradeScreenBase::ShortNumber(double value) {
  char buf[64];
  // Prints the shortest digits that read back as the same float. The cast matters: 1.1 held as a
  // float and widened to double would show extra digits, but here gives "1.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

std::string UpgradeScreenBase::UpgradePriceText(const Item& price, float fontSize) {
  std::string out;
  SetUpgradePriceText(out, price, fontSize);
  return out;
}

void UpgradeScreenBase::SetUpgradePriceText(std::string& out, const Item& price, float fontSize) {
  out.clear();
  Localize::AppendLocalizedString(out, "upgrade");
  // Placeholders go by number, not by place: 0 is the sprite, 1 the amount, 2 the size. A font
  // size of 40 gives 45, and a fraction is cut off.
  UtilityGame::FormatInto(
      out, "\n<size={2}><color=yellow>{1}</color> <sprite={0}></size>",
      {price.id, UtilityGame::formatMoney(price.value), static_cast<int>(fontSize + 5)});
}

std::string UpgradeScreenBase::UnlockPriceText(int64_t amount, int spriteId, float fontSize) {
  std::string out;
  SetUnlockPriceText(out, amount, spriteId, fontSize);
  return out;
}

void UpgradeScreenBase::SetUnlockPriceText(std::string& out, int64_t amount, int spriteId,
                                           float fontSize) {
  out.clear();
  Localize::AppendLocalizedString(out, "unlock");
  // The numbering differs from the upgrade text: here 0 is the amount and 1 the sprite. The amount
  // goes in without formatMoney.
  UtilityGame::FormatInto(out, "\n<size={2}>{0} <sprite={1}></size>",
                          {amount, spriteId, static_cast<int>(fontSize + 5)});
}

std::string UpgradeScreenBase::NotEnoughText(int currencyId, const std::string& amountText) {
  // The amount comes before its icon, so id 1 with "500" gives 500 followed by sprite 1.
  return UtilityGame::NotificationNotEnoughRes(
      {UtilityGame::Format("{1} <sprite={0}>", {currencyId, amountText})});
}
