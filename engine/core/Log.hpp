#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log. Lines carry the fixed prefixes "Info : ", "Warning : ", "Error : ".
struct Debug {
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  /// Replaces where lines go (stderr by default); returns the previous sink.
  using Sink = std::function<void(LogLevel, const std::string& line)>;
  static Sink SetSink(Sink sink);
  /// Lines below this level are dropped (Info by default; tests raise it).
  static inline LogLevel minLevel = LogLevel::Info;
};

}  // namespace engine
