/*
 * Runs HTTP exchanges through libcurl, either on the calling thread or queued on a worker. Submit
 * queues a job, Loop passes it to Perform, and the callback then runs on the worker thread; work
 * meant for the main thread goes through Post and is run by Drain. The worker's mutex guards its
 * queue, running count and stop flag, while the atomic cancel flag is read by curl's progress
 * callback during a transfer.
 */
#include "engine/net/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The function-local static makes curl_global_init run once, even when several threads arrive
// together.
void EnsureCurl() {
  static CurlGlobal once;
  (void)once;
}

struct Transfer {
  HttpResponse* response;
  size_t limit;
  const std::atomic<bool>* cancel;
};

// Appends each chunk up to the limit. With a limit of 10 and 8 bytes held, a chunk of 5 adds 2 and
// returns 0; curl then ends with CURLE_WRITE_ERROR, which Perform accepts because truncated is
// set.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  size_t room = t->limit > t->response->body.size() ? t->limit - t->response->body.size() : 0;
  if (n > room) {
    t->response->body.append(data, room);
    t->response->truncated = true;
    return 0;  // stops the transfer: the rest is not wanted
  }
  t->response->body.append(data, n);
  return n;
}

// A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

}  // namespace

HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
  EnsureCurl();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "could not start a transfer";
    return response;
  }
  Transfer transfer{&response, request.maxBodyBytes, cancel};
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers)
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  if (!request.body.empty() && !request.contentType.empty())
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A redirect is handed back as its 3xx status, for which ok() is false.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A timeout of 20 seconds gives 20000 ms overall but 5000 ms to connect; 2 seconds gives 2000 ms
  // for both.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min(request.timeoutSeconds, 5.0) * 1000));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Without this curl never calls OnProgress, and cancel has no effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Stairshot");
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying, so request.body must stay unchanged until the
    // transfer ends; the explicit size lets the body hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (code == CURLE_OK) {
    response.transportOk = true;
  } else if (code == CURLE_WRITE_ERROR && response.truncated) {
    response.transportOk = true;
    response.error = "the reply is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
  } else {
    response.cancelled = code == CURLE_ABORTED_BY_CALLBACK;
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

std::string Escape(std::string_view text) {
  EnsureCurl();
  // curl takes a length of 0 as a request to call strlen, and a string_view need not be
  // terminated.
  if (text.empty()) return {};
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

bool IsLoopback(std::string_view url) {
  // The longest prefix below has 16 characters, so 32 leave room for the one after it.
  std::string lower(url.substr(0, std::min<size_t>(url.size(), 32)));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (lower.rfind(host, 0) != 0) continue;
    if (lower.size() == host.size()) return true;
    // Rejects longer host names that merely start alike, such as localhost followed by a letter.
    char next = lower[host.size()];
    if (next == ':' || next == '/' || next == '?') return true;
  }
  return false;
}

HttpWorker::~HttpWorker() {
  Shutdown();
}

void HttpWorker::Submit(HttpRequest request, Done done) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({std::move(request), std::move(done)});
  // Started by the first job, and again by the first one after a Shutdown has joined it.
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  wake_.notify_one();
}

void HttpWorker::Shutdown(std::chrono::milliseconds grace) {
  if (grace.count() > 0) {
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, grace, [this] { return jobs_.empty() && running_ == 0; });
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    cancel_ = true;
    wake_.notify_all();
  }
  // Joined without the lock, since Loop needs the mutex to leave.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  // Usable again afterwards (tests and a second run of the game loop).
  stopping_ = false;
  cancel_ = false;
}

size_t HttpWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void HttpWorker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    HttpResponse response = Perform(job.request, &cancel_);
    // Runs unlocked, so the callback may Submit; running_ still counts the job, so the grace
    // period covers the callback too. A cancelled exchange gets no callback.
    if (job.done && !response.cancelled) job.done(response);
    std::lock_guard lock(mutex_);
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

HttpWorker& HttpWorker::Shared() {
  static HttpWorker worker;
  return worker;
}

namespace {
std::mutex g_postMutex;
std::vector<std::function<void()>> g_posted;
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(g_postMutex);
  g_posted.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(g_postMutex);
    // Swapping first lets the functions run unlocked; anything they Post waits for the next Drain.
    now.swap(g_posted);
  }
  for (auto& fn : now)
    if (fn) fn();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(g_postMutex);
  g_posted.clear();
}

}  // namespace engine::net
