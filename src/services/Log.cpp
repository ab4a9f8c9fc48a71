/*
 * Passes messages to the engine log, can copy that log to a file of limited size, and files issue
 * reports over HTTP. OpenFile installs a sink that owns the LogFile and writes through it;
 * CloseFile takes the sink away again. For a report, IssueRequest checks the settings and builds
 * the request around IssueBody, LogGitlab hands it to the shared worker, and the outcome returns
 * through the main thread queue.
 */
#include "services/Log.hpp"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

#include "engine/core/Log.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "services/ServiceSettings.hpp"

namespace {

// Written only from inside the engine log's sink, which runs under the engine log's lock.
struct LogFile {
  std::filesystem::path path;
  std::ofstream out;
  // Bytes in the current file, including what an earlier run left there; compared with maxBytes
  // before each line.
  size_t written = 0;
  size_t maxBytes = 0;

  // Closing first gets buffered text into the old file before it is renamed. A failed rename is
  // ignored, and opening with trunc then empties the file, so the size limit holds either way.
  void Rotate() {
    out.close();
    std::error_code ec;
    std::filesystem::path old = path;
    old += ".1";
    std::filesystem::rename(path, old, ec);
    out.open(path, std::ios::trunc);
    written = 0;
  }
  void Write(const std::string& line) {
    if (!out) return;
    // The extra 1 is the newline. With a limit of 100 and 90 bytes written, a line of 9 still
    // fits, while a line of 10 goes to a fresh file. Lines are not split, so one longer than the
    // limit is still written whole.
    if (written + line.size() + 1 > maxBytes) Rotate();
    out << line << '\n';
    // Flushed after each line so the last messages are still in the file if the game crashes.
    out.flush();
    written += line.size() + 1;
  }
};

std::shared_ptr<LogFile> g_file;
bool g_sinkInstalled = false;

}  // namespace

void Log::Info(std::string_view message) {
  engine::Debug::Write(engine::LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  engine::Debug::Write(engine::LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  engine::Debug::Write(engine::LogLevel::Error, message);
}

bool Log::OpenFile(const std::filesystem::path& folder, size_t maxBytes) {
  auto file = std::make_shared<LogFile>();
  file->path = folder / "stairshot.log";
  file->maxBytes = maxBytes;
  std::error_code ec;
  // The file is opened for appending, so its present size has to count towards the limit.
  file->written = std::filesystem::exists(file->path, ec)
                      ? static_cast<size_t>(std::filesystem::file_size(file->path, ec))
                      : 0;
  file->out.open(file->path, std::ios::app);
  if (!file->out) {
    Warning("cannot write the log file " + file->path.string() + "; logging to the terminal only");
    return false;
  }
  g_file = file;
  g_sinkInstalled = true;
  // The sink captures its own shared_ptr, which keeps the file object alive for as long as the
  // sink exists, whatever happens to g_file.
  engine::Debug::SetSink([file](engine::LogLevel level, const std::string& line) {
    if (level < engine::Debug::minLevel) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    file->Write(line);
  });
  return true;
}

void Log::CloseFile() {
  // Without a successful OpenFile this does nothing, so a sink installed elsewhere stays in place.
  if (!g_sinkInstalled) return;
  engine::Debug::SetSink(nullptr);
  g_sinkInstalled = false;
  g_file.reset();
}

std::string Log::IssueBody(const std::string& description, const engine::SystemInfo& info) {
  std::string body =
      description + "\n\n  " + "******************* SYSTEM INFO *******************  \n";
  auto line = [&body](const char* label, const std::string& value) {
    body += label;
    body += value;
    // Two spaces before a newline make a line break in Markdown; without them the tracker would
    // run the facts together.
    body += "  \n";
  };
  line("DeviceModel : ", info.deviceModel);
  line("GraphicsDeviceName : ", info.graphicsDeviceName);
  line("GraphicsDeviceType : ", info.graphicsDeviceType);
  line("GraphicsDeviceVersion : ", info.graphicsDeviceVersion);
  line("GraphicsMemorySize : ", std::to_string(info.graphicsMemorySize));
  line("MaxTextureSize : ", std::to_string(info.maxTextureSize));
  line("NPotSupport : ", info.npotSupport);
  line("OperatingSystem : ", info.operatingSystem);
  line("ProcessingType : ", info.processorType);
  line("SystemMemorySize : ", std::to_string(info.systemMemorySize));
  return body;
}

engine::net::HttpRequest Log::IssueRequest(const std::string& description,
                                           const engine::SystemInfo& info,
                                           const ServiceSettings& settings, std::string& whyNot) {
  engine::net::HttpRequest request;
  // Trailing slashes are cut because the path added below starts with one. An address made only of
  // slashes ends up empty and counts as not set.
  std::string base = settings.issueUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) {
    whyNot = "no issue tracker address is set (issue_url)";
    return request;
  }
  if (settings.issueToken.empty()) {
    whyNot = "no issue tracker token is set (issue_token)";
    return request;
  }
  // The token must not cross the network in the clear; plain http only to this machine.
  if (base.rfind("https://", 0) != 0 && !engine::net::IsLoopback(base)) {
    whyNot = "the issue tracker address must start with https://";
    return request;
  }
  request.method = "POST";
  // The url is filled in only after the checks have passed, since LogGitlab takes an empty url as
  // a refusal. Escape keeps spaces, newlines and '&' in the text from breaking the query.
  request.url = base + "/api/v4/projects/21/issues?title=" + engine::net::Escape(description) +
                "&description=" + engine::net::Escape(IssueBody(description, info));
  request.headers.push_back({"Private-Token", settings.issueToken});
  request.timeoutSeconds = 15;
  return request;
}

void Log::LogGitlab(const std::string& description, ReportDone done) {
  std::string whyNot;
  engine::net::HttpRequest request =
      IssueRequest(description, engine::SystemInfo::Read(), ServiceSettings::Current(), whyNot);
  // Captures `done` by value, because the worker calls this after LogGitlab has returned.
  auto finish = [done](bool ok, std::string error) {
    if (!ok) Error("issue report not filed: " + error);
    if (done) done(ok, error);
  };
  if (request.url.empty()) {
    // A refused report calls `done` right here, before LogGitlab returns.
    finish(false, whyNot);
    return;
  }
  engine::net::HttpWorker::Shared().Submit(
      std::move(request), [finish](const engine::net::HttpResponse& r) {
        // The reply is read and dropped; only the outcome goes back to the main thread.
        bool ok = r.ok();
        std::string error;
        if (!r.transportOk)
          error = r.error;
        else if (!ok)
          error = "the tracker answered " + std::to_string(r.status);
        engine::net::MainThreadQueue::Post([finish, ok, error] { finish(ok, error); });
      });
}
