/*
 * Sends a toast or question to the first receiver that exists: the hook, then the PopupManager,
 * then the log.
 */
#include "services/ServicePopups.hpp"

#include "services/Localize.hpp"
#include "services/Log.hpp"
#include "ui/PopupManager.hpp"

void ServicePopups::Toast(const std::string& text, float seconds) {
  if (toastHook) {
    toastHook(text, seconds);
    return;
  }
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->OpenToast(text, seconds);
    return;
  }
  Log::Info("toast: " + text);
}

void ServicePopups::YesNo(const std::string& text, std::function<void()> onYes,
                          std::function<void()> onNo) {
  if (yesNoHook) {
    yesNoHook(text, std::move(onYes), std::move(onNo));
    return;
  }
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->OpenNotification(text, std::move(onYes), true, std::move(onNo));
    return;
  }
  Log::Info("question: " + text);
  // With nobody to ask, the answer is No at once, before YesNo returns, and onYes is dropped.
  if (onNo) onNo();
}

std::string ServicePopups::Text(const std::string& key) {
  return Localize::GetLocalizedStringOrKey(key);
}
