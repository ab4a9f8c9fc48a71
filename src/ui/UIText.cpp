/*
 * Looks up texts through Localize, with two answers to a missing key.
 */
#include "ui/UIText.hpp"

#include "services/Localize.hpp"

std::string UITextOrEmpty(const std::string& key) {
  return Localize::GetLocalizedString(key);
}

std::string UIText(const std::string& key) {
  return Localize::GetLocalizedStringOrKey(key);
}
