/*
 * Tests how API reads its remote record, when it asks the player to update and what it does when
 * the fetch fails. FakeRemoteConfig answers synchronously, for the rules that need no network; the
 * later tests run HttpRemoteConfig against a LoopbackServer in the same process. The usual path is
 * MakeApi, then frames until the API is initialised, then checks on apiInfor, the captured
 * questions and the log. Tests that create several APIs in a loop clear the runtime between
 * rounds.
 */
#include <chrono>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/OpenURL.hpp"
#include "services/API.hpp"
#include "services/LoopbackServer.hpp"
#include "services/PlatformServicesFixture.hpp"
#include "services/RemoteConfig.hpp"

namespace {

// A service that answers at once with what the test set.
class FakeRemoteConfig final : public IRemoteConfigProvider {
 public:
  bool startOk = true;
  FetchOutcome outcome = FetchOutcome::Completed;
  FetchInfo info{LastFetchStatus::Success, FetchFailureReason::None, "2026-01-01 10:00:00", ""};
  // Three separate maps, so a test can tell what the service holds, what API set as defaults and
  // what was activated.
  std::map<std::string, std::string> remote, defaults, active;
  int fetches = 0;

  // Calls done before returning, so the start never stays pending; startOk picks the success or
  // the failure path.
  void Start(std::function<void(bool, const std::string&)> done) override {
    done(startOk, startOk ? "Available" : "MissingPlayServices");
  }
  void SetDefaults(const std::map<std::string, std::string>& d) override { defaults = d; }
  void Fetch(std::function<void(FetchOutcome)> done) override {
    ++fetches;
    done(outcome);
  }
  // Remote values become visible to GetString only from here on, so a test can see whether API
  // activated what it fetched.
  void Activate() override { active = remote; }
  std::string GetString(const std::string& key) override {
    // An activated value wins over a default, and a key found in neither gives an empty string.
    if (active.count(key)) return active[key];
    return defaults.count(key) ? defaults[key] : "";
  }
  FetchInfo Info() override { return info; }
};

class RemoteConfigTest : public PlatformServicesFixture {
 protected:
  void SetUp() override {
    PlatformServicesFixture::SetUp();
    // Keeps the yes callback instead of running it, so a test decides when the player agrees. The
    // no callback is dropped.
    ServicePopups::yesNoHook = [this](const std::string& text, std::function<void()> yes,
                                      std::function<void()>) {
      questions.push_back(text);
      onYes = std::move(yes);
    };
    engine::SetOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // These handlers are global and the URL one captures this, so they are cleared before the base
    // teardown.
    engine::SetOpenURLHandler(nullptr);
    API::OnSetDefault = nullptr;
    PlatformServicesFixture::TearDown();
  }
  // Creates an API whose local version and Android default record both carry appVersion. The fetch
  // runs in later frames, so a test can still fill the fake's remote map after this returns, which
  // it must do when it needs api->Key().
  API* MakeApi(std::shared_ptr<IRemoteConfigProvider> provider, const std::string& appVersion) {
    API* api = engine::GameObject::Create("API")->AddComponent<API>();
    api->appVersion = appVersion;
    api->AndroidApiInfor = {appVersion, "Stairshot"};
    api->IsEnableDebug = true;
    api->SetProvider(std::move(provider));
    return api;
  }
  std::vector<std::string> questions;
  std::function<void()> onYes;
  std::vector<std::string> opened;
};

// The parts compare as numbers: 1.2.10 is newer than 1.2.3 although it sorts before it as text. A
// remote version that is empty, has a part that isn't a number, or doesn't have exactly three
// parts never asks. The last row expects no question for 99999.0.0 either, though it is the larger
// number.
TEST(ApiVersion, UpdateIsAskedOnlyForANewerThreePartVersion) {
  struct Case {
    const char* app;
    const char* remote;
    bool update;
  } cases[] = {
      {"1.2.3", "1.2.10", true},     {"1.2.10", "1.2.3", false}, {"1.2.3", "1.2.3", false},
      {"1.9.9", "2.0.0", true},      {"1.2.3", "1.3", false},    {"1.2.3", "1.2.x", false},
      {"1.2.3", "", false},          {"1.2.3", "1..4", false},   {"1.2.3", "1.2.3.4", false},
      {"0.1.0", "99999.0.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " vs " + c.remote);
    EXPECT_EQ(API::ShouldUpdate(c.app, c.remote), c.update);
  }
}

TEST(ApiVersion, CarriageReturnsAreRemovedBeforeParsing) {
  // Holds carriage returns both between the fields and inside a name. A raw control character
  // inside a JSON string is invalid, so they have to go before parsing, and "Stair\rshot" then
  // reads as "Stairshot".
  std::string value = "{\r\n\"version\":\"1.2.10\",\r\n\"gameName\":\"Stair\rshot\"}\r\n";
  std::string clean = APIExtention::CorrectString(&value);
  EXPECT_EQ(clean.find('\r'), std::string::npos);
  ApiInfor record;
  std::string why;
  ASSERT_TRUE(ApiInfor::FromJson(clean, record, why)) << why;
  EXPECT_EQ(record.version, "1.2.10");
  EXPECT_EQ(record.gameName, "Stairshot");
  EXPECT_EQ(APIExtention::CorrectString(nullptr), "");
  EXPECT_EQ((ApiInfor{"1.0.0", "G"}).ToJson(), R"({"version":"1.0.0","gameName":"G"})");
}

TEST_F(RemoteConfigTest, NewerRemoteVersionAsksOnceAndYesOpensTheStorePage) {
  ServiceSettings::Current().storePageUrl = "https://store.example/details?id=";
  ServiceSettings::Current().appId = "com.example.stairshot";
  auto fake = std::make_shared<FakeRemoteConfig>();
  API* api = MakeApi(fake, "1.2.3");
  // The record mixes in a line break to go through the same clean-up as a real reply. 1.2.10
  // against the local 1.2.3 is what triggers the question.
  fake->remote[api->Key()] = "{\"version\":\"1.2.10\",\r\n\"gameName\":\"Stairshot\"}";
  Frames(3);
  ASSERT_TRUE(api->IsApiInited());
  EXPECT_EQ(api->apiInfor.version, "1.2.10");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], ServicePopups::Text("update_version"));
  // Checked before the call, because calling an empty std::function throws.
  ASSERT_TRUE(onYes);
  onYes();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://store.example/details?id=com.example.stairshot");
  api->InitAPI();  // read again: still one question per start
  EXPECT_EQ(questions.size(), 1u);
  ASSERT_FALSE(Analytics::Recorded().empty());
  EXPECT_EQ(Analytics::Recorded()[0], (AnalyticsEvent{"Open GAME", "", {}, 0}));
}

TEST_F(RemoteConfigTest, SameOrOlderRemoteVersionAsksNothing) {
  // Besides an equal and an older version, this covers text that isn't JSON and a two-part
  // version. Initialisation has to finish in all four cases, so a bad record can't block the game.
  for (const char* remote : {"1.2.3", "1.2.2", "not json", "{\"version\":\"1.2\"}"}) {
    SCOPED_TRACE(remote);
    auto fake = std::make_shared<FakeRemoteConfig>();
    API* api = MakeApi(fake, "1.2.3");
    fake->remote[api->Key()] = remote;
    Frames(3);
    EXPECT_TRUE(api->IsApiInited());
    EXPECT_TRUE(questions.empty());
    // The old API has to be gone before the next round, because a second one beside a live one
    // destroys itself.
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
  }
}

// Runs one fetch per row and checks the default record, the two log lines and the activation.
// Activation follows the fetch status, not the outcome: only the Success row may leave values in
// active.
TEST_F(RemoteConfigTest, DefaultsCarryThePrefixedKeyAndDebugLinesFollowTheStatus) {
  struct Case {
    FetchOutcome outcome;
    LastFetchStatus status;
    FetchFailureReason reason;
    const char* outcomeLine;
    const char* statusLine;  // empty: none
  } cases[] = {
      {FetchOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None,
       "Fetch completed successfully!",
       "Remote data loaded and ready (last fetch time 2026-01-01 10:00:00)."},
      {FetchOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error,
       "Fetch encountered an error.", "Fetch failed for unknown reason"},
      {FetchOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled,
       "Fetch encountered an error.", "Fetch throttled until 2026-01-01 11:00:00"},
      {FetchOutcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::None,
       "Fetch canceled.", "Latest Fetch call still pending."},
      {FetchOutcome::Canceled, LastFetchStatus::Other, FetchFailureReason::None, "Fetch canceled.",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcomeLine);
    auto fake = std::make_shared<FakeRemoteConfig>();
    fake->outcome = c.outcome;
    fake->info.status = c.status;
    fake->info.reason = c.reason;
    fake->info.throttledEnd = "2026-01-01 11:00:00";
    // Gives Activate something to copy; with an empty remote map, active would be empty whether or
    // not it was called.
    fake->remote["other"] = "1";
    API* api = MakeApi(fake, "1.0.0");
    api->Prefix = "live_";
    bool fetchedHeard = false;
    API::OnFetchCompleted = [&] { fetchedHeard = true; };
    Frames(3);
    // The callback is static and refers to a local of this round, so it must be cleared before the
    // round ends.
    API::OnFetchCompleted = nullptr;
    EXPECT_TRUE(fetchedHeard);
    EXPECT_TRUE(api->IsFetchCompleted());
    ASSERT_EQ(fake->defaults.count("live_apiInfor_android"), 1u);
    EXPECT_EQ(fake->defaults["live_apiInfor_android"],
              R"({"version":"1.0.0","gameName":"Stairshot"})");
    EXPECT_TRUE(Logged("Info : Fetching data..."));
    EXPECT_TRUE(Logged(c.outcomeLine));
    if (*c.statusLine) {
      EXPECT_TRUE(Logged(c.statusLine));
    }
    // Expects activation exactly when the status is Success; the other statuses must leave the
    // defaults in use.
    EXPECT_EQ(fake->active.empty(), c.status != LastFetchStatus::Success);
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
  }
}

TEST_F(RemoteConfigTest, FailedServiceStartLogsAnErrorAndNeverFetches) {
  auto fake = std::make_shared<FakeRemoteConfig>();
  fake->startOk = false;
  API* api = MakeApi(fake, "1.0.0");
  Frames(5);
  EXPECT_TRUE(api->IsServiceInitCompleted());
  EXPECT_FALSE(api->IsServiceSuccessfullyInitialized());
  EXPECT_EQ(fake->fetches, 0);
  EXPECT_FALSE(api->IsApiInited());  // waits for a fetch that never comes; the game goes on
  EXPECT_TRUE(Logged("Error : remote configuration could not start: MissingPlayServices"));
}

TEST_F(RemoteConfigTest, ASecondApiDestroysItselfAndTheFirstStays) {
  auto fake = std::make_shared<FakeRemoteConfig>();
  API* first = MakeApi(fake, "1.0.0");
  // A Ref reads as null once its object is destroyed, so the checks below don't touch a dangling
  // pointer.
  engine::Ref<API> firstRef(first);
  engine::GameObject* second = engine::GameObject::Create("API2");
  engine::Ref<engine::GameObject> secondRef(second);
  second->AddComponent<API>();
  Frames(2);
  EXPECT_NE(firstRef.get(), nullptr);
  EXPECT_EQ(secondRef.get(), nullptr);
}

// The desktop service against a server on this machine.
class HttpRemoteConfigTest : public RemoteConfigTest {
 protected:
  API* Fetch(const std::string& url) {
    auto provider = std::make_shared<HttpRemoteConfig>(
        url, 3.0, [](const std::string& key, const std::string& value) {
          ApiInfor r;
          std::string why;
          std::string clean = APIExtention::CorrectString(&value);
          if (key == "apiInfor_android" && !ApiInfor::FromJson(clean, r, why)) return why;
          return std::string();
        });
    API* api = MakeApi(provider, "1.2.3");
    // An EXPECT, because ASSERT macros can't be used in a function that returns a value.
    // FramesUntil is needed here since the reply arrives in real time, not after a fixed number of
    // frames.
    EXPECT_TRUE(FramesUntil([api] { return api->IsApiInited(); }));
    return api;
  }
  // Destroyed after TearDown has run, so the server is still up while the HTTP worker shuts down.
  LoopbackServer server;
};

TEST_F(HttpRemoteConfigTest, FetchedRecordIsReadAndAsksToUpdate) {
  // The record is JSON inside a JSON string: decoding the outer object turns the escaped \r\n into
  // real line breaks, which are then cleaned before the inner record is parsed.
  server.Reply(200,
               R"({"apiInfor_android":"{\"version\":\"1.2.10\",\r\n\"gameName\":\"Stairshot\"}"})");
  API* api = Fetch(server.url() + "/config");
  EXPECT_EQ(api->apiInfor.version, "1.2.10");
  EXPECT_EQ(questions.size(), 1u);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/config");
}

TEST_F(HttpRemoteConfigTest, BadRepliesAreLoggedAndTheDefaultsStay) {
  // Covers a body that isn't JSON, a record cut off before its closing brace, a value of 71,680
  // characters against the 64 KB limit, and an error status. The 500 reply carries version 9.9.9,
  // which would raise a question if its body were used.
  struct Case {
    int status;
    std::string body;
    const char* logged;
  } cases[] = {
      {200, "this is not json", "the reply is not JSON"},
      {200, R"({"apiInfor_android":"{\"version\": 12"})", "remote value apiInfor_android ignored"},
      {200, "{\"apiInfor_android\":\"" + std::string(70 * 1024, 'x') + "\"}", "longer than 64 KB"},
      {500, R"({"apiInfor_android":"{\"version\":\"9.9.9\"}"})", "answered 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    server.Reply(c.status, c.body);
    API* api = Fetch(server.url());
    EXPECT_EQ(api->apiInfor.version, "1.2.3");  // the default record
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(Logged(c.logged));
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
  }
}

TEST_F(HttpRemoteConfigTest, ATlsFailureEndsTheFetchWithTheDefaults) {
  // The server speaks plain HTTP: the handshake fails, the certificate is never waived.
  std::string url = server.url();
  // Replaces the four characters "http" with "https" and keeps the address and port, so the client
  // starts a handshake with a server that can't answer it.
  url.replace(0, 4, "https");
  API* api = Fetch(url);
  EXPECT_TRUE(api->IsFetchCompleted());
  EXPECT_EQ(api->apiInfor.version, "1.2.3");
  EXPECT_TRUE(Logged("Warning : remote configuration not loaded"));
}

TEST_F(HttpRemoteConfigTest, NoAddressSendsNothing) {
  API* api = Fetch("");
  EXPECT_EQ(api->apiInfor.version, "1.2.3");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpRemoteConfigTest, ASlowReplyDoesNotHoldUpFrames) {
  // The reply is held back for 1.5 s, long enough for a blocking fetch to show up as one very slow
  // frame.
  server.Reply(200, R"({"apiInfor_android":"{\"version\":\"1.2.4\"}"})",
               std::chrono::milliseconds(1500));
  auto provider = std::make_shared<HttpRemoteConfig>(server.url(), 4.0);
  API* api = MakeApi(provider, "1.2.3");
  int frames = 0;
  double slowest = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  // The limit of 6 s keeps a fetch that never finishes from hanging the run. With a 5 ms sleep per
  // round, the 1.5 s delay has room for at most about 300 frames, so expecting more than 100
  // leaves slack for a busy machine.
  while (!api->IsApiInited() && std::chrono::steady_clock::now() < end) {
    auto t0 = std::chrono::steady_clock::now();
    Frames(1);
    slowest = std::max(
        slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(api->IsApiInited());
  EXPECT_GT(frames, 100) << "frames kept coming while the reply was on its way";
  EXPECT_LT(slowest, 0.25) << "no frame waited for the network";
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(HttpRemoteConfigTest, AnUnreachableServerEndsTheFetchWithTheDefaults) {
  std::string url;
  {
    // Borrows a port the system just handed out. The destructor closes the socket at the end of
    // the block, so the later connection is refused.
    LoopbackServer gone;
    url = gone.url();
  }  // nothing listens there any more
  API* api = Fetch(url);
  EXPECT_TRUE(api->IsFetchCompleted());
  EXPECT_EQ(api->apiInfor.version, "1.2.3");
}

}  // namespace
