#include "ui/PopupBase.hpp"

#include "ui/UISound.hpp"

void PopupBase::onClose() {
  gameObject()->SetActive(false);
  // The backdrop goes with the popup: left up it would dim the screen and eat every press.
  if (fade) fade->SetActive(false);
  PlayClickSound();
}
