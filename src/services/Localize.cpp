/*
 * Resolves keys against one table borrowed from LanguageManager. The look-ups build on
 * AppendLocalizedString, and without a table each key counts as missing.
 */
#include "services/Localize.hpp"

#include "services/LanguageData.hpp"
#include "services/LanguageManager.hpp"

void Localize::SetCurrentLanguage(LanguageType language) {
  currentLanguage = language;
  LanguageManager* manager = LanguageManager::Instance();
  CurrentLanguageStrings = manager ? manager->GetLanguage(language) : nullptr;
}

std::string Localize::GetLocalizedString(std::string_view key) {
  std::string out;
  AppendLocalizedString(out, key);
  return out;
}

bool Localize::AppendLocalizedString(std::string& out, std::string_view key) {
  if (!CurrentLanguageStrings) return false;
  const std::string* value = CurrentLanguageStrings->Find(key);
  if (!value) return false;
  out.reserve(out.size() + value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    // A backslash at the very end, or before another letter, is copied as it stands.
    if ((*value)[i] == '\\' && i + 1 < value->size() && (*value)[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back((*value)[i]);
    }
  }
  return true;
}

void Localize::AppendLocalizedStringOrKey(std::string& out, std::string_view key) {
  const size_t mark = out.size();
  // A key whose text is empty also falls back to the key. Comparing with mark detects this even
  // when out already held text.
  if (!AppendLocalizedString(out, key) || out.size() == mark) out.append(key);
}

std::string Localize::GetLocalizedStringOrKey(std::string_view key) {
  std::string text = GetLocalizedString(key);
  return text.empty() ? std::string(key) : text;
}

LanguageType Localize::PlayerLanguage() {
  LanguageManager* manager = LanguageManager::Instance();
  return manager ? manager->selectedLanguage : currentLanguage;
}
