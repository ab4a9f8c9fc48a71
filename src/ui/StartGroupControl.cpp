/*
 * Moves the group's board sideways as the menu's tab index changes, plays its three tweens in and
 * out, and writes the floor label. Events drive the slide out and the label, MainHomeToggle brings
 * the board back, and Show and Hide switch the whole object. slide_ holds the running slide and
 * hiding_ the pending hide, so that a newer call can stop the older one.
 */
#include "ui/StartGroupControl.hpp"

#include <any>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "profile/GameNewManager.hpp"
#include "services/Localize.hpp"
#include "ui/EleBtnMainMenu.hpp"
#include "ui/PanelTween.hpp"

void StartGroupControl::Awake() {
  RegisterListener(this, EventID::UpdateMainGroup, [this](engine::Component*, const std::any& p) {
    // The pointer form of any_cast gives null for a payload that is not an int, and such an event
    // is ignored. So is index 2, the home tab itself, whose way back is MainHomeToggle.
    const int* index = std::any_cast<int>(&p);
    if (!index || *index == 2) return;
    if (startBtn) startBtn->interactable = false;
    // Tab 1 sends the board to +Width(), tab 3 to -Width(). With no completion callback the start
    // button stays off until MainHomeToggle's slide ends.
    SlideTo(*index < 2 ? Width() : -Width(), nullptr);
  });
  RegisterListener(this, EventID::UpdateMission,
                   [this](engine::Component*, const std::any&) { UpdateFloorLevel(); });
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { UpdateFloorLevel(); });
}

void StartGroupControl::OnDestroy() {
  // The listeners capture this, so they must not outlive the component.
  RemoveListener(this, EventID::UpdateMainGroup);
  RemoveListener(this, EventID::UpdateMission);
  RemoveListener(this, EventID::ChangeLanguage);
  slide_.Kill();
}

void StartGroupControl::Start() {
  if (mainHomeToggle) mainHomeToggle->ButtonEquip();
  // A group first switched on by Show starts after it: keep the label Show wrote.
  if (floorLevelLabel && !shown_) floorLevelLabel->text.clear();
}

void StartGroupControl::Show() {
  // A hide still waiting would switch the group off again after this call. Stopping it also drops
  // the callback it carried.
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = 0;
  if (mainHomeToggle) mainHomeToggle->ButtonEquip();
  // Set before the object is activated, so that a Start that follows finds it and leaves the label
  // alone.
  shown_ = true;
  gameObject()->SetActive(true);
  UpdateFloorLevel();
  for (PanelTween* t : {groupBtnAnim.get(), topGroupBtnAnim.get(), gameTitleAnim.get()})
    if (t) t->Restart();
}

void StartGroupControl::UpdateFloorLevel() {
  if (!floorLevelLabel) return;
  GameNewManager* profile = GameNewManager::Instance();
  // Floor 1 is written while there is no profile.
  int floor = profile ? profile->GetFloorLevelOnUI() : 1;
  // Written over the label's own text: a floor climbed allocates nothing.
  std::string& text = floorLevelLabel->text;
  text.clear();
  Localize::AppendLocalizedStringOrKey(text, "tower_level");
  text += ": <color=white>";
  text += std::to_string(floor);
  text += "</color>";
}

void StartGroupControl::Hide(engine::SmallFunction<void()> callback) {
  for (PanelTween* t : {groupBtnAnim.get(), topGroupBtnAnim.get(), gameTitleAnim.get()})
    if (t) t->PlayBackwards();
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = 0;
  if (!isActiveAndEnabled()) {
    // Not on screen: nothing to play out.
    gameObject()->SetActive(false);
    // Here the callback runs before Hide returns; on the timed path it runs later, from HideAfter.
    if (callback) callback();
    return;
  }
  hiding_ = StartCoroutine(
      HideAfter(topGroupBtnAnim ? topGroupBtnAnim->Duration() : 0, std::move(callback)));
}

// Both parameters are taken by value because the routine goes on after Hide has returned.
engine::Routine StartGroupControl::HideAfter(float seconds,
                                             engine::SmallFunction<void()> callback) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // Cleared before the callback, so that a Show or Hide called from it does not try to stop the
  // routine it is running in.
  hiding_ = 0;
  gameObject()->SetActive(false);
  if (callback) callback();
}

void StartGroupControl::MainHomeToggle(int previousIndex) {
  engine::RectTransform* board = Board();
  if (!board) return;
  if (!gameObject()->activeSelf()) {
    // Put away while a screen was up (a battle's way to a tab): back with fresh texts.
    shown_ = true;
    gameObject()->SetActive(true);
    UpdateFloorLevel();
    for (PanelTween* t : {groupBtnAnim.get(), topGroupBtnAnim.get(), gameTitleAnim.get()})
      if (t) t->Complete();
  }
  // A slide still running would write over the start position set next.
  slide_.Kill();
  // Matches the side the board left to: on a board 1080 wide, coming from tab 1 it starts at 1080,
  // from tab 3 at -1080, and slides to 0.
  board->anchoredPosition = {previousIndex < 2 ? Width() : -Width(), 0};
  engine::Ref<StartGroupControl> self(this);
  SlideTo(0, [self] {
    if (self && self->startBtn) self->startBtn->interactable = true;
  });
}

engine::RectTransform* StartGroupControl::Board() const {
  if (boardRect) return boardRect.get();
  return GetComponent<engine::RectTransform>();
}

float StartGroupControl::Width() const {
  engine::RectTransform* board = Board();
  // 1080 stands in for the width when there is no rect to measure.
  return board ? board->rectSize().x : 1080;
}

void StartGroupControl::SlideTo(float x, engine::SmallFunction<void()> done) {
  engine::RectTransform* board = Board();
  if (!board) return;
  // Two slides on one rect would both write anchoredPosition, so the old one ends first.
  slide_.Kill();
  engine::Ref<engine::RectTransform> rt(board);
  slide_ = engine::Tween::To([rt] { return rt ? rt->anchoredPosition : engine::Vector2{}; },
                             [rt](engine::Vector2 v) {
                               if (rt) rt->anchoredPosition = v;
                             },
                             engine::Vector2{x, 0}, kSlideSeconds)
               .SetEase(engine::Ease::Linear)
               .SetUpdate(true)
               .SetLink(gameObject());
  if (done) slide_.OnComplete(std::move(done));
}
