/*
 * Builds the service settings from defaults, a JSON file and environment variables, in that order,
 * so the environment wins. Two tables tie each JSON key and variable name to a member, and both
 * FromJson and ApplyEnvironment walk them. Bad input does not stop the loading: a message goes
 * into `problems` and the setting keeps the value it had.
 */
#include "services/ServiceSettings.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

struct TextKey {
  const char* key;
  const char* env;
  // A pointer to member names the field without an object; `s.*k.field` then picks it in a given
  // one. A new text setting needs just its member and a table row.
  std::string ServiceSettings::*field;
};
struct FlagKey {
  const char* key;
  const char* env;
  bool ServiceSettings::*field;
};

const TextKey kTexts[] = {
    {"remote_config_url", "STAIRSHOT_REMOTE_CONFIG_URL", &ServiceSettings::remoteConfigUrl},
    {"remote_config_prefix", "STAIRSHOT_REMOTE_CONFIG_PREFIX",
     &ServiceSettings::remoteConfigPrefix},
    {"issue_url", "STAIRSHOT_ISSUE_URL", &ServiceSettings::issueUrl},
    {"issue_token", "STAIRSHOT_ISSUE_TOKEN", &ServiceSettings::issueToken},
    {"analytics_url", "STAIRSHOT_ANALYTICS_URL", &ServiceSettings::analyticsUrl},
    {"store_page_url", "STAIRSHOT_STORE_PAGE_URL", &ServiceSettings::storePageUrl},
    {"store_app_url", "STAIRSHOT_STORE_APP_URL", &ServiceSettings::storeAppUrl},
    {"app_id", "STAIRSHOT_APP_ID", &ServiceSettings::appId},
};
const FlagKey kFlags[] = {
    {"video_ads", "STAIRSHOT_VIDEO_ADS", &ServiceSettings::videoAdsAvailable},
    {"interstitial_ads", "STAIRSHOT_INTERSTITIAL_ADS", &ServiceSettings::interstitialAdsAvailable},
    {"service_debug_log", "STAIRSHOT_SERVICE_DEBUG", &ServiceSettings::debugLog},
};

// "1", "true", "yes", "on" and their opposites; anything else leaves the flag as it was.
bool ParseFlag(std::string text, bool& out) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast through
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The result says whether the word was understood, not what the flag is: "off" sets `out` to
  // false and still returns true.
  if (text == "1" || text == "true" || text == "yes" || text == "on") return out = true, true;
  if (text == "0" || text == "false" || text == "no" || text == "off") return out = false, true;
  return false;
}

// 1-based line of a byte offset, for error messages.
size_t LineOf(const std::string& text, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace

// A variable that is set but empty is passed over like a missing one. With neither available the
// path is empty, which Load takes as "no file".
std::filesystem::path ServiceSettings::ConfigDir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "stairshot";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "stairshot";
  return {};
}

ServiceSettings ServiceSettings::FromJson(const std::string& text, const std::string& source) {
  ServiceSettings s;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    s.problems.push_back(source + ":" + std::to_string(LineOf(text, e.byte ? e.byte - 1 : 0)) +
                         ": not valid JSON; the settings in it are ignored");
    return s;
  }
  if (!doc.is_object()) {
    s.problems.push_back(source + ":1: expected an object of settings");
    return s;
  }
  for (const TextKey& k : kTexts) {
    auto it = doc.find(k.key);
    // A null counts as not given and keeps the default without a message.
    if (it == doc.end() || it->is_null()) continue;
    if (it->is_string())
      s.*k.field = it->get<std::string>();
    else
      s.problems.push_back(source + ": \"" + k.key + "\" should be text");
  }
  for (const FlagKey& k : kFlags) {
    auto it = doc.find(k.key);
    if (it == doc.end() || it->is_null()) continue;
    if (it->is_boolean())
      s.*k.field = it->get<bool>();
    else
      s.problems.push_back(source + ": \"" + k.key + "\" should be true or false");
  }
  // The only number among these settings, so it is read outside the tables and no variable
  // overrides it. 60 is accepted, 0 is not.
  if (auto it = doc.find("remote_config_timeout"); it != doc.end()) {
    if (it->is_number() && it->get<double>() > 0 && it->get<double>() <= 60)
      s.remoteConfigTimeout = it->get<double>();
    else
      s.problems.push_back(source +
                           ": \"remote_config_timeout\" should be seconds between 0 and 60");
  }
  return s;
}

void ServiceSettings::ApplyEnvironment() {
  // A text variable that is set but empty still replaces the file's value, which allows an address
  // to be blanked. An empty flag variable is reported instead.
  for (const TextKey& k : kTexts)
    if (const char* v = std::getenv(k.env)) this->*k.field = v;
  for (const FlagKey& k : kFlags) {
    const char* v = std::getenv(k.env);
    if (v && !ParseFlag(v, this->*k.field))
      problems.push_back(std::string(k.env) + " should be 1 or 0, not \"" + v + "\"");
  }
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  ServiceSettings s;
  std::error_code ec;
  // A file that does not exist is not a problem; the defaults and the environment then apply.
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
      s.problems.push_back(file.string() + ": cannot be read");
    else
      s = FromJson(text.str(), file.string());
  }
  s.ApplyEnvironment();
  return s;
}

ServiceSettings ServiceSettings::LoadDefault() {
  std::filesystem::path dir = ConfigDir();
  // An empty folder is passed on as it is; joined with the name it would mean settings.json in the
  // working directory.
  return Load(dir.empty() ? dir : dir / "settings.json");
}

// The shared instance starts with the defaults and reads nothing itself; callers can assign loaded
// settings through the reference. Access to it is not locked.
ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings current;
  return current;
}
