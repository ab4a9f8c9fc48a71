#include "StartupRecords.hpp"

#include <deque>
#include <map>

#include "battle/GameManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/store/FrameCommit.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "profile/DataHolder.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/TimeInGame.hpp"
#include "services/Localize.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

// Kept across the change to the game scene; once that scene runs it opens the notices one
// after another, each when the one before is closed.
class StartupNotices final : public engine::Component {
 public:
  std::deque<std::string> waiting;

  void Update() override {
    if (engine::SceneManager::ActiveSceneName() != "GamePlay" || ++frames_ < 2 || open_) return;
    if (waiting.empty()) {
      engine::Destroy(gameObject());
      return;
    }
    PopupManager* popups = PopupManager::Instance();
    // The dialog the last notice used may still be leaving.
    if (!popups || (popups->moduleUINoti && popups->moduleUINoti->IsOpened())) return;
    open_ = true;
    std::string text = NoticeText(waiting.front());
    waiting.pop_front();
    auto next = [self = engine::Ref<StartupNotices>(this)] {
      if (self) self->open_ = false;
    };
    popups->OpenNotification(text, next, false, next);
  }

 private:
  int frames_ = 0;
  bool open_ = false;
};

}  // namespace

std::string NoticeText(const std::string& text) {
  static const std::map<std::string, std::string> keys = {
      {GameNewManager::kAccountMissingNotice, "notice_account_missing"},
      {GameNewManager::kCorruptNotice, "notice_save_unreadable"},
      {GameManager::kVideoNotReady, "video_not_ready"},
  };
  if (text == GameManager::kVideoGoldNotice) {
    std::string gold = Localize::GetLocalizedString("gold");
    return gold.empty() ? text : "+100 " + gold;
  }
  auto it = keys.find(text);
  std::string shown = it == keys.end() ? std::string() : Localize::GetLocalizedString(it->second);
  return shown.empty() ? text : shown;  // without a language table, the game's own words
}

void ShowNotice(const std::string& text) {
  engine::Debug::LogWarning(text);
  static engine::Ref<StartupNotices> shower;
  if (!shower) {
    engine::GameObject* go = engine::GameObject::Create("StartupNotices");
    engine::DontDestroyOnLoad(go);  // made before the game scene, shown in it
    shower = go->AddComponent<StartupNotices>();
  }
  shower->waiting.push_back(text);
}

void ShowStartupNotices(GameNewManager& manager) {
  for (const std::string& text : manager.TakeNotices()) ShowNotice(text);
}

void LoadTapToScene(GameNewManager& manager) {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(GameNewManager::kFirstTimeKey, 0) == 0) {
    manager.isFirstGame = true;
    // The counters' first play time.
    PlayerPrefs::SetString(kFirstPlayGameTimeKey, engine::ToJson(TimeInGame::Now()));
    PlayerPrefs::SetInt(GameNewManager::kFirstTimeKey, 1);
    manager.LoadFirstTime();
    if (manager.dataAccount) {
      manager.dataAccount->achievementData.allTimeCounterData.createTime = TimeInGame::Now();
      manager.SaveDataAccount();
    }
  } else {
    manager.isFirstGame = false;
  }
  manager.SelectStoredHero();
  manager.StartTimeSlotPlay();
}

void RunStartUp() {
  GameNewManager* manager = GameNewManager::Instance();
  if (!manager) return;
  if (const engine::Application* a = engine::Application::current())
    manager->isTest = a->options().testMode;
  {
    // The profile, its records and the first-launch mark belong together: one
    // transaction, so a first launch cut short leaves all of them or none.
    engine::PrefsBatch batch;
    manager->LoadPlayerCreated();
    if (DataHolder* holder = DataHolder::Instance()) holder->Init();
    LoadTapToScene(*manager);
  }
  ShowStartupNotices(*manager);
}

}  // namespace app
