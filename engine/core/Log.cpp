/*
 * Formats each log line with its level's prefix and passes it to the installed sink, or else to
 * stderr. One mutex guards both the sink and the shared line buffer.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
Debug::Sink g_sink;

const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "Info : ";
    case LogLevel::Warning:
      return "Warning : ";
    case LogLevel::Error:
      return "Error : ";
  }
  return "";
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  // Kept between lines, so logging allocates nothing once the longest line has been seen.
  static std::string line;
  line.assign(Prefix(level));
  line.append(message);
  // A sink gets lines of every level, as minLevel is checked only on the stderr path. It runs with
  // g_mutex held, so it must not log or call SetSink itself.
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  if (level < minLevel) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

void Debug::Log(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Debug::LogWarning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Debug::LogError(std::string_view m) {
  Write(LogLevel::Error, m);
}

Debug::Sink Debug::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

}  // namespace engine
