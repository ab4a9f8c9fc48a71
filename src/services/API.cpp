/*
 * Starts remote configuration, reads one JSON record from it and offers an update when that record
 * names a newer version. Awake fills in the local version and a fallback record, which Start hands
 * to the service as its default. The service callbacks report through shared flags, while two
 * coroutines wait on those flags. Once released, one of them runs InitAPI, which parses the
 * record, and InitAPIComplete, which logs the launch and decides on the prompt.
 */
#include "services/API.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/UtilityGame.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Log.hpp"
#include "services/ServicePopups.hpp"
#include "services/StoreLinks.hpp"

std::string ApiInfor::ToJson() const {
  nlohmann::ordered_json j;
  j["version"] = version;
  j["gameName"] = gameName;
  return j.dump();
}

bool ApiInfor::FromJson(const std::string& text, ApiInfor& out, std::string& why) {
  // Exceptions are off here, so malformed or empty text comes back as a discarded value; out is
  // left alone on failure.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  ApiInfor r;
  // A field that is absent or not a string stays empty instead of failing the record. An empty
  // version later fails IsValidVersion, so it brings no prompt.
  if (auto it = j.find("version"); it != j.end() && it->is_string())
    r.version = it->get<std::string>();
  if (auto it = j.find("gameName"); it != j.end() && it->is_string())
    r.gameName = it->get<std::string>();
  out = r;
  return true;
}

bool ApiInfor::IsValidVersion(const std::string& version) {
  int parts = 0;
  size_t i = 0;
  // The bound includes version.size() so that an empty last part is looked at: in "1.2." the pass
  // at 4 rejects it, while "1.2.3" ends with i at 6 and three parts.
  while (i <= version.size()) {
    size_t dot = version.find('.', i);
    if (dot == std::string::npos) dot = version.size();
    if (dot == i || dot - i > 4) return false;  // empty, or too long to fit the number form
    for (size_t k = i; k < dot; ++k)
      if (!std::isdigit(static_cast<unsigned char>(version[k]))) return false;
    ++parts;
    i = dot + 1;
  }
  return parts == 3;
}

std::string APIExtention::CorrectString(const std::string* text) {
  if (!text) return {};
  std::string out;
  out.reserve(text->size());
  for (char c : *text)
    if (c != '\r') out += c;
  return out;
}

void API::Debug(const std::string& line) const {
  if (IsEnableDebug) Log::Info(line);
}

void API::Awake() {
  // The first API stays for the whole run; a later copy goes away.
  if (API* live = first_.get(); live && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  first_ = this;
  if (appVersion.empty()) appVersion = engine::Application::version;
  // With the app's own version in the fallback record, falling back to it compares equal and shows
  // no prompt.
  if (AndroidApiInfor.version.empty()) AndroidApiInfor = {appVersion, "Stairshot"};
}

bool API::ShouldUpdate(const std::string& app, const std::string& remote) {
  // Only the remote text is checked, and a malformed one means no update.
  if (!ApiInfor::IsValidVersion(remote)) return false;
  return UtilityGame::ConvertVersionToNumber(app) < UtilityGame::ConvertVersionToNumber(remote);
}

namespace {

// Both functions are taken by value so that they live in the coroutine's frame across the wait;
// references to the caller's temporaries would dangle.
engine::Routine WaitThen(std::function<bool()> ready, std::function<void()> then) {
  co_await engine::WaitUntil{std::move(ready)};
  then();
}

const char* OutcomeLine(FetchOutcome o) {
  switch (o) {
    case FetchOutcome::Canceled:
      return "Fetch canceled.";
    case FetchOutcome::Faulted:
      return "Fetch encountered an error.";
    case FetchOutcome::Completed:
      return "Fetch completed successfully!";
  }
  return "";
}

}  // namespace

void API::Start() {
  if (!provider_) {
    Log::Error("remote configuration has no service");
    return;
  }
  std::shared_ptr<Flags> flags = flags_;
  std::shared_ptr<IRemoteConfigProvider> service = provider_;
  std::map<std::string, std::string> defaults{{Key(), AndroidApiInfor.ToJson()}};
  bool fetch = IsUseRemoteData;
  bool debug = IsEnableDebug;
  auto line = [debug](const std::string& text) {
    if (debug) Log::Info(text);
  };
  service->Start(
      [flags, service, defaults, fetch, line](bool ok, const std::string& status) mutable {
        if (!ok) {
          Log::Error("remote configuration could not start: " + status);
          flags->serviceOk = false;
          flags->serviceInitCompleted = true;
          return;
        }
        // The hook receives the map by reference and can add or change defaults, so it has to run
        // before they are handed over.
        if (OnSetDefault) OnSetDefault(defaults);
        service->SetDefaults(defaults);
        if (fetch) {
          line("Fetching data...");
          service->Fetch([flags, service, line](FetchOutcome outcome) {
            line(OutcomeLine(outcome));
            FetchInfo info = service->Info();
            switch (info.status) {
              case LastFetchStatus::Success:
                service->Activate();
                line("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
                break;
              case LastFetchStatus::Pending:
                line("Latest Fetch call still pending.");
                break;
              case LastFetchStatus::Failure:
                if (info.reason == FetchFailureReason::Throttled)
                  line("Fetch throttled until " + info.throttledEnd);
                else if (info.reason == FetchFailureReason::Error)
                  line("Fetch failed for unknown reason");
                break;
              case LastFetchStatus::Other:
                break;
            }
            // Set for every outcome, so a failed fetch also releases the waiting coroutines, and
            // after Activate, so that they read the new values.
            flags->fetchCompleted = true;
          });
        }
        // serviceOk goes first: whoever sees initialization completed can then rely on its result.
        flags->serviceOk = true;
        flags->serviceInitCompleted = true;
      });

  StartCoroutine(WaitThen(
      [this] { return IsInitAdsAffterFetched ? IsFetchCompleted() : IsServiceInitCompleted(); },
      [this] {
        if (OnServiceInited) OnServiceInited();
        InitAPI();
        // Set before the hook below, so a handler that asks IsApiInited gets true.
        IsApiInited_ = true;
        if (OnApiInforInited) OnApiInforInited();
      }));
  StartCoroutine(WaitThen([this] { return IsFetchCompleted(); },
                          [] {
                            if (OnFetchCompleted) OnFetchCompleted();
                          }));
}

void API::InitAPI() {
  std::string raw = provider_ ? provider_->GetString(Key()) : std::string();
  std::string value = APIExtention::CorrectString(&raw);
  Debug("Key: " + Key() + " Value: " + value);
  std::string why;
  if (!ApiInfor::FromJson(value, apiInfor, why)) {
    Log::Warning("remote record " + Key() + " ignored: " + why);
    // The failed parse left apiInfor as it was, so the fallback is copied in here. A null provider
    // ends up here too, as its text is empty.
    apiInfor = AndroidApiInfor;
  }
  InitAPIComplete();
}

void API::InitAPIComplete() {
  AnalyticsEvents::OpenGame();
  // The launch is logged on each call, but the prompt is shown at most once per object.
  if (updatePromptShown_ || !ShouldUpdate(appVersion, apiInfor.version)) return;
  updatePromptShown_ = true;
  ServicePopups::YesNo(ServicePopups::Text("update_version"), [] { StoreLinks::OpenUpdatePage(); });
}

void API::OnDestroy() {
  SingletonMonoDontDestroy<API>::OnDestroy();
}
