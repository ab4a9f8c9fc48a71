#pragma once
// What the language popup does, without its layout. The popup owns one and wires it:
//   logic.slots = {LanguageType::English, LanguageType::Vietnamese};   // one per toggle
//   int on = logic.Start();            // index of the slot to switch on (current language)
//   toggle i changed on → logic.OnSelectionChanged(i);
//   confirm button      → logic.OnClickConfirm();  then play the closing animation
// Confirming an unchanged language stores nothing and posts nothing.
#include <functional>
#include <string>
#include <vector>

#include "services/LanguageType.hpp"

class LanguagePopupLogic {
 public:
  std::vector<LanguageType> slots = {LanguageType::English, LanguageType::Vietnamese};
  LanguageType selectedLanguage = LanguageType::English;
  /// Analytics hook: (event, parameter, value); "Select_Language" / "Change" / language name.
  std::function<void(const std::string&, const std::string&, const std::string&)> analytics;

  /// The slot of the current language (0 when none matches); selects it.
  int Start();
  /// A slot was picked; an index outside the slots is ignored.
  void OnSelectionChanged(int index);
  /// Click sound; switches the language and posts ChangeLanguage when it differs.
  /// Returns whether the language changed.
  bool OnClickConfirm();
};
