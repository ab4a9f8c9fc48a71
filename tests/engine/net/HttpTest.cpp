/*
 * Checks the HTTP client: escaping, loopback detection, one blocking exchange and the background
 * worker's shutdown. The exchanges run against a LoopbackServer in the test, which gives a canned
 * reply, delayed if asked, and records the requests it received for the checks afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/net/Http.hpp"
#include "services/LoopbackServer.hpp"

using namespace std::chrono_literals;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpWorker;

namespace {

TEST(Http, EscapeLeavesOnlyUnreservedBytes) {
  // Escaping works byte by byte, so é, two bytes in UTF-8, becomes %C3%A9.
  EXPECT_EQ(engine::net::Escape("a b&c=d/é?#+"), "a%20b%26c%3Dd%2F%C3%A9%3F%23%2B");
  EXPECT_EQ(engine::net::Escape("Az09-._~"), "Az09-._~");
  EXPECT_EQ(engine::net::Escape(""), "");
}

TEST(Http, LoopbackAddresses) {
  struct Case {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8080/x", true},
      {"http://localhost", true},
      {"http://[::1]:9/", true},
      {"HTTP://LOCALHOST/", true},
      {"http://localhost.evil.com", false},
      {"http://127.0.0.10", false},
      {"https://127.0.0.1", false},
      {"http://10.0.0.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::net::IsLoopback(c.url), c.loopback) << c.url;
}

TEST(Http, HeadersAndBodyTravelAndLongRepliesAreCut) {
  LoopbackServer server;
  server.Reply(200, std::string(100, 'x'));
  HttpRequest r;
  r.method = "POST";
  r.url = server.url() + "/p";
  r.headers = {{"Private-Token", "abc"}};
  r.body = "[1,2]";
  r.contentType = "application/json";
  r.maxBodyBytes = 40;
  HttpResponse res = engine::net::Perform(r);
  EXPECT_TRUE(res.truncated);
  // The status is 200, yet a reply cut from 100 to 40 bytes does not count as ok.
  EXPECT_FALSE(res.ok());
  EXPECT_EQ(res.body.size(), 40u);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].headers["private-token"], "abc");
  EXPECT_EQ(server.requests()[0].body, "[1,2]");
}

TEST(Http, ShutdownLetsAQuickExchangeFinishAndCancelsASlowOne) {
  LoopbackServer server;
  HttpWorker worker;
  std::atomic<int> done{0};
  server.Reply(200, "{}", 200ms);
  HttpRequest r;
  r.url = server.url();
  // Success adds 1 and failure 100, so the sum also tells how the exchange ended.
  worker.Submit(r, [&](const HttpResponse& res) { done += res.ok() ? 1 : 100; });
  worker.Shutdown(2000ms);
  EXPECT_EQ(done, 1);

  server.Reply(200, "{}", 4000ms);
  r.timeoutSeconds = 10;
  worker.Submit(r, [&](const HttpResponse&) { done += 10; });
  // The count includes the first exchange. Waiting makes sure the second is under way, so Shutdown
  // has to cancel a running request; neither the 4 s reply nor the 10 s timeout could end it
  // within 1.5 s.
  ASSERT_TRUE(server.WaitForRequests(2));
  auto t0 = std::chrono::steady_clock::now();
  worker.Shutdown(100ms);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 1500ms)
      << "quitting does not wait for the network";
  EXPECT_EQ(done, 1) << "a cancelled exchange calls nobody back";
}

}  // namespace
