#pragma once
#include <filesystem>
#include <string>
#include <vector>

/// Addresses, tokens and switches of the outside services. Read from settings.json in the
/// config folder, then overridden by STAIRSHOT_* environment variables. Nothing is built in:
/// an empty address means the service is not used.
struct ServiceSettings {
  std::string remoteConfigUrl;     // remote_config_url / STAIRSHOT_REMOTE_CONFIG_URL
  std::string remoteConfigPrefix;  // remote_config_prefix / STAIRSHOT_REMOTE_CONFIG_PREFIX
  double remoteConfigTimeout = 4;  // remote_config_timeout (seconds)
  std::string issueUrl;            // issue_url / STAIRSHOT_ISSUE_URL (tracker base address)
  std::string issueToken;          // issue_token / STAIRSHOT_ISSUE_TOKEN (never logged)
  std::string analyticsUrl;        // analytics_url / STAIRSHOT_ANALYTICS_URL (batched POST)
  std::string storePageUrl;        // store_page_url / STAIRSHOT_STORE_PAGE_URL (web page, update)
  std::string storeAppUrl;         // store_app_url / STAIRSHOT_STORE_APP_URL (store app, rating)
  std::string appId;               // app_id / STAIRSHOT_APP_ID, appended to both store links
  bool videoAdsAvailable = true;   // video_ads / STAIRSHOT_VIDEO_ADS
  bool interstitialAdsAvailable = true;  // interstitial_ads / STAIRSHOT_INTERSTITIAL_ADS
  bool debugLog = false;                 // service_debug_log / STAIRSHOT_SERVICE_DEBUG

  /// Problems met while reading (file and line), to be logged by the caller.
  std::vector<std::string> problems;

  /// $XDG_CONFIG_HOME/stairshot, else ~/.config/stairshot (empty when neither is known).
  static std::filesystem::path ConfigDir();
  /// Reads `file` (missing is fine) and applies the environment on top.
  static ServiceSettings Load(const std::filesystem::path& file);
  /// Reads settings.json from ConfigDir().
  static ServiceSettings LoadDefault();
  /// Parses settings from JSON text; `source` names it in problems.
  static ServiceSettings FromJson(const std::string& text, const std::string& source);
  void ApplyEnvironment();

  /// The settings in use for this run.
  static ServiceSettings& Current();
};
