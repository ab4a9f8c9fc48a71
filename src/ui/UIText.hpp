#pragma once
#include <string>

/// The text of a language-table key in the current language; the key itself when the
/// table has no such entry, so an untranslated label shows what is missing.
std::string UIText(const std::string& key);
/// The same, empty when the table has no entry.
std::string UITextOrEmpty(const std::string& key);
