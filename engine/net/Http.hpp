#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::net {

/// One HTTP(S) exchange. Server certificates are always verified; nothing here is logged,
/// so headers may carry secrets.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType;          // sent when the body is not empty
  double timeoutSeconds = 5;        // the whole exchange, connection included
  size_t maxBodyBytes = 64 * 1024;  // a longer reply is cut off and marked truncated
};

struct HttpResponse {
  bool transportOk = false;  // the exchange finished (any status)
  long status = 0;           // HTTP status, 0 when nothing came back
  std::string body;
  bool truncated = false;
  bool cancelled = false;
  std::string error;  // why the exchange failed; never holds request headers
  bool ok() const { return transportOk && status >= 200 && status < 300 && !truncated; }
};

/// Runs the exchange on the calling thread (blocks up to the timeout). `cancel`, when
/// given, aborts the transfer soon after it turns true.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

/// Percent-encodes every byte but the unreserved ones (curl's escaping).
std::string Escape(std::string_view text);

/// True for http://127.0.0.1, http://localhost and http://[::1] addresses.
bool IsLoopback(std::string_view url);

/// A worker thread that runs exchanges one after another; each callback runs on the worker
/// thread when its exchange ends. Destroying it cancels what is running and drops the rest.
class HttpWorker {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  HttpWorker() = default;
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(HttpRequest request, Done done);
  /// Waits up to `grace` for what is queued to finish, then cancels the running exchange,
  /// drops the rest and joins the thread.
  void Shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(0));
  /// Number of exchanges queued or running.
  size_t pending() const;

  /// The worker the game's services share.
  static HttpWorker& Shared();

 private:
  void Loop();
  struct Job {
    HttpRequest request;
    Done done;
  };
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

/// Work handed from other threads to the main thread; the main loop drains it once a frame.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> fn);
  /// Runs what was posted so far, in order. Main thread only.
  static void Drain();
  static void Clear();
};

}  // namespace engine::net
