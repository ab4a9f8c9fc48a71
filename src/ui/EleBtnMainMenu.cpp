/*
 * Turns selection changes from ItemEquip into the look of a tab button. Awake or Start joins the
 * parent's group, whose changes then arrive as Equip and UnEquip. Equip lifts the icon and leaves
 * IconSettles to switch on "isOn" when the lift is over; settle_ holds that pending wait so it can
 * be cancelled.
 */
#include "ui/EleBtnMainMenu.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "ui/PanelTween.hpp"

void EleBtnMainMenu::Awake() {
  if (label) label->SetActive(false);
  Join();
}

void EleBtnMainMenu::Start() {
  // Built before its group existed: join now.
  if (!joined()) Join();
}

void EleBtnMainMenu::Join() {
  engine::Transform* parent = transform()->parent();
  DataIndex* group = parent ? parent->gameObject()->GetComponent<DataIndex>() : nullptr;
  if (group) InitEquip(group, transform()->GetSiblingIndex());
}

void EleBtnMainMenu::Equip() {
  if (label) label->SetActive(true);
  if (iconAnim) iconAnim->Restart();
  if (animOfIcon) animOfIcon->SetBool("isOn", false);
  // Only the latest lift may switch the idle on, so an unfinished wait is dropped.
  if (settle_) StopCoroutine(settle_);
  settle_ = 0;
  if (!isActiveAndEnabled()) {
    // Chosen while being built: no lift to wait for.
    if (iconAnim) iconAnim->Complete();
    if (animOfIcon) animOfIcon->SetBool("isOn", true);
    return;
  }
  settle_ = StartCoroutine(IconSettles(iconAnim ? iconAnim->Duration() : 0));
}

// InitEquip calls this before it compares indices, so it sets the resting look that Equip may
// replace at once.
void EleBtnMainMenu::Normal() {
  if (label) label->SetActive(false);
  if (animOfIcon) animOfIcon->SetBool("isOn", false);
  if (iconAnim) iconAnim->Rewind();
}

void EleBtnMainMenu::UnEquip() {
  // Without this, a tab left in the middle of its lift would still get "isOn" when the wait ran
  // out.
  if (settle_) StopCoroutine(settle_);
  settle_ = 0;
  if (label) label->SetActive(false);
  if (animOfIcon) animOfIcon->SetBool("isOn", false);
  if (iconAnim) iconAnim->PlayBackwards();
}

engine::Routine EleBtnMainMenu::IconSettles(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // The wait is over, so a later Equip or UnEquip has nothing to stop.
  settle_ = 0;
  if (animOfIcon) animOfIcon->SetBool("isOn", true);
}
