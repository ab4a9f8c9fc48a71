/*
 * Answers HTTP requests for tests from a background thread, on a loopback port the system picks.
 * Loop accepts one connection at a time and hands it to Serve, which reads and records the request
 * and then sends the reply last set. The recorded requests and the reply settings are shared with
 * the test thread under mutex_, while the atomic stop_ ends both the accept loop and a pending
 * delay.
 */
#include "services/LoopbackServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

LoopbackServer::LoopbackServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so parallel runs don't collide; getsockname below
  // reads the choice back for url().
  addr.sin_port = 0;
  ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listen_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
  // The thread must be joined before the socket is closed, because Loop still polls and accepts on
  // listen_ until it sees stop_.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listen_);
}

void LoopbackServer::Reply(int status, std::string body, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  status_ = status;
  body_ = std::move(body);
  delay_ = delay;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (requests().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void LoopbackServer::Loop() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    // The 20 ms limit brings the loop back to check stop_ even when no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int client = ::accept(listen_, nullptr, nullptr);
    if (client >= 0) Serve(client);
  }
}

void LoopbackServer::Serve(int client) {
  std::string data;
  char buf[4096];
  size_t headerEnd = std::string::npos;
  size_t need = 0;
  for (;;) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) break;
    ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (headerEnd == std::string::npos) {
      headerEnd = data.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      std::string lower = data.substr(0, headerEnd);
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      size_t cl = lower.find("content-length:");
      // The name with its colon is 15 characters long, and stoul skips the blank after it. Without
      // the header, need stays 0 and the request ends at the blank line.
      need = cl == std::string::npos ? 0 : std::stoul(lower.substr(cl + 15));
    }
    if (data.size() >= headerEnd + 4 + need) break;
  }
  Request r;
  if (headerEnd != std::string::npos) {
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t s1 = first.find(' '), s2 = first.rfind(' ');
    r.method = first.substr(0, s1);
    // For "GET /config HTTP/1.1", s1 is 3 and s2 is 11, so the target is the 7 characters from
    // index 4, "/config".
    r.target = first.substr(s1 + 1, s2 - s1 - 1);
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
      size_t e = head.find("\r\n", at);
      if (e == std::string::npos) e = head.size();
      std::string line = head.substr(at, e - at);
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t v = line.find_first_not_of(' ', colon + 1);
        r.headers[name] = v == std::string::npos ? "" : line.substr(v);
      }
      at = e + 2;
    }
    r.body = data.substr(headerEnd + 4);
  }
  int status;
  std::string body;
  std::chrono::milliseconds delay;
  {
    // The request is recorded before the delay and the reply, so WaitForRequests can see it while
    // the client is still waiting. The settings are copied so that the lock isn't held during the
    // sleep or the send.
    std::lock_guard lock(mutex_);
    requests_.push_back(r);
    status = status_;
    body = body_;
    delay = delay_;
  }
  auto until = std::chrono::steady_clock::now() + delay;
  while (!stop_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string reply =
      "HTTP/1.1 " + std::to_string(status) +
      " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nConnection: close\r\n\r\n" + body;
  size_t sent = 0;
  while (sent < reply.size()) {
    // send may take just part of the reply, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(client);
}

std::string LoopbackServer::Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "a%20b+c" becomes "a b c". A '%' with fewer than two characters after it is copied as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

// For "/x?a=1&b=2%203" and key "b" this gives "2 3". The first matching key wins and is compared
// undecoded; a missing key and a key without '=' both give an empty string.
std::string LoopbackServer::QueryValue(const std::string& target, const std::string& key) {
  size_t q = target.find('?');
  if (q == std::string::npos) return {};
  std::string query = target.substr(q + 1);
  size_t at = 0;
  while (at <= query.size()) {
    size_t amp = query.find('&', at);
    if (amp == std::string::npos) amp = query.size();
    std::string pair = query.substr(at, amp - at);
    size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key)
      return eq == std::string::npos ? "" : Unescape(pair.substr(eq + 1));
    at = amp + 1;
  }
  return {};
}
