/*
 * Keeps the gold and gem counters in step with ResourcesUtil, and handles the bar's buttons and
 * its battle layout. Start writes the stored amounts at once, then each currency event calls Roll,
 * which starts a counting coroutine. The texts of that count come back through SetShown, which
 * sets the shown number and its label together. Each currency has its own number and routine id,
 * so the two can roll independently.
 */
#include "ui/TopBarControl.hpp"

#include <any>
#include <cmath>

#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/NumberLabel.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AnalyticsEvents.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

// Zero while there is no store; Gem does the same.
int64_t Gold() {
  ResourcesUtil* store = ResourcesUtil::Instance();
  return store ? store->GetResourceGold() : 0;
}

int64_t Gem() {
  ResourcesUtil* store = ResourcesUtil::Instance();
  return store ? store->GetResourceGem() : 0;
}

}  // namespace

void TopBarControl::Start() {
  SetShown(goldValue.get(), shownGold_, Gold());
  SetShown(soulValue.get(), shownGem_, Gem());
  RegisterListener(this, EventID::GoldChanged, [this](engine::Component*, const std::any&) {
    Roll(goldValue, shownGold_, Gold(), goldRoll_);
  });
  RegisterListener(this, EventID::GemChanged, [this](engine::Component*, const std::any&) {
    Roll(soulValue, shownGem_, Gem(), gemRoll_);
  });
  if (GameNewManager* profile = GameNewManager::Instance()) profile->SaveDataPlayerCreated();
}

void TopBarControl::OnDestroy() {
  RemoveListener(this, EventID::GoldChanged);
  RemoveListener(this, EventID::GemChanged);
}

void TopBarControl::SetShown(engine::Label* label, int64_t& shown, int64_t value) {
  // Recorded even without a label, so the next roll starts from the right number.
  shown = value;
  if (!label) return;
  std::string text = UtilityGame::formatMoney(value);
  // Two amounts can format to the same text; then the label is left alone and textChanges_ does
  // not move.
  if (label->text == text) return;
  label->text = std::move(text);
  ++textChanges_;
}

void TopBarControl::Roll(engine::Ref<engine::Label> label, int64_t& shown, int64_t target,
                         engine::RoutineId& id) {
  // The old count stops where it got to, and the new one goes on from there: stopped at 120 on the
  // way from 100 to 200, a new target of 250 counts from 120 to 250.
  if (id) StopCoroutine(id);
  id = 0;
  if (target == shown) return;
  // Hidden (the counters are off in a battle): nobody sees a count, so there is nothing
  // to animate; the amount is simply up to date when the bar shows again.
  if (!label || !label->gameObject()->activeInHierarchy()) {
    SetShown(label.get(), shown, target);
    return;
  }
  NumberLabel txt;
  // Points at a member of this component, so the callback checks self before it uses the pointer.
  int64_t* shownPtr = &shown;
  engine::Ref<TopBarControl> self(this);
  txt.setText = [self, label, shownPtr](const std::string& text) {
    if (!self || !label) return;
    // The count hands over text, which is turned back into a number so that the shown amount
    // follows the roll.
    self->SetShown(label.get(), *shownPtr, UtilityGame::formatMoneyBack(text));
  };
  // Given 1 second, the label grows for 0.25 and shrinks for 0.25.
  txt.tweenScale = [label](float scale, float seconds) {
    if (!label) return;
    engine::Transform* t = label->transform();
    engine::Tween::Kill(label.get());
    // Back to full size first, or a swell cut short would leave its scale as the next one's start.
    t->SetLocalScale({1, 1, 1});
    // A short swell and back while the number counts.
    engine::Tween::Scale(t, scale, seconds * 0.25f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetLink(label.get());
  };
  id = StartCoroutine(UtilityGame::IEChangeNumber(std::move(txt), static_cast<double>(shown),
                                                  static_cast<double>(target), kRollSeconds, 1.12f,
                                                  0));
}

void TopBarControl::SetBattleLayout(bool inBattle) {
  if (counters) counters->SetActive(!inBattle);
  if (settingButton) {
    engine::Vector2 anchor = inBattle ? battleSettingAnchor : menuSettingAnchor;
    // Both anchors and the pivot share one point, so the place set next is the plain offset from
    // that point. They are set first because the place is measured from them.
    settingButton->anchorMin = settingButton->anchorMax = settingButton->pivot = anchor;
    settingButton->anchoredPosition = inBattle ? battleSettingPlace : menuSettingPlace;
  }
}

void TopBarControl::OnClickSetting() {
  AnalyticsEvents::TopButton("Setting");
  PlayClickSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupType::Setting);
}

void TopBarControl::OnClickOpenGoldTABShop() {
  AnalyticsEvents::TopButton("Gold_Button");
  if (mainGroup) mainGroup->OpenShop(1);
}

void TopBarControl::OnclickRecharge() {
  PlayClickSound();
}
