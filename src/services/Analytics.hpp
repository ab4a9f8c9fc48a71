#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One analytics event: a name with at most one parameter, whose value is text or a number.
struct AnalyticsEvent {
  using Value = std::variant<std::monostate, std::string, int64_t>;
  std::string name;
  std::string parameter;  // empty: the event has no parameter
  Value value;
  int64_t timeMs = 0;  // milliseconds since 1970 (UTC)

  bool operator==(const AnalyticsEvent& o) const {
    return name == o.name && parameter == o.parameter && value == o.value;
  }
  /// {"time":"2026-01-02T03:04:05.678Z","name":…,"parameter":…,"value":…}; no parameter
  /// gives null parameter and value.
  std::string ToJsonLine() const;
};

/// Where events go. A platform port supplies its own; the desktop one writes a file.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
  /// Called once a frame on the main thread (batching, retries).
  virtual void Tick(double /*realSeconds*/) {}
  /// Sends or writes whatever is waiting (at exit).
  virtual void Flush() {}
};

/// Logs analytics events from anywhere in the game, one line per event:
/// `Analytics::LogEvent("MenuButton", "Spin", 1);`
class Analytics {
 public:
  /// These write into one kept event, so logging allocates nothing once its texts have grown.
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
  static void LogEvent(std::string_view name, std::string_view parameter, const char* value);
  static void LogEvent(std::string_view name, std::string_view parameter, int64_t value);
  static void LogEvent(std::string_view name, std::string_view parameter, int value);
  static void LogEvent(AnalyticsEvent event);

  /// Replaces the provider (null: events are only recorded, when recording is on).
  static void SetProvider(std::unique_ptr<IAnalyticsProvider> provider);
  static IAnalyticsProvider* provider();
  static void Tick(double realSeconds);
  static void Flush();

  /// Keeps every event in memory as well (test builds and --test-mode), to be read back.
  static void SetRecording(bool on);
  static const std::vector<AnalyticsEvent>& Recorded();
  static void ClearRecorded();
};
