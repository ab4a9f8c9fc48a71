/*
 * Owns the language tables, picks the language at start-up and applies later changes. The tables
 * must be loaded before a language is set, which the registered template does while building the
 * manager. SetLanguage makes Localize point into languageData, so that list must not change while
 * the pointer is in use: both loaders look the table up again after a rebuild, and OnDestroy
 * clears the pointer.
 */
#include "services/LanguageManager.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "services/Localize.hpp"
#include "services/LocalizeHelper.hpp"
#include "services/LocalizeImage.hpp"

void LanguageManager::RegisterTemplate() {
  engine::Resources::Register("Managers/LanguageManager", [](engine::GameObject& go) {
    LanguageManager* manager = go.AddComponent<LanguageManager>();
    manager->LoadTablesFrom(TablesFolder());
  });
}

std::string LanguageManager::TablesFolder() {
  return (GameDataLoader::FindDataRoot() / "lang").string();
}

std::string LanguageManager::TableFileName(LanguageType language) {
  switch (language) {
    case LanguageType::English:
      return "en.txt";
    case LanguageType::Vietnamese:
      return "vi.txt";
    default:
      return {};
  }
}

std::optional<LanguageType> LanguageManager::FromCode(std::string_view code) {
  if (code == "en") return LanguageType::English;
  if (code == "vi") return LanguageType::Vietnamese;
  return std::nullopt;
}

// Reads the leading letters of the locale in lower case: "vi_VN.UTF-8" gives "vi", so Vietnamese.
// A variable that is set but has no match, such as "C", gives Unknown without trying the next one.
LanguageType LanguageManager::DeviceLanguageFromEnvironment() {
  // The first locale variable that is set decides, as for any desktop program.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset.
    if (!value || !*value) continue;
    std::string code;
    // The casts matter: isalpha and tolower are undefined for negative char values.
    for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
      code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    static const std::pair<const char*, LanguageType> kCodes[] = {
        {"af", LanguageType::Afrikaans},     {"ar", LanguageType::Arabic},
        {"eu", LanguageType::Basque},        {"be", LanguageType::Belarusian},
        {"bg", LanguageType::Bulgarian},     {"ca", LanguageType::Catalan},
        {"zh", LanguageType::Chinese},       {"cs", LanguageType::Czech},
        {"da", LanguageType::Danish},        {"nl", LanguageType::Dutch},
        {"en", LanguageType::English},       {"et", LanguageType::Estonian},
        {"fo", LanguageType::Faroese},       {"fi", LanguageType::Finnish},
        {"fr", LanguageType::French},        {"de", LanguageType::German},
        {"el", LanguageType::Greek},         {"he", LanguageType::Hebrew},
        {"hu", LanguageType::Hungarian},     {"is", LanguageType::Icelandic},
        {"id", LanguageType::Indonesian},    {"it", LanguageType::Italian},
        {"ja", LanguageType::Japanese},      {"ko", LanguageType::Korean},
        {"lv", LanguageType::Latvian},       {"lt", LanguageType::Lithuanian},
        {"nb", LanguageType::Norwegian},     {"no", LanguageType::Norwegian},
        {"pl", LanguageType::Polish},        {"pt", LanguageType::Portuguese},
        {"ro", LanguageType::Romanian},      {"ru", LanguageType::Russian},
        {"sh", LanguageType::SerboCroatian}, {"sr", LanguageType::SerboCroatian},
        {"hr", LanguageType::SerboCroatian}, {"sk", LanguageType::Slovak},
        {"sl", LanguageType::Slovenian},     {"es", LanguageType::Spanish},
        {"sv", LanguageType::Swedish},       {"th", LanguageType::Thai},
        {"tr", LanguageType::Turkish},       {"uk", LanguageType::Ukrainian},
        {"vi", LanguageType::Vietnamese},    {"ms", LanguageType::Malaysia}};
    for (const auto& [c, language] : kCodes)
      if (code == c) return language;
    return LanguageType::Unknown;
  }
  return LanguageType::Unknown;
}

void LanguageManager::OnDestroy() {
  // The pointer refers to a table that dies with this object; once it is null, look-ups simply
  // find nothing.
  Localize::CurrentLanguageStrings = nullptr;
  SingletonMonoDontDestroy<LanguageManager>::OnDestroy();
}

void LanguageManager::InitLanguageAtSceneLoadData() {
  // SetLanguage stores a language even before the player was asked, so the separate flag decides
  // whether the stored one counts.
  if (IsSelectedLanguage()) {
    LoadSelectedLanguage();
  } else {
    LanguageType device = systemLanguage ? systemLanguage() : DeviceLanguageFromEnvironment();
    // A device set to French, which is not in the default LanguageSupported, starts in English.
    selectedLanguage = CheckSupport(device) ? device : LanguageType::English;
  }
  SetLanguage(selectedLanguage);
}

bool LanguageManager::IsSelectedLanguage() const {
  return engine::PlayerPrefs::GetInt(kPrefIsSelected, 0) == 1;
}

void LanguageManager::SetLanguageSelected() {
  engine::PlayerPrefs::SetInt(kPrefIsSelected, 1);
}

void LanguageManager::LoadSelectedLanguage() {
  // The stored number may be anything; the support check below turns an unlisted one into English.
  auto stored = static_cast<LanguageType>(engine::PlayerPrefs::GetInt(kPrefSelected, 0));
  selectedLanguage = CheckSupport(stored) ? stored : LanguageType::English;
}

// Checks LanguageSupported, not the loaded tables. A language listed here but absent from
// listLanguageName would pass and then leave Localize with no table.
bool LanguageManager::CheckSupport(LanguageType language) const {
  return std::find(LanguageSupported.begin(), LanguageSupported.end(), language) !=
         LanguageSupported.end();
}

void LanguageManager::SetLanguage(LanguageType language) {
  Localize::SetCurrentLanguage(language);
  selectedLanguage = language;
  engine::PlayerPrefs::SetInt(kPrefSelected, static_cast<int>(language));
}

void LanguageManager::ChangeLanguage(LanguageType language) {
  // Without a table the call goes on even for the same language, so the table is looked up again.
  if (language == Localize::currentLanguage && Localize::CurrentLanguageStrings) return;
  // Must come before the refreshes and the event, whose receivers read the new language's texts.
  SetLanguage(language);
  // Texts kept across scenes listen to an older bus: they are refreshed directly.
  LocalizeHelper::RefreshAll();
  LocalizeImage::SetCurrentLanguage();
  EventDispatcher::Instance()->PostEvent(EventID::ChangeLanguage, this);
}

// The pointer refers to an element of languageData and is valid only until that list is rebuilt or
// grows.
const LanguageData* LanguageManager::GetLanguage(LanguageType language) const {
  for (const LanguageData& data : languageData)
    if (data.language == language) return &data;
  return nullptr;
}

void LanguageManager::OpenAskSelectLanguage() {
  if (IsSelectedLanguage()) return;
  if (openSelectLanguagePopup) openSelectLanguagePopup();
  // Marked even when no popup hook is set, and without waiting for an answer: the flag means
  // asked, not confirmed.
  SetLanguageSelected();
}

void LanguageManager::LoadAllLanguages(const std::vector<std::string>& texts) {
  languageData.clear();
  for (size_t i = 0; i < listLanguageName.size(); ++i) {
    LanguageData data;
    data.language = listLanguageName[i];
    // A language without a text at its position still gets an entry, with an empty table.
    if (i < texts.size())
      LanguageTableImport::Parse(texts[i],
                                 "Localization/" + std::string(LanguageName(data.language)), data);
    languageData.push_back(std::move(data));
  }
  // The current table moved with the rebuild.
  if (Localize::CurrentLanguageStrings) Localize::SetCurrentLanguage(Localize::currentLanguage);
}

void LanguageManager::LoadTablesFrom(const std::string& folder) {
  languageData.clear();
  for (LanguageType language : listLanguageName) {
    LanguageData data;
    data.language = language;
    std::string file = TableFileName(language);
    // A language without a table file, or whose file cannot be read, is still added with an empty
    // table, so GetLanguage finds it.
    if (!file.empty())
      LanguageTableImport::LoadFile((std::filesystem::path(folder) / file).string(), data);
    languageData.push_back(std::move(data));
  }
  // clear() above destroyed the table the pointer referred to. When the pointer is null no
  // language has been applied yet, and none is chosen here.
  if (Localize::CurrentLanguageStrings) Localize::SetCurrentLanguage(Localize::currentLanguage);
}
