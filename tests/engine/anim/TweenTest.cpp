/*
 * Checks the easing curves and the whole life of a tween: start, delay, loops, playing backwards,
 * completion and kill. Tweens are made through static Tween functions and advance only when the
 * application runs frames with the TweenSystem added as a subsystem. The tests build a tween, step
 * time with Run and compare the value reached with one worked out from the ease. The set of active
 * tweens is shared, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/IAlpha.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// One point on a curve: at progress t the ease should return expected.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends must be 0 and 1 for every ease, since a tween that finishes has to land on its target.
TEST_P(EaseTest, CurveHasExactEndsAndTheExpectedShape) {
  const EaseCase& c = GetParam();
  EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0), 0);
  EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1), 1);
  EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InSine, 0.5f, 0.29289f}, EaseCase{Ease::OutSine, 0.5f, 0.70711f},
        EaseCase{Ease::InOutSine, 0.25f, 0.14645f}, EaseCase{Ease::InCirc, 0.5f, 0.13397f},
        EaseCase{Ease::OutCirc, 0.5f, 0.86603f}, EaseCase{Ease::InOutCirc, 0.25f, 0.06699f},
        EaseCase{Ease::InBack, 0.5f, -0.08770f}, EaseCase{Ease::OutBack, 0.5f, 1.08770f},
        EaseCase{Ease::InOutBack, 0.25f, -0.09968f}));

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    Time::Reset();
    Tween::KillAll();
    app.AddSubsystem(&tweens);
  }
  void TearDown() override {
    // Callbacks here capture locals of the test body, so no tween may live on into the next test.
    Tween::KillAll();
    Runtime::Get().Clear();
    Time::Reset();
  }
  // Frames of 1/100 s so times land on whole frames.
  void Run(float seconds) {
    int n = static_cast<int>(std::lround(seconds * 100));
    for (int i = 0; i < n; ++i) app.Frame(0.01);
  }
  static AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
  }
  Application app{Headless()};
  TweenSystem tweens;
};

// Game time passes 0.2 s, stands still for 0.5 s, then passes 0.3 s, so that tween ends at 0.5.
// The one set with SetUpdate(true) ignores timeScale: 0.2 + 0.5 = 0.7, then it finishes at 1.
TEST_F(TweenTest, GameTimeTweenFreezesWhilePausedAndRealTimeOneRuns) {
  float game = -1, real = -1;
  Tween::Value(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear);
  Tween::Value(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Run(0.2f);
  EXPECT_NEAR(game, 0.2f, 1e-3);
  Time::timeScale = 0;
  Run(0.5f);
  EXPECT_NEAR(game, 0.2f, 1e-3);
  EXPECT_NEAR(real, 0.7f, 1e-3);
  Time::timeScale = 1;
  Run(0.3f);
  EXPECT_NEAR(game, 0.5f, 1e-3);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, MoveFollowsTheEaseLandsOnTargetAndCompletesOnce) {
  GameObject* go = GameObject::Create("mover");
  go->transform()->SetPosition({1, 1});
  int completed = 0;
  Tween t = Tween::Move(go->transform(), {5, -3, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] {
    ++completed;
  });
  Run(0.25f);
  // Out-quad is three quarters of the way at half time.
  EXPECT_NEAR(go->transform()->position().x, 1 + 4 * 0.75f, 1e-3);
  EXPECT_NEAR(go->transform()->position().y, 1 - 4 * 0.75f, 1e-3);
  Run(0.5f);
  EXPECT_EQ(go->transform()->position(), (Vector3{5, -3, 0}));
  EXPECT_EQ(completed, 1);
  // A tween is dropped on completion by default, so the handle held here turns inactive.
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Auto-kill is off because a finished tween has to stay alive to be played backwards. Reaching the
// start fires OnRewind and not OnComplete, so completed stays at 1.
TEST_F(TweenTest, PlayBackwardsEndsExactlyOnTheStartValue) {
  GameObject* go = GameObject::Create("panel");
  go->transform()->SetLocalScale({0.2f, 0.2f, 1});
  int rewound = 0, completed = 0;
  Tween t = Tween::Scale(go->transform(), 1.f, 0.4f)
                .SetEase(Ease::OutBack)
                .SetAutoKill(false)
                .OnComplete([&] { ++completed; })
                .OnRewind([&] { ++rewound; });
  Run(0.5f);
  ASSERT_EQ(go->transform()->localScale().x, 1);
  t.PlayBackwards();
  Run(0.2f);
  EXPECT_GT(go->transform()->localScale().x, 0.2f);
  Run(0.3f);
  EXPECT_EQ(go->transform()->localScale(), (Vector3{0.2f, 0.2f, 1}));
  EXPECT_EQ(rewound, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(t.IsActive());

  // Forwards again from the start, and a backwards play from halfway.
  t.PlayForward();
  // Only 0.2 s of the 0.4 s were played, so the way back takes 0.2 s and the 0.3 s run below is
  // enough to rewind fully.
  Run(0.2f);
  t.PlayBackwards();
  Run(0.3f);
  EXPECT_EQ(go->transform()->localScale().x, 0.2f);
  EXPECT_EQ(rewound, 2);
}

TEST_F(TweenTest, RestartJumpsBackToTheStartAndPlaysAgain) {
  float v = 0;
  int completed = 0;
  Tween t = Tween::Value(10, 20, 0.3f, [&](float x) { v = x; })
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete([&] { ++completed; });
  Run(0.4f);
  ASSERT_EQ(v, 20);
  t.Restart();
  // Restart writes the start value itself, before any frame runs.
  EXPECT_EQ(v, 10);
  Run(0.1f);
  // A third of the 0.3 s has passed, so a third of the way from 10 to 20. OnComplete fires again
  // at the end of this second run.
  EXPECT_NEAR(v, 13.333f, 1e-2);
  Run(0.3f);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(completed, 2);
}

// The state expected after running for at seconds with 1 s passes; complete tells whether
// OnComplete should have fired by then. A loop count of -1 never ends.
struct LoopCase {
  int loops;
  LoopType type;
  float at;
  float expected;
  bool complete;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRepeatOrMirror) {
  const LoopCase& c = GetParam();
  float v = -1;
  int completed = 0;
  Tween::Value(0, 1, 1, [&](float x) { v = x; })
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnComplete([&] { ++completed; });
  Run(c.at);
  EXPECT_NEAR(v, c.expected, 1e-3);
  EXPECT_EQ(completed, c.complete ? 1 : 0);
}

// With Yoyo every second pass runs backwards: at 1.25 s the value is 1 - 0.25 = 0.75, at 2.25 s it
// is 0.25 again. The pass count therefore decides the resting value, 0 after two passes and 1
// after three.
INSTANTIATE_TEST_SUITE_P(Cases, TweenLoopTest,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 1.25f, 0.25f, false},
                                           LoopCase{3, LoopType::Yoyo, 1.25f, 0.75f, false},
                                           LoopCase{3, LoopType::Yoyo, 2.25f, 0.25f, false},
                                           LoopCase{2, LoopType::Yoyo, 3.f, 0.f, true},
                                           LoopCase{3, LoopType::Yoyo, 3.5f, 1.f, true},
                                           LoopCase{-1, LoopType::Restart, 7.5f, 0.5f, false}));

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  GameObject* go = GameObject::Create("late");
  Tween::LocalMove(go->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.3f);
  EXPECT_EQ(go->transform()->localPosition().x, 0);
  go->transform()->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
  Run(0.2f);
  EXPECT_NEAR(go->transform()->localPosition().x, 4, 1e-4);
  Run(0.5f);
  // Halfway from 4 to 10 is 7. Had the start been read when the tween was made, it would be 5.
  EXPECT_NEAR(go->transform()->localPosition().x, 7, 1e-3);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsWithoutCallbacks) {
  GameObject* go = GameObject::Create("doomed");
  int completed = 0, updates = 0;
  Tween t = Tween::Rotate(go->transform(), 720, 1).OnComplete([&] { ++completed; }).OnUpdate([&] {
    ++updates;
  });
  Run(0.3f);
  // The count is taken before the object goes; any update after that, even one in the frame of the
  // destruction, would show as a difference.
  int before = updates;
  Destroy(go);
  Run(1.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllStopsEverythingAndKillCanComplete) {
  float a = 0, b = 0;
  int completed = 0;
  Tween::Value(0, 1, 1, [&](float x) { a = x; });
  Tween tb = Tween::Value(0, 1, 1, [&](float x) { b = x; }).OnComplete([&] { ++completed; });
  Run(0.2f);
  // Kill(true) jumps to the end value and fires OnComplete. It leaves one tween running, which is
  // why KillAll reports 1.
  tb.Kill(true);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::KillAll(), 1);
  float frozen = a;
  Run(0.5f);
  EXPECT_EQ(a, frozen);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweens) {
  GameObject* x = GameObject::Create("x");
  GameObject* y = GameObject::Create("y");
  Tween::LocalMove(x->transform(), {1, 0, 0}, 1);
  Tween::Scale(x->transform(), 2.f, 1);
  Tween::LocalMove(y->transform(), {1, 0, 0}, 1);
  // Kill takes the game object although the tweens were made on its transform, and returns how
  // many it stopped.
  EXPECT_EQ(Tween::Kill(x), 2);
  Run(1.1f);
  EXPECT_EQ(x->transform()->localPosition().x, 0);
  EXPECT_EQ(y->transform()->localPosition().x, 1);
}

// From swaps the ends: the given 0 becomes the start and the present scale of 1 the goal. The
// start is written at once so that the popup is not seen at full size for a frame.
TEST_F(TweenTest, FromStartsAtTheGivenValueAndReturnsToTheCurrentOne) {
  GameObject* go = GameObject::Create("popup");
  Tween::Scale(go->transform(), 0.f, 0.2f).From();
  EXPECT_EQ(go->transform()->localScale().x, 0);  // at once, before any frame
  Run(0.3f);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

// The smallest possible fade target. It begins at 1, so a linear fade to 0 stands at 0.5 halfway.
struct Alpha final : IAlpha {
  float a = 1;
  float GetAlpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
};

TEST_F(TweenTest, FadeDrivesAnAlphaTarget) {
  Alpha alpha;
  Tween::Fade(&alpha, 0, 0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_NEAR(alpha.a, 0.5f, 1e-3);
  Run(0.3f);
  EXPECT_EQ(alpha.a, 0);
}

// Colour channels are interpolated separately, alpha included. SetRelative treats the target as an
// offset from the start, so y ends at 3 + 0.4 and x stays at 2.
TEST_F(TweenTest, ColourValueTweenAndRelativeMove) {
  Color c;
  Tween::Value(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 1, [&](Color v) {
    c = v;
  }).SetEase(Ease::Linear);
  GameObject* go = GameObject::Create("step");
  go->transform()->SetPosition({2, 3});
  Tween::Move(go->transform(), {0, 0.4f, 0}, 0.5f).SetRelative();
  Run(0.5f);
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.b, 0.5f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(go->transform()->position().y, 3.4f, 1e-5);
  EXPECT_NEAR(go->transform()->position().x, 2, 1e-5);
}

// Finished tweens are reused for new ones: a new tween keeps nothing of an old one (ease,
// loops, delay, callbacks, link), and one whose handle is still held is never reused.
TEST_F(TweenTest, ANewTweenKeepsNothingOfAFinishedOne) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  int oldDone = 0;
  // Sets as many options as possible so that anything left over would show later. It lasts 0.1 s
  // of delay plus two passes of 0.2 s, so it is over within the 0.6 s run.
  Tween::Move(a->transform(), {4, 0, 0}, 0.2f)
      .SetEase(Ease::OutBack)
      .SetLoops(2, LoopType::Yoyo)
      .SetDelay(0.1f)
      .SetRelative()
      .OnComplete([&] { ++oldDone; });
  // Keeping this handle must protect the finished tween from reuse; its state and duration are
  // read again after the new tweens have run.
  Tween held = Tween::Rotate(a->transform(), 90, 0.1f);
  Run(0.6f);
  ASSERT_EQ(oldDone, 1);
  ASSERT_TRUE(held.IsComplete());
  // The second round starts after the first round's own tween has finished, so that one may be
  // reused as well.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    b->transform()->SetPosition({0, 0, 0});
    int done = 0;
    Tween t = Tween::Move(b->transform(), {2, 0, 0}, 0.2f).OnComplete([&] { ++done; });
    Run(0.1f);  // halfway, default ease
    // Out-quad gives 0.75 at half time, so x is 1.5. A leftover delay, loop, relative mode or
    // OutBack ease would give another value.
    EXPECT_NEAR(b->transform()->position().x, 2 * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-4);
    Run(0.2f);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(oldDone, 1);
    EXPECT_NEAR(a->transform()->position().x, 0, 1e-4);  // the old one ended where it began
  }
  EXPECT_TRUE(held.IsComplete());
  EXPECT_FLOAT_EQ(held.Duration(), 0.1f);
  EXPECT_FLOAT_EQ(a->transform()->rotation(), 90);
  Destroy(b);
  Run(0.01f);
  // If a reused tween were still linked to b, it would be stopped together with it and y would
  // never reach 1.
  Tween::Move(a->transform(), {1, 1, 0}, 0.1f);  // on a live object, not the destroyed one
  Run(0.2f);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 1);
}

// The callback changes the set of tweens while the system is working through it. The first
// replacement is killed at once, the second survives and needs 0.1 s more, so 0.35 s is enough for
// v to reach 5.
TEST_F(TweenTest, CallbackMayStartAndKillTweens) {
  float v = 0;
  Tween second;
  Tween first = Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    second = Tween::Value(0, 5, 0.1f, [&](float x) { v = x; });
    Tween::KillAll();  // kills the new one too, from inside a callback
    second = Tween::Value(0, 5, 0.1f, [&](float x) { v = x; });
  });
  Run(0.35f);
  EXPECT_EQ(v, 5);
}

}  // namespace
