/*
 * Holds the pending choice while the popup is open. Start sets it from the current language,
 * toggles change it, and only OnClickConfirm passes it to LanguageManager.
 */
#include "services/LanguagePopupLogic.hpp"

#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"

int LanguagePopupLogic::Start() {
  selectedLanguage = Localize::CurrentLanguage();
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == selectedLanguage) return static_cast<int>(i);
  // Keeps the selection in line with the returned index 0. With no slots it stays the current
  // language, so confirming changes nothing.
  if (!slots.empty()) selectedLanguage = slots.front();
  return 0;
}

void LanguagePopupLogic::OnSelectionChanged(int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  selectedLanguage = slots[static_cast<size_t>(index)];
  if (analytics)
    analytics("Select_Language", "Change", std::string(LanguageName(selectedLanguage)));
}

bool LanguagePopupLogic::OnClickConfirm() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioSE(TypeSoundSE::ClickButton);
  if (selectedLanguage == Localize::CurrentLanguage()) return false;
  LanguageManager* manager = LanguageManager::Instance();
  if (!manager) return false;
  manager->ChangeLanguage(selectedLanguage);
  return true;
}
