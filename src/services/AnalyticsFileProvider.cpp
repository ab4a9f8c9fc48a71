/*
 * Turns each event into one JSON line, appends it to the file at once and, when an endpoint is
 * set, also queues it in batch_. The queue goes out as one POST when it is full, when it has
 * waited long enough, or on Flush. The two outputs are independent: a file that cannot be written
 * does not stop the posts.
 */
#include "services/AnalyticsFileProvider.hpp"

#include <atomic>

#include "engine/net/Http.hpp"
#include "services/Log.hpp"

namespace {
// One warning per run for a failing endpoint; the worker thread sets it.
std::atomic<bool> g_postWarned{false};
}  // namespace

AnalyticsFileProvider::AnalyticsFileProvider(std::filesystem::path file, std::string endpoint)
    : path_(std::move(file)), endpoint_(std::move(endpoint)) {}

void AnalyticsFileProvider::LogEvent(const AnalyticsEvent& event) {
  std::string line = event.ToJsonLine();
  if (!failed_) {
    if (!opened_) {
      out_.open(path_, std::ios::app | std::ios::binary);
      opened_ = true;
    }
    if (out_) {
      out_ << line << '\n';
      // Flushed per event, so a write error shows in the check below at once.
      out_.flush();
    }
    if (!out_) {
      failed_ = true;
      Log::Warning("cannot write analytics to " + path_.string() + "; events are not kept");
    }
  }
  if (endpoint_.empty()) return;
  batch_.push_back(std::move(line));
  if (batch_.size() >= kBatchSize) Send();
}

void AnalyticsFileProvider::Tick(double realSeconds) {
  if (batch_.empty()) return;
  // Time counts only while events wait, and Send resets it.
  sinceFirst_ += realSeconds;
  if (sinceFirst_ >= kBatchSeconds) Send();
}

void AnalyticsFileProvider::Flush() {
  Send();
}

void AnalyticsFileProvider::Send() {
  sinceFirst_ = 0;
  if (batch_.empty() || endpoint_.empty()) return;
  engine::net::HttpRequest request;
  request.method = "POST";
  request.url = endpoint_;
  request.contentType = "application/json";
  std::string body(1, '[');
  for (size_t i = 0; i < batch_.size(); ++i) {
    if (i) body.push_back(',');
    body.append(batch_[i]);
  }
  body.push_back(']');
  request.body = std::move(body);
  request.timeoutSeconds = 10;
  batch_.clear();
  // The file already holds these events; a failed batch is not sent again.
  engine::net::HttpWorker::Shared().Submit(
      std::move(request), [](const engine::net::HttpResponse& r) {
        // exchange returns the old value, so only the first failure gets past this line.
        if (r.ok() || g_postWarned.exchange(true)) return;
        std::string why = r.transportOk ? "status " + std::to_string(r.status) : r.error;
        Log::Warning("analytics endpoint did not take a batch: " + why);
      });
}
