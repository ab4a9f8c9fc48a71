/*
 * Spends each back press on a single layer: closing popups returns early, so the panels beneath do
 * not also step back.
 */
#include "ui/BackKeyListener.hpp"

#include "engine/input/Input.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

void BackKeyListener::Update() {
  if (!engine::Input::BackPressed()) return;
  PopupManager* popups = PopupManager::Instance();
  if (popups && popups->IsAnyPopupOpen()) {
    popups->CloseAllPopups();
    return;
  }
  if (PanelUGUIControl* c = PanelUGUIControl::Current()) c->BackGlobalWindow();
}
