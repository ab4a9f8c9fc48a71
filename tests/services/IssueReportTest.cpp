/*
 * Files issue reports through Log::LogGitlab against an in-process HTTP server and checks both
 * sides of the exchange. Each test points ServiceSettings at that server or at an unusable
 * address, then files a report through the fixture's Report, which steps frames until the callback
 * has delivered the outcome. After that the test reads the requests the server recorded, the error
 * text and the log. The last test takes the same path from the button in the report row and reads
 * the toasts instead of the callback.
 */
#include <string>

#include "engine/platform/SystemInfo.hpp"
#include "services/Log.hpp"
#include "services/LoopbackServer.hpp"
#include "services/PlatformServicesFixture.hpp"

namespace {

class IssueReportTest : public PlatformServicesFixture {
 protected:
  // Files a report and steps frames until its outcome comes back to the main thread.
  bool Report(const std::string& description, std::string* error = nullptr) {
    // ok stays false until the callback says otherwise, so a wait that runs out returns false and
    // also fails the expectation below.
    bool done = false, ok = false;
    Log::LogGitlab(description, [&](bool good, const std::string& why) {
      done = true;
      ok = good;
      if (error) *error = why;
    });
    EXPECT_TRUE(FramesUntil([&] { return done; }, std::chrono::seconds(10)));
    return ok;
  }
  void SetUp() override {
    PlatformServicesFixture::SetUp();
    // The reply every test starts with; a test that needs another status calls Reply again before
    // it files.
    server.Reply(201, R"({"id": 7})");
  }
  LoopbackServer server;
  const std::string token = "glpat-SECRET-token-42";
};

TEST_F(IssueReportTest, DescriptionArrivesWholeWithTheTokenHeaderAndTheTokenIsNeverLogged) {
  // The trailing slash is deliberate: joining it with the API path must still give one slash, as
  // the target check below shows.
  ServiceSettings::Current().issueUrl = server.url() + "/";
  ServiceSettings::Current().issueToken = token;
  // The space, &, = and ? would each break or split a query if sent raw, and the Vietnamese
  // letters take several bytes, so only correct escaping brings the text back unchanged.
  const std::string description = "Mũi tên bay xuyên qua tường & trúng = 0 sát thương? ở màn 3";
  ASSERT_TRUE(Report(description));
  ASSERT_EQ(server.requests().size(), 1u);
  const LoopbackServer::Request r = server.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target.substr(0, r.target.find('?')), "/api/v4/projects/21/issues");
  // A raw space would end the target early in the HTTP request line.
  EXPECT_EQ(r.target.find(' '), std::string::npos);
  EXPECT_EQ(LoopbackServer::QueryValue(r.target, "title"), description);
  std::string body = LoopbackServer::QueryValue(r.target, "description");
  EXPECT_EQ(body, Log::IssueBody(description, engine::SystemInfo::Read()));
  // rfind limited to position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(
      body.rfind(description +
                     "\n\n  ******************* SYSTEM INFO *******************  \nDeviceModel : ",
                 0),
      0u);
  EXPECT_EQ(r.headers.at("private-token"), token);
  // Only title and description travel in the query.
  EXPECT_EQ(std::count(r.target.begin(), r.target.end(), '&'), 1);
  for (const std::string& line : log()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(IssueReportTest, FailuresReachTheCallerAndKeepTheTokenOutOfTheLog) {
  struct Case {
    // "<server>" is a marker, replaced in the loop by the running server's address; other values
    // are used as they stand.
    std::string url;
    std::string token;
    int status;
    // A fragment that has to occur somewhere in the error handed to the caller.
    const char* error;
  } cases[] = {
      {"", "t0k3n-a", 201, "no issue tracker address"},
      {"http://127.0.0.1:1", "", 201, "no issue tracker token"},
      {"http://tracker.example", "t0k3n-b", 201, "must start with https://"},
      {"<server>", "t0k3n-c", 500, "the tracker answered 500"},
      {"<server>", "t0k3n-d", 401, "the tracker answered 401"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ServiceSettings::Current().issueUrl = c.url == "<server>" ? server.url() : c.url;
    ServiceSettings::Current().issueToken = c.token;
    // The first three cases are refused before anything is sent, so their 201 is never served and
    // the request count at the end stays at 2.
    server.Reply(c.status, "{}");
    std::string error;
    EXPECT_FALSE(Report("crash", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(Logged("Error : issue report not filed"));
    // An empty string is found at position 0 of every line, so the search below would fail for the
    // case without a token.
    if (c.token.empty()) continue;
    for (const std::string& line : log()) EXPECT_EQ(line.find(c.token), std::string::npos) << line;
  }
  EXPECT_EQ(server.requests().size(), 2u);  // only the two that could be sent were
}

TEST_F(IssueReportTest, UnreachableTrackerIsAnErrorNotAHang) {
  std::string url;
  {
    // The server lives only for this block, so url outlives the server it points to.
    LoopbackServer gone;
    url = gone.url();
  }
  ServiceSettings::Current().issueUrl = url;
  ServiceSettings::Current().issueToken = token;
  std::string error;
  EXPECT_FALSE(Report("x", &error));
  EXPECT_FALSE(error.empty());
}

// The labels are fixed text and differ from the field names in places: processorType is printed as
// ProcessingType. Each fact ends in two spaces and a newline, which Markdown renders as a line
// break, and a zero is printed as 0 rather than left out.
TEST(IssueBody, ListsEveryFactInOrder) {
  engine::SystemInfo info;
  info.deviceModel = "Lenovo T14";
  info.graphicsDeviceName = "opengl";
  info.graphicsDeviceType = "SDL_Renderer";
  info.graphicsDeviceVersion = "SDL 2.26.5";
  info.graphicsMemorySize = 0;
  info.maxTextureSize = 16384;
  info.npotSupport = "Full";
  info.operatingSystem = "Linux 6.1 x86_64";
  info.processorType = "AMD Ryzen";
  info.systemMemorySize = 15872;
  EXPECT_EQ(
      Log::IssueBody("Bug", info),
      "Bug\n\n  ******************* SYSTEM INFO *******************  \n"
      "DeviceModel : Lenovo T14  \nGraphicsDeviceName : opengl  \nGraphicsDeviceType : "
      "SDL_Renderer  \n"
      "GraphicsDeviceVersion : SDL 2.26.5  \nGraphicsMemorySize : 0  \nMaxTextureSize : 16384  \n"
      "NPotSupport : Full  \nOperatingSystem : Linux 6.1 x86_64  \nProcessingType : AMD Ryzen  \n"
      "SystemMemorySize : 15872  \n");
}

}  // namespace

#include "IssueReportRow.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/UIFactory.hpp"

namespace {

TEST_F(IssueReportTest, TheReportButtonFilesWhatThePlayerTypedAndSaysHowItWent) {
  ServiceSettings::Current().issueUrl = server.url();
  ServiceSettings::Current().issueToken = token;
  std::vector<std::string> toasts;
  // The number of collected toasts is what the waits below watch, since the button gives no
  // callback.
  ServicePopups::toastHook = [&](const std::string& text, float) { toasts.push_back(text); };
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Testing");
  app::AddIssueReportRow(canvas->transform(), {0.5f, 1}, {0, -600});
  auto* field = engine::FindObjectOfType<engine::InputField>();
  auto* send = engine::FindObjectOfType<engine::Button>();
  ASSERT_TRUE(field && send);

  // The refusal comes within the click itself: no frame is stepped before the toast is checked,
  // and nothing reaches the server.
  send->onClick.Invoke();  // nothing typed yet
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], ServicePopups::Text("issue_report_empty"));
  EXPECT_TRUE(server.requests().empty());

  field->SetText("Cung bị kẹt sau khi hồi sinh & không bắn được");
  send->onClick.Invoke();
  // The field is emptied at the click, before the outcome is known.
  EXPECT_EQ(field->text(), "");
  // Asserted rather than expected, because the next line indexes the second toast.
  ASSERT_TRUE(FramesUntil([&] { return toasts.size() == 2; }));
  EXPECT_EQ(toasts[1], ServicePopups::Text("issue_report_sent"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(LoopbackServer::QueryValue(server.requests()[0].target, "title"),
            "Cung bị kẹt sau khi hồi sinh & không bắn được");

  server.Reply(503, "{}");
  field->SetText("again");
  send->onClick.Invoke();
  ASSERT_TRUE(FramesUntil([&] { return toasts.size() == 3; }));
  EXPECT_EQ(toasts[2], ServicePopups::Text("issue_report_failed"));
}

}  // namespace
