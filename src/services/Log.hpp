#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/Http.hpp"

namespace engine {
struct SystemInfo;
}
struct ServiceSettings;

/// The game's log: "Info : ", "Warning : " and "Error : " lines on the engine log, and
/// issue reports filed on the project's GitLab tracker.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  /// Sends the engine log to stderr and to `folder`/stairshot.log as well. The file is
  /// renamed to stairshot.log.1 once it passes `maxBytes`, so two files at most are kept.
  /// Returns false (and the log stays on stderr) when the file cannot be opened.
  static bool OpenFile(const std::filesystem::path& folder, size_t maxBytes = 2 * 1024 * 1024);
  static void CloseFile();

  /// Outcome of an issue report, delivered on the main thread.
  using ReportDone = std::function<void(bool ok, const std::string& error)>;
  /// Files an issue with `description` as its title and the description plus the system
  /// information as its text. Runs off the main thread; `done` (optional) hears how it went.
  static void LogGitlab(const std::string& description, ReportDone done = {});

  /// The report's text: the description, then one line per fact about the machine.
  static std::string IssueBody(const std::string& description, const engine::SystemInfo& info);
  /// The request LogGitlab sends, or an empty url with `whyNot` set when it cannot be sent.
  static engine::net::HttpRequest IssueRequest(const std::string& description,
                                               const engine::SystemInfo& info,
                                               const ServiceSettings& settings,
                                               std::string& whyNot);
};
