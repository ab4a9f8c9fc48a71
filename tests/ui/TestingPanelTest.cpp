// The debug panel and the loader's hand-over, over a real profile.
#include <string>

#include "../profile/ProfileFixture.hpp"
#include "LoadingScenes.hpp"
#include "UITemplates.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "ui/ModuleUITesting.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/SceneLoadData.hpp"

namespace {

// Each test starts with the TestingPopup already opened through a PanelUGUIControl on a fresh
// canvas, and works on the panel that control returns.
class TestingPanelTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // The tweens join the app before any frame runs, so animations started by the panel advance
    // with Frames.
    app.AddSubsystem(&tweens);
    app::RegisterUITemplates();
    Manager().LoadPlayerCreated();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("MainMenuCanvas");
    control = canvas->gameObject()->AddComponent<PanelUGUIControl>();
    control->panelRoot = canvas->transform();
    Frames(1);
    control->OpenPopupOnly(MainMenuPanelType::TestingPopup);
    panel = control->GetPanelControl<ModuleUITesting>(MainMenuPanelType::TestingPopup);
  }
  engine::TweenSystem tweens;
  PanelUGUIControl* control = nullptr;
  ModuleUITesting* panel = nullptr;
};

TEST_F(TestingPanelTest, AFloorNumberSetsMapAndStageAndAnythingElseChangesNothing) {
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpened());
  struct Case {
    const char* typed;
    int map, stage;
  };
  // The cases run in order on one profile, so the order matters. "37" splits into tens and units,
  // map 3 and stage 7, and the four rejected texts must then leave 3 and 7 in place. "0" moves
  // both to 0, which proves that "9999" really writes its result, held at 7 and 9.
  for (Case c : {Case{"37", 3, 7}, Case{"abc", 3, 7}, Case{"", 3, 7}, Case{"-4", 3, 7},
                 Case{"3.5", 3, 7}, Case{"0", 0, 0}, Case{"9999", 7, 9}}) {
    SCOPED_TRACE(c.typed);
    panel->floorLevelIPField->onEndEdit.Invoke(c.typed);
    EXPECT_EQ(Manager().GetCurrentMap(), c.map);
    EXPECT_EQ(Manager().GetCurrentMission(), c.stage);
  }
}

TEST_F(TestingPanelTest, TheToggleSetsTheTestFlagAndCloseStepsBackAfterTheBoard) {
  panel->testToggle->SetIsOn(true);
  EXPECT_TRUE(Manager().isTest);
  panel->testToggle->SetIsOn(false);
  EXPECT_FALSE(Manager().isTest);
  panel->OnClickClose();
  EXPECT_TRUE(panel->IsOpened());  // the board plays out first
  // Closing is not immediate: IsOpened stays true right after the click and must turn false within
  // these 30 frames.
  Frames(30);
  EXPECT_FALSE(panel->IsOpened());
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  // Shown again it starts empty.
  panel->floorLevelIPField->SetText("12");
  // The text was set while the panel was closed, so an empty field here shows that opening clears
  // it.
  control->OpenPopupOnly(MainMenuPanelType::TestingPopup);
  EXPECT_EQ(panel->floorLevelIPField->text(), "");
}

TEST_F(TestingPanelTest, TheMinutesPlayedTimerStillRunsAfterTheLoaderOpensTheGame) {
  app::RegisterLoadingScenes();
  // Static, so the captureless scene lambdas can reach it. The separate assignment zeroes it again
  // when the test is repeated in one process, because a static is initialized only once.
  static int handedOver;
  handedOver = 0;
  // The loader needs a registered scene to go to; an empty one is enough here.
  engine::SceneManager::Register("GamePlay", [] {});
  engine::SceneManager::Register("Loader", [] {
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<SceneLoadData>();
    loader->beforeGameScene = [] { ++handedOver; };
  });
  engine::SceneManager::LoadScene("Loader");
  engine::SceneManager::Pump();
  Frames(40);  // no steps: the bar fills and the loader hands over by itself
  EXPECT_EQ(handedOver, 1);
  EXPECT_GT(Manager().RunningCoroutines(), 0u) << "the scene change stopped the timer for good";
}

}  // namespace
