/*
 * Drives the start-up loader and the loading screen through real scene changes, frame by frame. A
 * small test scene holds a loader with three named steps, and the steps write what ran and when
 * into a record owned by the fixture. Scene builders are registered once and called later by the
 * scene manager, so they reach that record and hand back the loader through two globals. The tests
 * then follow the path from the steps to the full bar, the loading scene and the game scene, and
 * check the cases where it must stop. The last tests open the loading scene directly to look at
 * its tips and backgrounds.
 */
#include <set>
#include <string>
#include <vector>

#include "LoadingScenes.hpp"
#include "Managers.hpp"
#include "UIFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/EventDispatcher.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/ControlUILoading.hpp"
#include "ui/NewLoading.hpp"
#include "ui/SceneLoadData.hpp"
#include "ui/SceneManager.hpp"

namespace {

// What the test loader saw, frame by frame.
struct Record {
  // Names and frame numbers are added together, so the same index in both lists means the same
  // step.
  std::vector<std::string> ran;
  std::vector<int64_t> ranAtFrame;
  int gameAsked = 0;
  // The bar's fill at the moment the game scene was asked for, kept because it cannot be read back
  // afterwards.
  float barWhenAsked = 0;
  // Makes step "b" report failure; the other steps succeed regardless.
  bool failStep = false;
};

// Points at the fixture's record from SetUp to TearDown, so the steps may run only in that span.
Record* gRecord = nullptr;
engine::Ref<SceneLoadData> gLoader;

class LoaderTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    gRecord = &record;
    app::RegisterManagerTemplates();
    app::RegisterLoadingScenes();
    // An empty scene under the game's name is enough to see the switch without building a battle.
    engine::SceneManager::Register("GamePlay", [] {});
    engine::SceneManager::Register("TestLoader", [] {
      engine::GameObject* go = engine::GameObject::Create("Loader");
      auto* l = go->AddComponent<SceneLoadData>();
      // Builds a step that logs its name and frame and then returns whether start-up may go on.
      auto step = [](const char* name) {
        return [name] {
          gRecord->ran.push_back(name);
          gRecord->ranAtFrame.push_back(engine::Time::frameCount);
          return !(gRecord->failStep && std::string(name) == "b");
        };
      };
      // Listed as b, a, c on purpose. The extra true on "a" marks the step that can stop the
      // start, and it must run before the others, giving a, b, c.
      l->steps = {{"b", step("b")}, {"a", step("a"), true}, {"c", step("c")}};
      l->beforeGameScene = [] {
        ++gRecord->gameAsked;
        gRecord->barWhenAsked = gLoader->sliderLoading->fillAmount;
        gLoader->LoadTapToScence();  // as a tap on the label would: nothing more happens
      };
      engine::GameObject* bar = engine::GameObject::Create("Bar");
      bar->AddComponent<engine::RectTransform>();
      l->sliderLoading = bar->AddComponent<engine::Image>();
      engine::GameObject* tap = engine::GameObject::Create("Tap");
      tap->AddComponent<engine::RectTransform>();
      l->tapToPlayLabel = tap->AddComponent<engine::Label>();
      gLoader = l;
    });
  }
  void TearDown() override {
    gRecord = nullptr;
    UIFixture::TearDown();
  }
  // Pump carries out the load at once, so the builder has set gLoader before the first frame that
  // a test counts.
  void StartLoader() {
    engine::SceneManager::LoadScene("TestLoader");
    engine::SceneManager::Pump();
  }
  Record record;
};

TEST_F(LoaderTest, StepsRunAfterTheFirstFrameAndTheGameOpensOnceTheBarIsFull) {
  StartLoader();
  ASSERT_TRUE(gLoader);
  Frames(1);
  EXPECT_TRUE(record.ran.empty()) << "the first frame shows the empty bar only";
  EXPECT_EQ(gLoader->sliderLoading->fillAmount, 0);
  Frames(1);
  EXPECT_EQ(record.ran, (std::vector<std::string>{"a"}));  // what can stop the start
  // After the first step the loader holds back for its lead frames, and the rest then run in
  // consecutive frames.
  Frames(SceneLoadData::kLeadFrames + 3);
  ASSERT_EQ(record.ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(record.ranAtFrame[2] - record.ranAtFrame[1], 1) << "one step per frame";
  EXPECT_EQ(record.gameAsked, 0);
  Frames(20);
  // The callback itself taps again while the game is being opened, so a count of 1 also shows that
  // the second request is ignored.
  EXPECT_EQ(record.gameAsked, 1);
  EXPECT_FLOAT_EQ(record.barWhenAsked, 1);
  auto* scenes = HPSceneManager::SceneManager::Instance();
  ASSERT_NE(scenes, nullptr);
  // The loader does not open the game directly: it goes to the loading scene and leaves the
  // target's name in NewLoading. The loading scene does not count as the last scene, which is why
  // TestLoader is expected at the end.
  EXPECT_EQ(scenes->CurrentScene(), "sceneLoading");
  EXPECT_EQ(NewLoading::sceneName, "GamePlay");
  Seconds(4);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(scenes->CurrentScene(), "GamePlay");
  EXPECT_EQ(scenes->LastScene(), "TestLoader");
}

TEST_F(LoaderTest, ATapBeforeTheStepsAreDoneAndAFailedStepOpenNothing) {
  record.failStep = true;
  StartLoader();
  Frames(3);
  // The steps are not finished yet, so this tap must not be stored and acted on later.
  gLoader->LoadTapToScence();
  EXPECT_FALSE(gLoader->loadScene);
  Frames(40);
  // The failed "b" ends the sequence: "c" does not run, and the loader's scene stays active.
  EXPECT_EQ(record.ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(record.gameAsked, 0);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestLoader");
}

TEST_F(LoaderTest, AChangeOfLanguageDuringStartUpTranslatesTheTapLabel) {
  StartLoader();
  Frames(3);
  // Vietnamese comes first, so the English check proves a change back and not just the starting
  // text.
  for (auto [language, text] : {std::pair{LanguageType::Vietnamese, "Chạm để chơi"},
                                std::pair{LanguageType::English, "Tap to play"}}) {
    LanguageManager::Instance()->ChangeLanguage(language);
    EXPECT_EQ(gLoader->tapToPlayLabel->text, text);
  }
}

TEST_F(LoaderTest, ASceneMissingFromTheTableChangesNothing) {
  StartLoader();
  auto* scenes = HPSceneManager::SceneManager::Instance();
  // The table has an entry, but not for GamePlay. The request must leave both the engine's scene
  // and the manager's current scene as they were.
  scenes->listScene = {{NameScene::LoadingMenu, nullptr}};
  scenes->LoadScence(NameScene::GamePlay, true);
  Frames(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestLoader");
  EXPECT_EQ(scenes->CurrentScene(), "TestLoader");
}

class LoadingTipTest : public LoaderTest {
 protected:
  // The first launch flag is set before the scene is loaded, because the scene decides while
  // opening whether to show a tip.
  ControlUILoading* OpenLoadingScene(bool firstLaunch) {
    GameNewManager* data = GameNewManager::Instance();
    EXPECT_NE(data, nullptr);
    data->isFirstGame = firstLaunch;
    NewLoading::sceneName = "";
    engine::SceneManager::LoadScene("sceneLoading");
    Frames(2);
    return engine::FindObjectOfType<ControlUILoading>();
  }
  static bool Shown(engine::Label* l) { return l->gameObject()->activeInHierarchy(); }
};

TEST_F(LoadingTipTest, FirstLaunchShowsNoTipLaterOnesATipInTheCurrentLanguage) {
  ControlUILoading* c = OpenLoadingScene(true);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(Shown(c->tipLabel.get()));
  EXPECT_TRUE(c->bgImg->activeSelf());
  for (LanguageType language : {LanguageType::English, LanguageType::Vietnamese}) {
    SCOPED_TRACE(static_cast<int>(language));
    LanguageManager::Instance()->SetLanguage(language);
    std::set<std::string> tips;
    for (int i = 0; i < 10; ++i) tips.insert(Text(("tip_" + std::to_string(i)).c_str()));
    // Ten different texts are needed for a set of ten, so two tips with the same wording in a
    // language would fail.
    EXPECT_EQ(tips.size(), 10u);
    // Several launches are tried because the tip is drawn at random; each must come from the
    // current language's set.
    for (int launch = 0; launch < 5; ++launch) {
      c = OpenLoadingScene(false);
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(Shown(c->tipLabel.get()));
      EXPECT_TRUE(tips.count(c->tipLabel->text)) << c->tipLabel->text;
      int shown = 0;
      for (auto& bg : c->bgArray) shown += bg->activeSelf();
      EXPECT_EQ(shown, 1) << "one background of the set";
      EXPECT_TRUE(c->bgImg->activeSelf());
    }
  }
}

TEST_F(LoadingTipTest, AMissingTipKeyGivesAnEmptyTip) {
  ControlUILoading* c = OpenLoadingScene(false);
  // With a count of zero there is nothing to draw from, and the result must be empty text.
  c->tipCount = 0;
  EXPECT_EQ(c->GetRandomTip(), "");
}

}  // namespace
