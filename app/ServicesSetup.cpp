/*
 * Starts the outside services for a run, connects the battle to them and shuts them down again.
 * StartServices loads the shared settings first, since the log, analytics, ads and remote
 * configuration are set up from them, and ends by adding a per-frame pump to the application.
 * Destroying the returned scope undoes this in a deliberate order. WireBattleToServices is a
 * separate step that fills the battle context with callbacks into analytics and ads.
 */
#include "ServicesSetup.hpp"

#include <cstdlib>

#include "HouseAdCardView.hpp"
#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Http.hpp"
#include "engine/store/DataDir.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "profile/GameNewManager.hpp"
#include "services/API.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "services/AnalyticsFileProvider.hpp"
#include "services/Log.hpp"
#include "services/ServiceSettings.hpp"
#include "services/ShowFPS.hpp"

namespace app {

namespace {

// Hands network results to the main thread and lets analytics send its batches.
class ServicesPump final : public engine::Subsystem {
 public:
  void BeginFrame() override {
    engine::net::MainThreadQueue::Drain();
    Analytics::Tick(engine::Time::unscaledDeltaTime);
  }
};

// One static instance, so the destructor of ServicesScope removes the very object that
// StartServices added.
ServicesPump& Pump() {
  static ServicesPump pump;
  return pump;
}

// Id of the listener added by the last WireBattleToServices call, 0 before the first. It lets a
// repeated call replace the listener, so one finished video isn't reported to the battle twice.
int g_rewardListener = 0;

// A remote record that is not an ApiInfor with a three-number version is not taken.
std::string CheckRecord(const std::string& key, const std::string& value) {
  // An empty result means the record is accepted; other text is the reason for refusal. The key is
  // matched by its last 16 characters, so a prefix in front doesn't matter, and records under
  // other keys pass unchecked.
  if (key.size() < 16 || key.compare(key.size() - 16, 16, "apiInfor_android") != 0) return {};
  ApiInfor record;
  std::string why;
  std::string clean = APIExtention::CorrectString(&value);
  if (!ApiInfor::FromJson(clean, record, why)) return why;
  if (!ApiInfor::IsValidVersion(record.version))
    return "the version \"" + record.version + "\" is not a.b.c";
  return {};
}

}  // namespace

void WireBattleToServices() {
  BattleContext& ctx = BattleContext::Get();
  ctx.analytics = [](const std::string& event, const std::string& param, const std::string& value) {
    // Plain clicks come as "1" and are logged as the number 1, as every other click is.
    char* end = nullptr;
    // The value counts as a number only if strtol consumed all of it: "12" is logged as 12, while
    // "12a" stops at the "a" and stays text, as does an empty value.
    long number = value.empty() ? 0 : std::strtol(value.c_str(), &end, 10);
    if (!value.empty() && end && *end == '\0')
      Analytics::LogEvent(event, param, static_cast<int64_t>(number));
    else
      Analytics::LogEvent(event, param, value);
  };
  ctx.videoReady = [] { return AdsManager::IsRewardedAdReady(); };
  ctx.showVideo = [] { AdsManager::ShowRewardedAd(); };
  auto& completed = AdsManager::RewardedAdCompleted();
  if (g_rewardListener) completed.RemoveListener(g_rewardListener);
  g_rewardListener =
      completed.AddListener([](const std::string& network, const std::string& location) {
        // The manager is looked up when the video completes, not when the listener is added, so
        // the listener outlives any one battle; with no manager the event is ignored.
        if (GameManager* gm = GameManager::instance)
          gm->RewardedAdCompletedHandler(network, location);
      });
}

namespace {

void AddFrameOverlay() {
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas("ShowFPS", 6000);
  engine::DontDestroyOnLoad(canvas->gameObject());
  engine::RectTransform* panel =
      engine::UIFactory::CreateRect(canvas->transform(), "Panel", {0.5f, 0.5f}, {}, {});
  panel->Stretch();
  // 38.4 units, which makes each label about 54 high. The y given to the lambda is a distance down
  // from the top left corner, hence the minus sign below.
  float size = 1920 * 0.02f;
  auto label = [&](float y) {
    engine::Label* l = engine::UIFactory::CreateLabel(panel->transform(), "", size, {0, 1},
                                                      {16, -y}, {1040, size * 1.4f});
    l->GetComponent<engine::RectTransform>()->pivot = {0, 1};
    l->alignment = engine::Label::Align::UpperLeft;
    l->color = engine::Color::FromBytes(255, 235, 0);
    l->shadow = true;
    return l;
  };
  auto* fps = canvas->gameObject()->AddComponent<ShowFPS>();
  fps->systemLabel = label(8);
  fps->frameLabel = label(200);
  fps->panel = panel->gameObject();
  // The testing panel can switch the test flag during a run.
  bool testMode =
      engine::Application::current() && engine::Application::current()->options().testMode;
  panel->gameObject()->SetActive(testMode);
  // The start option decides until a GameNewManager exists; from then on its isTest flag does.
  // IsNull is asked first so that Instance is not called merely to draw the overlay.
  fps->shownWhen = [testMode] {
    GameNewManager* data = GameNewManager::IsNull() ? nullptr : GameNewManager::Instance();
    return data ? data->isTest : testMode;
  };
}

}  // namespace

ServicesScope::~ServicesScope() {
  // The pump goes first, so no frame drains results or ticks analytics while the services are
  // being taken down. The log file closes last, leaving it open for the steps before.
  if (auto* app = engine::Application::current()) app->RemoveSubsystem(&Pump());
  Analytics::SetProvider(nullptr);  // sends what is waiting
  AdsManager::SetProvider(nullptr);
  // The last analytics batch gets a moment to leave; a slow network does not hold up quitting.
  engine::net::HttpWorker::Shared().Shutdown(std::chrono::milliseconds(1000));
  // Done after the worker's shutdown, so results that arrived during the wait are discarded too
  // and their callbacks don't run later.
  engine::net::MainThreadQueue::Clear();
  Log::CloseFile();
}

// The caller must keep the returned scope for the whole run: dropping it stops the services at
// once.
std::unique_ptr<ServicesScope> StartServices(const engine::AppOptions& options) {
  auto scope = std::make_unique<ServicesScope>();
  // The shared settings are overwritten in place, so the API builder further down reads these same
  // values through Current().
  ServiceSettings& settings = ServiceSettings::Current();
  settings = ServiceSettings::LoadDefault();

  engine::DataDir dir = engine::ResolveDataDir(options.dataDir);
  // The file is opened before the settings' problems are logged, so those warnings can reach it.
  // Without a usable data folder there is neither a log file nor an analytics provider, and the
  // start goes on.
  if (dir.ok) Log::OpenFile(dir.path);
  for (const std::string& problem : settings.problems) Log::Warning("settings: " + problem);

  if (dir.ok)
    Analytics::SetProvider(std::make_unique<AnalyticsFileProvider>(dir.path / "analytics.jsonl",
                                                                   settings.analyticsUrl));
  Analytics::SetRecording(options.testMode);

  AdsManager::SetProvider(std::make_unique<HouseAdProvider>(settings.videoAdsAvailable,
                                                            settings.interstitialAdsAvailable,
                                                            options.testMode, ShowHouseAdCard));

  // Registered before API::Instance() is called below, so the recipe is in place by then. The
  // settings are read when the builder runs, not captured here.
  engine::Resources::Register("Managers/API", [](engine::GameObject& go) {
    const ServiceSettings& s = ServiceSettings::Current();
    API* api = go.AddComponent<API>();
    api->Prefix = s.remoteConfigPrefix;
    api->IsEnableDebug = s.debugLog || (engine::Application::current() &&
                                        engine::Application::current()->options().testMode);
    api->SetProvider(
        std::make_shared<HttpRemoteConfig>(s.remoteConfigUrl, s.remoteConfigTimeout, CheckRecord));
  });
  API::Instance();

  AddFrameOverlay();
  if (auto* app = engine::Application::current()) app->AddSubsystem(&Pump());
  return scope;
}

}  // namespace app
