/*
 * Fetches a JSON object of settings over HTTP and serves its values by key. Fetch hands the
 * request to the shared worker, whose callback parses and validates the reply and stores it in
 * fetched_. GetString does not see those values until Activate merges them into active_; defaults_
 * answers for keys that are not there. mutex_ guards the maps and info_, and the callbacks run
 * outside it, so they may call back into this object.
 */
#include "services/RemoteConfig.hpp"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/net/Http.hpp"
#include "services/Log.hpp"

namespace {

std::string LocalTimeText(std::time_t t) {
  std::tm local{};
  // localtime_r fills the caller's struct, where localtime shares one buffer between threads; this
  // runs on the worker.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(
    std::string url, double timeoutSeconds,
    std::function<std::string(const std::string&, const std::string&)> validate)
    : url_(std::move(url)), timeout_(timeoutSeconds), validate_(std::move(validate)) {}

void HttpRemoteConfig::Start(std::function<void(bool, const std::string&)> done) {
  // Nothing to check on a desktop: libcurl is linked in.
  if (done) done(true, "Available");
}

void HttpRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = defaults;
}

std::string HttpRemoteConfig::ParseRecord(const std::string& body,
                                          std::map<std::string, std::string>& out) {
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) return "the reply is not JSON";
  // Either the values themselves or, as some services send them, under "entries".
  if (doc.is_object() && doc.contains("entries") && doc["entries"].is_object())
    doc = doc["entries"];
  if (!doc.is_object()) return "the reply is not a JSON object";
  // Text is stored without its quotes and other values as their JSON text: 5 becomes "5" and true
  // becomes "true".
  for (auto& [key, value] : doc.items())
    out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return {};
}

void HttpRemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
  if (url_.empty()) {
    {
      std::lock_guard lock(mutex_);
      info_.status = LastFetchStatus::Other;
      info_.reason = FetchFailureReason::None;
    }
    if (done) done(FetchOutcome::Canceled);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    info_.status = LastFetchStatus::Pending;
  }
  engine::net::HttpRequest request;
  request.url = url_;
  request.timeoutSeconds = timeout_;
  request.maxBodyBytes = kMaxBody;
  request.headers.push_back({"Cache-Control", "no-cache"});
  // The callback's copy keeps this object alive until the reply is handled. shared_from_this
  // throws if no shared_ptr owns the object.
  std::shared_ptr<HttpRemoteConfig> self = shared_from_this();
  engine::net::HttpWorker::Shared().Submit(
      std::move(request), [self, done](const engine::net::HttpResponse& r) {
        HttpRemoteConfig* me = self.get();
        FetchOutcome outcome = FetchOutcome::Completed;
        std::map<std::string, std::string> values;
        std::string problem;
        FetchFailureReason reason = FetchFailureReason::Error;
        // Truncation is tested before the status and the parsing, so a cut body is never read as
        // JSON. A failed transfer or a bad status gives Faulted, but a 429, an overlong reply or
        // an unreadable one stays Completed; Info() tells whether values arrived.
        if (!r.transportOk) {
          problem = r.error;
          outcome = FetchOutcome::Faulted;
        } else if (r.truncated) {
          problem = "the reply is longer than 64 KB";
        } else if (r.status == 429) {
          problem = "the service asks to wait (429)";
          reason = FetchFailureReason::Throttled;
        } else if (r.status < 200 || r.status >= 300) {
          problem = "the service answered " + std::to_string(r.status);
          outcome = FetchOutcome::Faulted;
        } else {
          problem = ParseRecord(r.body, values);
        }
        if (problem.empty() && me->validate_) {
          // One rejected value does not spoil the rest. erase returns the next position, so the
          // iterator moves on exactly once per round.
          for (auto it = values.begin(); it != values.end();) {
            std::string why = me->validate_(it->first, it->second);
            if (why.empty()) {
              ++it;
              continue;
            }
            Log::Warning("remote value " + it->first + " ignored: " + why);
            it = values.erase(it);
          }
        }
        {
          std::lock_guard lock(me->mutex_);
          if (problem.empty()) {
            // Replaces values that were fetched earlier but not yet activated. A failed fetch
            // leaves them alone.
            me->fetched_ = std::move(values);
            me->info_.status = LastFetchStatus::Success;
            me->info_.reason = FetchFailureReason::None;
            me->info_.fetchTime = LocalTimeText(std::time(nullptr));
          } else {
            me->info_.status = LastFetchStatus::Failure;
            me->info_.reason = reason;
            // The end of the wait is a fixed 60 seconds from now, not read from the reply.
            if (reason == FetchFailureReason::Throttled)
              me->info_.throttledEnd = LocalTimeText(std::time(nullptr) + 60);
          }
        }
        if (!problem.empty())
          Log::Warning("remote configuration not loaded: " + problem + "; the defaults stay");
        if (done) done(outcome);
      });
}

void HttpRemoteConfig::Activate() {
  std::lock_guard lock(mutex_);
  // Merges instead of replacing: a key absent from the newest fetch keeps its earlier active
  // value. After the clear, another call changes nothing until a new fetch succeeds.
  for (auto& [k, v] : fetched_) active_[k] = v;
  fetched_.clear();
}

std::string HttpRemoteConfig::GetString(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Presence decides, not content, so an empty active value still hides the default.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

FetchInfo HttpRemoteConfig::Info() {
  std::lock_guard lock(mutex_);
  return info_;
}
