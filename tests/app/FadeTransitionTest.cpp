// The full-screen fade: shown on demand, it hides itself at the end of its clip through
// its animation event and then calls back, once per showing, in real time.
#include <gtest/gtest.h>

#include "FadeTransition.hpp"
#include "battle/AnimEvent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIFactory.hpp"

using namespace engine;

namespace {

class FadeTransition : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    app::RegisterFadeTransition();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    GameObject* behind = GameObject::Create("panel");
    behind->transform()->SetParent(canvas->transform(), false);
    fade = Instantiate(Resources::Load("UI/FadeTransition"), canvas->transform());
    ASSERT_NE(fade, nullptr);
    ev = fade->GetComponent<AnimEvent>();
    ASSERT_NE(ev, nullptr);
  }
  GameObject* fade = nullptr;
  AnimEvent* ev = nullptr;
};

TEST_F(FadeTransition, CoversTheScreenThenHidesAndCallsBackOnce) {
  EXPECT_FALSE(fade->activeSelf()) << "hidden until asked";
  int called = 0;
  ev->ShowFade([&called] { ++called; });
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_EQ(fade->transform()->GetSiblingIndex(), 1) << "drawn over everything else";
  Frame(15);  // a quarter second in: dark
  EXPECT_GT(fade->GetComponent<Image>()->color.a, 0.5f);
  EXPECT_EQ(called, 0);
  Frame(20);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_EQ(called, 1);
  Frame(60);
  EXPECT_EQ(called, 1);

  // Again, with the game paused: the fade runs on real time.
  Time::timeScale = 0;
  ev->ShowFade([&called] { called += 10; });
  Frame(35);
  Time::timeScale = 1;
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_EQ(called, 11);
}

}  // namespace
