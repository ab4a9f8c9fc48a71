// The achievement screen reached as a player reaches it: the menu's trophy button, its
// claim buttons and the daily quests tab, through the real pointer path.
#include <gtest/gtest.h>

#include "../progression/UpgradeScreenFixture.hpp"
#include "CountersSetup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollView.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/AchievementManager.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"
#include "rewards/ModuleUIAchievement.hpp"

namespace {

using AchievementNamespace::AchievementManager;
using DailyQuestNamespace::QuestManager;

class AchievementScreenTest : public UpgradeScreenFixture {
 protected:
  void SetUp() override {
    UpgradeScreenFixture::SetUp();
    ASSERT_EQ(app::LoadCounterTables(), "");
    app::StartCounters();
    QuestManager::Instance()->NewQuest();
    // Ten kills: the first kill achievement is reached, so the menu shows its badge.
    for (int i = 0; i < 10; ++i) app::CountKill(0);
    engine::SceneManager::LoadScene("UpgradeScreens");
    Frame(60);
  }
  ModuleUIAchievement* OpenScreen() {
    engine::GameObject* holder = engine::GameObject::Find("achievements");
    if (!holder) return nullptr;
    Press(holder->GetComponentInChildren<engine::Button>());
    Frame(40);
    PanelUGUIControl* c = PanelUGUIControl::Current();
    auto* s = c ? dynamic_cast<ModuleUIAchievement*>(
                      c->GetControllerUI(MainMenuPanelType::AchievementScreen))
                : nullptr;
    return s && s->IsOpened() ? s : nullptr;
  }
};

TEST_F(AchievementScreenTest, TheTrophyOpensTheListWhereAClaimPaysOnceAndTheBadgeGoes) {
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_TRUE(menu && menu->notiAchievement);
  EXPECT_TRUE(menu->notiAchievement->activeSelf());
  ModuleUIAchievement* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->achievementRows.empty());
  // The reached one sorts first, with its bar full and its button live.
  EleAchievement* first = screen->achievementRows[0].get();
  EXPECT_EQ(first->achievementId, 0);
  EXPECT_FLOAT_EQ(first->progressFill->fillAmount, 1.f);
  ASSERT_TRUE(first->claimButton->interactable);
  EXPECT_FALSE(screen->achievementRows[1]->claimButton->interactable);
  const int gold = Store().GetResourceGold();
  Press(first->claimButton.get());
  Frame(5);
  EXPECT_EQ(Store().GetResourceGold(), gold + 200);
  EXPECT_EQ(GameNewManager::Instance()->dataAccount->achievementData.achievementClaimed,
            std::vector<int>{0});
  // The list moved on to the next of the chain; nothing more to claim.
  for (auto& row : screen->achievementRows) EXPECT_NE(row->achievementId, 0);
  bool nextShown = false;
  for (auto& row : screen->achievementRows) nextShown = nextShown || row->achievementId == 1;
  EXPECT_TRUE(nextShown);
  first->OnClickClaimButton();  // a second press on a stale row pays nothing
  EXPECT_EQ(Store().GetResourceGold(), gold + 200);
  Frame(40);
  EXPECT_FALSE(menu->notiAchievement->activeSelf());
}

TEST_F(AchievementScreenTest, TheQuestsTabShowsTheDaysQuestsAndPaysACompleteOne) {
  ModuleUIAchievement* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  screen->ShowTab(ModuleUIAchievement::kQuests);
  EXPECT_TRUE(screen->scrollQuest->gameObject()->activeSelf());
  EXPECT_FALSE(screen->scrollAchievement->gameObject()->activeSelf());
  ASSERT_EQ(screen->questRows.size(), QuestManager::Instance()->questData.listQuest.size());
  app::CountStageWon();
  app::CountStageWon();
  app::CountStageWon();
  Frame(2);
  EleQuest* top = screen->questRows[0].get();
  EXPECT_EQ(top->questId, 2);  // three stages won: complete, so it comes first
  EXPECT_TRUE(screen->questBadge->activeSelf());
  const long long gems = Store().GetResourceGem();
  Press(top->claimButton.get());
  Frame(2);
  EXPECT_EQ(Store().GetResourceGem(), gems + 5);
  EXPECT_TRUE(screen->questRows.back()->tick->activeSelf());  // claimed ones go last
  EXPECT_EQ(screen->questRows.back()->questId, 2);
}

}  // namespace
