/*
 * Spends the bot's gold between stages by pressing the menu's own controls. OnStageResult prints
 * the totals and raises a shared shopping flag when the planner returns an action.
 * CareerShopper::Update then advances a state machine: choose a target, open its tab, move to its
 * slot, buy, apply an unlock, choose again. When nothing is left to buy it presses the home tab
 * and clears the flag. An injected press is released by the next Update before any further step,
 * so steps never overlap a held key or pointer.
 */
#include "CareerBot.hpp"

#include <cstdio>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/CareerPlanner.hpp"
#include "progression/ModuleUIUpgradeBow.hpp"
#include "progression/ModuleUIUpgradeHero.hpp"
#include "ui/DataIndex.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

struct Totals {
  bool started = false;
  long long startGold = 0;
  long long spent = 0;
  bool shopping = false;
};

Totals& T() {
  static Totals t;
  return t;
}

std::optional<CareerAction> NextPurchase() {
  GameNewManager* profile = GameNewManager::Instance();
  ObjectDataManager* data = ObjectDataManager::Instance();
  ResourcesUtil* store = ResourcesUtil::Instance();
  // Without a profile, tables or store there is no purchase, which callers treat the same as
  // having nothing to buy.
  if (!profile || !profile->dataPlayerCreated || !data || !store) return std::nullopt;
  return CareerPlanner::Best(data->data, *profile->dataPlayerCreated, profile->SelectedHeroId(),
                             std::max(0, profile->SelectedBowId()),
                             {store->GetResourceGold(), store->GetResourceGem()});
}

bool HeroAction(const CareerAction& a) {
  return a.kind == CareerAction::Kind::UpgradeHero || a.kind == CareerAction::Kind::UnlockHero;
}

engine::Vector2 CentreOf(engine::Component* c) {
  auto* rt = c->GetComponent<engine::RectTransform>();
  if (!rt) return {};
  engine::Rect r = rt->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void CareerBot::Reset() {
  T() = Totals{};
}

bool CareerBot::Shopping() {
  return T().shopping;
}

void CareerBot::Spent(long long gold) {
  T().spent += gold;
}

bool CareerBot::OnStageResult(bool /*victory*/) {
  GameNewManager* profile = GameNewManager::Instance();
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (!profile || !profile->dataPlayerCreated || !store) return false;
  Totals& t = T();
  const long long gold = store->GetResourceGold();
  if (!t.started) {
    // A fresh profile starts with the table's starting gold; what came since was earned.
    t.started = true;
    ObjectDataManager* data = ObjectDataManager::Instance();
    // Set at the first result after Reset only; without the tables, the gold held now is the base
    // and earnings count from here.
    t.startGold = data ? data->dataCreatePlayer().gold : gold;
  }
  const int hero = profile->SelectedHeroId();
  const int bow = std::max(0, profile->SelectedBowId());
  // Earned adds back what was spent: holding 250 gold with 300 spent and a start of 100 gives 450.
  std::printf("career: gold %lld gems %lld hero %d lv %d bow %d lv %d earned %lld spent %lld\n",
              gold, static_cast<long long>(store->GetResourceGem()), hero,
              profile->SelectedHeroLevel(), bow, profile->SelectedBowLevel(),
              gold + t.spent - t.startGold, t.spent);
  std::fflush(stdout);
  t.shopping = NextPurchase().has_value();
  return t.shopping;
}

void CareerShopper::Click(engine::Component* target) {
  // The position is kept so that the release lands on the same point even if the target moves in
  // between.
  pointerAt_ = CentreOf(target);
  engine::Input::InjectPointerDown(pointerAt_);
  pointerDown_ = true;
}

void CareerShopper::Key(engine::KeyCode key) {
  engine::Input::InjectKeyDown(key);
  keyDown_ = key;
}

// Lifts at most one held input per call, pointer first. Returning true makes Update stop there, so
// press and release fall in separate Updates.
bool CareerShopper::ReleasePending() {
  if (pointerDown_) {
    engine::Input::InjectPointerUp(pointerAt_);
    pointerDown_ = false;
    return true;
  }
  if (keyDown_ != engine::KeyCode::None) {
    engine::Input::InjectKeyUp(keyDown_);
    keyDown_ = engine::KeyCode::None;
    return true;
  }
  return false;
}

UpgradeScreenBase* CareerShopper::Screen(int tab) const {
  PanelUGUIControl* control = PanelUGUIControl::Current();
  if (!control) return nullptr;
  MainMenuPanelType type = tab == ModuleUIUpgradeHero::kTab ? MainMenuPanelType::UpgradeHeroScreen
                                                            : MainMenuPanelType::UpgradeBowScreen;
  return dynamic_cast<UpgradeScreenBase*>(control->GetControllerUI(type));
}

bool CareerShopper::ScreenReady(const UpgradeScreenBase* s) const {
  if (!s || !s->IsOpened() || !s->gameObject()->activeInHierarchy()) return false;
  auto* board = s->board.get();
  // A board half a unit or more from x = 0 is not yet in place, so the screen does not count as
  // ready. A screen without a board is ready as soon as it is open and active.
  return !board || std::abs(board->anchoredPosition.x) < 0.5f;
}

void CareerShopper::OpenTab(int tab) {
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  MainGroupAnimControl* tabs = menu ? menu->mainGroupAnimControl.get() : nullptr;
  DataIndex* group = tabs ? tabs->mainBtnGroupDataIndex.get() : nullptr;
  if (!group || tab < 0 || tab >= static_cast<int>(group->transform()->children().size())) {
    engine::Debug::LogWarning("career: the menu has no tab " + std::to_string(tab));
    // Clearing the flag stops Shopping() from holding back the next battle. The Idle step also
    // tells the caller in Update that no tab was pressed, so it does not go on to WaitScreen.
    T().shopping = false;
    step_ = Step::Idle;
    return;
  }
  engine::GameObject* button =
      group->transform()->children()[static_cast<size_t>(tab)]->gameObject();
  Click(button->transform()->GetComponent<engine::RectTransform>());
  tab_ = tab;
  wait_ = 0;
}

void CareerShopper::Decide() {
  std::optional<CareerAction> next = NextPurchase();
  if (!next) {
    step_ = Step::GoHome;
    return;
  }
  targetId_ = next->id;
  // Kept as an int because the header only forward-declares CareerAction and cannot name its
  // nested Kind.
  kind_ = static_cast<int>(next->kind);
  int tab = HeroAction(*next) ? ModuleUIUpgradeHero::kTab : ModuleUIUpgradeBow::kTab;
  // If the right tab is already open and settled, the tab press is skipped. Coming from Idle, tab_
  // is -1, so the tab is pressed every time.
  if (tab != tab_ || !ScreenReady(Screen(tab))) {
    step_ = Step::OpenTab;
    tab_ = tab;
  } else {
    step_ = Step::Browse;
  }
}

void CareerShopper::Update() {
  // Must come before the shopping check: the home press is made just as the flag is cleared, and
  // would otherwise stay held down.
  if (ReleasePending()) return;
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  if (!T().shopping || !menu || menu->inBattle()) {
    step_ = Step::Idle;
    return;
  }
  // An open popup pauses the shopping without changing step_, so the work resumes where it stopped
  // once the popup is gone.
  if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsAnyPopupOpen()) {
    // Whatever opened (a notice the bot did not expect) is answered with the back key.
    if (++wait_ > 30) {
      Key(engine::KeyCode::Escape);
      wait_ = 0;
    }
    return;
  }
  switch (step_) {
    case Step::Idle:
      tab_ = -1;
      Decide();
      return;
    case Step::OpenTab:
      OpenTab(tab_);
      if (step_ == Step::OpenTab) step_ = Step::WaitScreen;
      return;
    case Step::WaitScreen:
      if (ScreenReady(Screen(tab_)))
        step_ = Step::Browse;
      else if (++wait_ > 240)
        step_ = Step::OpenTab;  // the press was lost: press again
      return;
    case Step::Browse: {
      UpgradeScreenBase* s = Screen(tab_);
      if (!ScreenReady(s)) {
        step_ = Step::OpenTab;
        return;
      }
      EleCharSlot* chosen = s->SelectedSlot();
      int at = chosen ? chosen->index : -1;
      // Stays -1 if the target has no slot or is marked COMING_SOON; the trip then ends instead of
      // searching forever.
      int want = -1;
      for (const auto& slot : s->slotList)
        if (slot && slot->elementID == targetId_ &&
            slot->stateType != CharSlotStateType::COMING_SOON)
          want = slot->index;
      if (want < 0) {
        step_ = Step::GoHome;
        return;
      }
      if (at == want) {
        step_ = Step::Buy;
        return;
      }
      // One arrow press, then the selection is read again on a later Update: from slot 1 to slot 3
      // takes two Right presses. With nothing selected it starts with Right.
      Key(at < 0 || at < want ? engine::KeyCode::Right : engine::KeyCode::Left);
      return;
    }
    case Step::Buy: {
      UpgradeScreenBase* s = Screen(tab_);
      const bool unlock = kind_ == static_cast<int>(CareerAction::Kind::UnlockHero) ||
                          kind_ == static_cast<int>(CareerAction::Kind::UnlockBow);
      engine::Button* b = unlock ? s->unlockBtn.get() : s->upgradeBtn.get();
      // The button may be hidden or disabled for a while, so this waits until the counter passes
      // 240 and then gives the trip up.
      if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) {
        if (++wait_ > 240) step_ = Step::GoHome;
        return;
      }
      // Read before the press, so that WaitBuy can work out the price from the real change in
      // gold.
      goldBefore_ = ResourcesUtil::Instance() ? ResourcesUtil::Instance()->GetResourceGold() : 0;
      Click(b);
      wait_ = 0;
      step_ = Step::WaitBuy;
      return;
    }
    case Step::WaitBuy: {
      UpgradeScreenBase* s = Screen(tab_);
      if (!s || s->upgrading()) return;
      // 1000 gold before and 700 after counts 300 as spent. The floor of 0 keeps gold gained in
      // the meantime from lowering the total.
      if (ResourcesUtil* store = ResourcesUtil::Instance())
        CareerBot::Spent(std::max(0LL, goldBefore_ - store->GetResourceGold()));
      const bool unlock = kind_ == static_cast<int>(CareerAction::Kind::UnlockHero) ||
                          kind_ == static_cast<int>(CareerAction::Kind::UnlockBow);
      // An unlocked hero or bow must still be put to use, while an upgrade needs nothing more and
      // leads straight to the next choice.
      step_ = unlock ? Step::Apply : Step::Idle;
      if (!unlock) {
        // Stay on this tab when the next purchase is here too.
        Decide();
      }
      return;
    }
    case Step::Apply: {
      UpgradeScreenBase* s = Screen(tab_);
      engine::Button* b = s ? s->applyBtn.get() : nullptr;
      if (b && b->gameObject()->activeInHierarchy()) Click(b);
      // The next choice waits for the press: until it lands the old hero or bow is in use,
      // and the levels saved for with the unlock would be weighed for the wrong one.
      step_ = Step::Applied;
      return;
    }
    case Step::Applied:
      // ReleasePending has used an Update of its own to lift the apply press before this runs.
      Decide();
      return;
    case Step::GoHome:
      // If no tab was opened on this trip, the menu was never moved and needs no press to go home.
      if (tab_ >= 0) OpenTab(MainGroupAnimControl::kHomeTab);
      T().shopping = false;
      step_ = Step::Idle;
      tab_ = -1;
      return;
  }
}

}  // namespace app
