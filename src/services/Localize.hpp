#pragma once
// Text look-up in the current language:
//   label->text = Localize::GetLocalizedString("play");    // "" when the key is missing
//   Localize::GetLocalizedStringOrKey("play");              // the key itself when missing
// Keys and texts live in assets/data/lang/en.txt and vi.txt (key<TAB>text). To add a key,
// add one line to each file; a test fails when a key used in code is missing from either.
// Labels that only show a fixed text get a LocalizeHelper instead.
#include <string>
#include <string_view>

#include "services/LanguageType.hpp"

struct LanguageData;

class Localize {
 public:
  // Keys named in code.
  static constexpr const char* Not_enough_skill_point = "not_enough_skill_point";
  static constexpr const char* Level_up = "level_up";
  static constexpr const char* Required_skill_point = "required_skill_point";
  static constexpr const char* Lv = "lv";
  static constexpr const char* Unlocked_at_lv = "unlocked_at_lv";
  static constexpr const char* Not_enough_gems = "not_enough_gems";
  static constexpr const char* Skill_point = "skill_point";
  static constexpr const char* Stage = "stage";
  static constexpr const char* Level = "level";
  static constexpr const char* Feature_is_coming_soon = "feature_is_coming_soon";

  static inline LanguageType currentLanguage = LanguageType::English;
  /// The current table; null until a language is set.
  static inline const LanguageData* CurrentLanguageStrings = nullptr;

  /// Takes the table of `language` from the LanguageManager.
  static void SetCurrentLanguage(LanguageType language);
  /// The text of `key` with every backslash-n turned into a line break; "" when missing.
  static std::string GetLocalizedString(std::string_view key);
  /// As GetLocalizedString, but the key itself when it is missing (never an empty label).
  static std::string GetLocalizedStringOrKey(std::string_view key);
  /// The same appended to `out`, no string made on the way (a label's text written in
  /// place allocates nothing once it has grown). False when the key is missing.
  static bool AppendLocalizedString(std::string& out, std::string_view key);
  static void AppendLocalizedStringOrKey(std::string& out, std::string_view key);
  /// The language the player chose (LanguageManager::selectedLanguage).
  static LanguageType PlayerLanguage();
  static LanguageType CurrentLanguage() { return currentLanguage; }
};
