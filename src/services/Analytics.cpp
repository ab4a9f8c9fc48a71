/*
 * Turns logging calls into AnalyticsEvent objects and passes each one to the provider, if there is
 * one, and to an in-memory record while recording is on. The text-taking overloads refill one
 * static event to reuse its string buffers; Send then stamps, forwards and records it. All of this
 * state is unlocked, so calls must not overlap between threads.
 */
#include "services/Analytics.hpp"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {

struct AnalyticsState {
  std::unique_ptr<IAnalyticsProvider> provider;
  bool recording = false;
  std::vector<AnalyticsEvent> recorded;
};

AnalyticsState& Tracking() {
  static AnalyticsState s;
  return s;
}

// Recording is for reading back in tests; a long test-mode session must not grow forever.
constexpr size_t kMaxRecorded = 10000;

std::string IsoTime(int64_t ms) {
  // 1500 ms splits into second 1 and remainder 500, giving 1970-01-01T00:00:01.500Z.
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["time"] = IsoTime(timeMs);
  j["name"] = name;
  // The value is written only beside a parameter; without one it is dropped even if set.
  if (parameter.empty()) {
    j["parameter"] = nullptr;
    j["value"] = nullptr;
  } else {
    j["parameter"] = parameter;
    if (const auto* text = std::get_if<std::string>(&value))
      j["value"] = *text;
    else if (const auto* number = std::get_if<int64_t>(&value))
      j["value"] = *number;
    else
      j["value"] = nullptr;
  }
  // Invalid UTF-8 in a name must not stop the line from being written.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

void Send(AnalyticsEvent& event, bool keep) {
  // Zero means no time was given; a caller's own time is kept.
  if (event.timeMs == 0)
    event.timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  AnalyticsState& s = Tracking();
  // The provider comes first because the move below would leave it an emptied event. Past 10000
  // records it still gets each event; only the record stops growing.
  if (s.provider) s.provider->LogEvent(event);
  if (s.recording && s.recorded.size() < kMaxRecorded) {
    if (keep)
      s.recorded.push_back(event);
    else
      s.recorded.push_back(std::move(event));
  }
}

// The event the text-taking forms fill in, its strings' capacity kept.
AnalyticsEvent& Kept(std::string_view name, std::string_view parameter) {
  static AnalyticsEvent event;
  event.name.assign(name);
  event.parameter.assign(parameter);
  // Cleared so that Send stamps anew; otherwise the previous event's time would stick. The value
  // is left as it was, so each caller has to set it.
  event.timeMs = 0;
  return event;
}

void SendText(std::string_view name, std::string_view parameter, std::string_view value) {
  AnalyticsEvent& e = Kept(name, parameter);
  // The value still holds the last event's kind: a string is overwritten in place, keeping its
  // buffer, and anything else is replaced.
  if (auto* text = std::get_if<std::string>(&e.value))
    text->assign(value);
  else
    e.value.emplace<std::string>(value);
  Send(e, true);
}

}  // namespace

void Analytics::LogEvent(AnalyticsEvent event) {
  Send(event, false);
}

void Analytics::LogEvent(std::string_view name) {
  AnalyticsEvent& e = Kept(name, {});
  e.value = std::monostate{};
  Send(e, true);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter,
                         std::string_view value) {
  SendText(name, parameter, value);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, const char* value) {
  // A null pointer is logged as empty text, since a string_view must not be built from null.
  SendText(name, parameter, value ? std::string_view(value) : std::string_view());
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
  AnalyticsEvent& e = Kept(name, parameter);
  e.value = value;
  Send(e, true);
}

// Without this overload a literal 0 would be ambiguous between int64_t and a null const char*. The
// cast picks the int64_t form; without it the call would recurse.
void Analytics::LogEvent(std::string_view name, std::string_view parameter, int value) {
  LogEvent(name, parameter, static_cast<int64_t>(value));
}

void Analytics::SetProvider(std::unique_ptr<IAnalyticsProvider> provider) {
  // Flushed first, so events still waiting in the old provider are not lost with it.
  if (Tracking().provider) Tracking().provider->Flush();
  Tracking().provider = std::move(provider);
}

IAnalyticsProvider* Analytics::provider() {
  return Tracking().provider.get();
}

void Analytics::Tick(double realSeconds) {
  if (Tracking().provider) Tracking().provider->Tick(realSeconds);
}

void Analytics::Flush() {
  if (Tracking().provider) Tracking().provider->Flush();
}

void Analytics::SetRecording(bool on) {
  Tracking().recording = on;
}
const std::vector<AnalyticsEvent>& Analytics::Recorded() {
  return Tracking().recorded;
}
void Analytics::ClearRecorded() {
  Tracking().recorded.clear();
}
