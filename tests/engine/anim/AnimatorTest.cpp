/*
 * Checks that an Animator plays keyed clips onto a small tree of objects: interpolation, looping,
 * speed, events, bound bools and the default clip. The fixture adds two clips to the root, a test
 * picks one with Play, and Run steps the application so that the Animator writes poses to the
 * transforms, which the test then reads back. Everything runs headless in steps of 0.01 s, so the
 * expected poses follow from the key times.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// The tree is hero, arm, hand, with the Animator on hero. Tracks find their target by a path from
// that object, such as arm/hand, and an empty path means hero itself.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    Time::Reset();
    root = GameObject::Create("hero");
    arm = GameObject::Create("arm");
    arm->transform()->SetParent(root->transform(), false);
    hand = GameObject::Create("hand");
    hand->transform()->SetParent(arm->transform(), false);
    anim = root->AddComponent<Animator>();
    // One degree per hundredth of a second, so the arm's angle shows the clip time directly: 25
    // degrees is 0.25 s.
    anim->AddClip("Swing", true).Rotation("arm", {{0, 0}, {1, 100}});
    anim->AddClip("Raise", false)
        .Position("arm/hand", {{0, {0, 0, 0}}, {0.5f, {1, 2, 0}}})
        .Scale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}});
  }
  void TearDown() override {
    Runtime::Get().Clear();
    Time::Reset();
  }
  void Run(float seconds) {
    // Rounding rather than truncating keeps the frame count right when the float product falls
    // just below a whole number.
    int n = static_cast<int>(std::lround(seconds * 100));
    for (int i = 0; i < n; ++i) app.Frame(0.01);
  }
  static AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
  }
  Application app{Headless()};
  GameObject *root, *arm, *hand;
  Animator* anim;
};

TEST_F(AnimatorTest, OnceClipEndsOnItsLastKey) {
  ASSERT_TRUE(anim->Play("Raise"));
  EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 0.5f);
  Run(0.25f);
  EXPECT_NEAR(hand->transform()->localPosition().x, 0.5f, 1e-3);
  EXPECT_TRUE(anim->IsPlaying());
  Run(0.5f);
  EXPECT_EQ(hand->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(root->transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
}

// After 1.25 s of a 1 s loop, time() has wrapped to 0.25 while normalizedTime() goes on counting
// passes, 1.25. At speed 2 the next 0.25 s adds 0.5, which gives 0.75 and 75 degrees.
TEST_F(AnimatorTest, LoopWrapsAndSpeedScalesTime) {
  anim->Play("Swing");
  Run(1.25f);
  EXPECT_NEAR(arm->transform()->localRotation(), 25, 0.5f);
  EXPECT_NEAR(anim->time(), 0.25f, 1e-3);
  EXPECT_NEAR(anim->normalizedTime(), 1.25f, 1e-3);
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  anim->speed = 2;
  Run(0.25f);
  EXPECT_NEAR(arm->transform()->localRotation(), 75, 0.5f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesPosesAlone) {
  anim->Play("Swing");
  Run(0.3f);
  anim->set_enabled(false);
  arm->transform()->SetLocalRotation(-40);  // code poses the bone
  Run(0.5f);
  EXPECT_EQ(arm->transform()->localRotation(), -40);
  anim->Play("Raise", 0);  // switching clips while off writes nothing either
  EXPECT_EQ(hand->transform()->localPosition(), Vector3{});
  EXPECT_EQ(root->transform()->localScale(), Vector3::one());
  anim->set_enabled(true);
  // Raise starts from 0 once the Animator is on again: 0.1 s of 0.5 s is a fifth of the way, so x
  // is 0.2.
  Run(0.1f);
  EXPECT_NEAR(hand->transform()->localPosition().x, 0.2f, 1e-3);
}

// Play without a time leaves a clip that is already running where it is; a given time makes it
// jump. An unknown name returns false and the current clip goes on.
TEST_F(AnimatorTest, PlayKeepsARunningClipUnlessAskedToJump) {
  anim->Play("Swing");
  Run(0.5f);
  anim->Play("Swing");
  EXPECT_NEAR(anim->time(), 0.5f, 1e-3);
  anim->Play("Swing", 0.1f);
  EXPECT_NEAR(anim->time(), 0.1f, 1e-4);
  EXPECT_NEAR(arm->transform()->localRotation(), 10, 1e-3);  // written at once
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  EXPECT_FLOAT_EQ(anim->GetClipLength("Raise"), 0.5f);
  EXPECT_EQ(anim->GetClipLength("Missing"), 0);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndSwitchesUseTheHook) {
  int fired = 0;
  std::vector<bool> shown;
  // Visible tracks report through this static hook, whereas Active tracks switch the object
  // itself.
  AnimationClip::visibilityHook = [&](GameObject& g, bool on) {
    if (&g == hand) shown.push_back(on);
  };
  anim->AddClip("Blink", true)
      .Visible("arm/hand", {{0, true}, {0.5f, false}})
      .Active("arm", {{0, true}})
      .AddEvent(0.5f, [&](Animator&) { ++fired; })
      .set_length(1);
  anim->Play("Blink");
  Run(2.6f);
  // The hook is shared by all clips and captures locals of this test, so it is cleared before they
  // go out of scope.
  AnimationClip::visibilityHook = nullptr;
  // The event at 0.5 s is passed at 0.5, 1.5 and 2.5 s, hence three.
  EXPECT_EQ(fired, 3);
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.front());
  EXPECT_FALSE(shown.back());  // at 2.6 s, past the 0.5 s key
  EXPECT_TRUE(arm->activeSelf());
}

TEST_F(AnimatorTest, BoundBoolSwitchesClipsAndDefaultClipRestartsOnEnable) {
  anim->BindBool("isOn", "Swing", "Raise");
  anim->SetBool("isOn", true);
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  anim->SetBool("isOn", false);
  EXPECT_TRUE(anim->IsPlaying("Raise"));
  EXPECT_FALSE(anim->GetBool("missing"));

  anim->defaultClip = "Swing";
  Run(0.4f);
  anim->set_enabled(false);
  // Enabling starts the default clip from 0, even though Raise was the clip in use before.
  anim->set_enabled(true);
  EXPECT_TRUE(anim->IsPlaying("Swing"));
  EXPECT_EQ(anim->time(), 0);
}

TEST_F(AnimatorTest, DestroyedTargetIsSkipped) {
  anim->Play("Raise");
  DestroyImmediate(hand);
  Run(0.6f);  // no crash; the scale track still plays
  EXPECT_EQ(root->transform()->localScale(), (Vector3{2, 2, 1}));
}

}  // namespace
