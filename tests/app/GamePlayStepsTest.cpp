// The game scene is built a step a frame behind the loading screen: the old scene runs on
// meanwhile, and what takes over is the scene a load at once builds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "GamePlayScene.hpp"
#include "GameSceneTest.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"

using namespace engine;

namespace {

class GamePlaySteps : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SceneManager::Register("waiting", [] { GameObject::Create("waiting-screen"); });
  }
  // Every object of the active scene by its path of names.
  static std::map<std::string, int> SceneObjects() {
    std::map<std::string, int> out;
    std::function<void(GameObject*, const std::string&)> walk = [&](GameObject* go,
                                                                    const std::string& at) {
      std::string path = at + "/" + go->name();
      ++out[path];
      for (Transform* c : go->transform()->children()) walk(c->gameObject(), path);
    };
    for (GameObject* root : Runtime::Get().RootObjects())
      if (root->scene() == Runtime::Get().activeScene()) walk(root, "");
    return out;
  }
};

TEST_F(GamePlaySteps, BuiltAStepAFrameItIsTheSceneALoadAtOnceBuilds) {
  ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
  Frame();
  std::map<std::string, int> atOnce = SceneObjects();
  ASSERT_GT(atOnce.size(), 100u);

  ASSERT_TRUE(SceneManager::LoadScene("waiting"));
  Frame();
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  int frames = 0;
  for (; frames < 1000 && op->progress < 0.9f - 1e-4f; ++frames) {
    Frame();
    ASSERT_NE(GameObject::Find("waiting-screen"), nullptr) << "the screen shown goes on";
  }
  // Each slow picture is read in a frame of its own, then the scene in a few more.
  EXPECT_GT(frames, static_cast<int>(app::GamePlayPicturesReadAhead().size()));
  EXPECT_EQ(GameObject::Find("Sky"), nullptr) << "nothing of it runs before it takes over";
  op->allowSceneActivation = true;
  Frame();
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(GameObject::Find("waiting-screen"), nullptr);
  EXPECT_EQ(SceneObjects(), atOnce);
}

}  // namespace
