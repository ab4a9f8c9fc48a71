#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: records each request and answers with a
// set status and body, optionally after a delay. Nothing leaves the machine.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;                          // path and query, as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };

  LoopbackServer();
  ~LoopbackServer();

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Reply(int status, std::string body, std::chrono::milliseconds delay = {});
  std::vector<Request> requests();
  /// Waits until `count` requests arrived or the time is up.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  /// Decodes %XX and '+' of a query value.
  static std::string Unescape(const std::string& text);
  /// The value of `key` in the target's query, decoded.
  static std::string QueryValue(const std::string& target, const std::string& key);

 private:
  void Loop();
  void Serve(int client);
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Request> requests_;
  int status_ = 200;
  std::string body_ = "{}";
  std::chrono::milliseconds delay_{0};
};
