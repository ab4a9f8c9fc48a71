#pragma once
// Chooses the language at start-up, holds the tables and switches languages.
//   LanguageManager::Instance()->ChangeLanguage(LanguageType::Vietnamese);  // + ChangeLanguage
//   event LanguageManager::Instance()->SetLanguage(LanguageType::English);       // no event
// Listeners re-read their texts on EventID::ChangeLanguage (see LocalizeHelper). The tables
// are assets/data/lang/<code>.txt ("en", "vi"), loaded when the manager is built.
// Stored: "SelectedLanguage" (the LanguageType number) and "IsSelectedLanguage" (1 once the
// player has been asked).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "services/LanguageData.hpp"
#include "services/LanguageType.hpp"

class LanguageManager : public SingletonMonoDontDestroy<LanguageManager> {
 public:
  static constexpr const char* kTypeName = "LanguageManager";
  static constexpr const char* kPrefSelected = "SelectedLanguage";
  static constexpr const char* kPrefIsSelected = "IsSelectedLanguage";

  LanguageType selectedLanguage = LanguageType::English;
  std::vector<LanguageType> LanguageSupported = {LanguageType::Vietnamese, LanguageType::English};
  std::vector<LanguageType> listLanguageName = {LanguageType::English, LanguageType::Vietnamese};
  std::vector<LanguageData> languageData;

  /// Opens the language popup; the popup code sets it (none: nothing opens).
  static inline std::function<void()> openSelectLanguagePopup;
  /// The device's language; the platform layer may replace it (tests do).
  static inline std::function<LanguageType()> systemLanguage;

  /// Registers the "Managers/LanguageManager" template, which loads the shipped tables.
  static void RegisterTemplate();
  /// The shipped tables' folder (<data root>/lang).
  static std::string TablesFolder();
  /// File name of a language's table ("en.txt", "vi.txt"); empty for one without a table.
  static std::string TableFileName(LanguageType language);
  /// "en" → English, "vi" → Vietnamese; none for anything else.
  static std::optional<LanguageType> FromCode(std::string_view code);
  /// The device language from the locale environment (LC_ALL, LC_MESSAGES, LANG).
  static LanguageType DeviceLanguageFromEnvironment();

  /// Start-up: the stored choice, else the device language, else English; then applied.
  void InitLanguageAtSceneLoadData();
  void InitLanguage() { InitLanguageAtSceneLoadData(); }
  bool IsSelectedLanguage() const;
  void SetLanguageSelected();
  void LoadSelectedLanguage();
  bool CheckSupport(LanguageType language) const;
  /// Applies and stores `language`; posts nothing.
  void SetLanguage(LanguageType language);
  /// SetLanguage and, when the language changed, posts ChangeLanguage on the scene's bus.
  void ChangeLanguage(LanguageType language);
  /// The table of `language`, or null.
  const LanguageData* GetLanguage(LanguageType language) const;
  /// Asks the player once (first main menu): opens the popup and marks the choice made.
  void OpenAskSelectLanguage();
  /// Builds languageData from listLanguageName and the texts at the same positions.
  void LoadAllLanguages(const std::vector<std::string>& texts);
  /// Loads every table of listLanguageName from `folder`.
  void LoadTablesFrom(const std::string& folder);

  void OnDestroy() override;
};
