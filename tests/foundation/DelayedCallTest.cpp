/*
 * Checks delayed calls and the number-counting routine, both of which run as coroutines owned by
 * an actor. Time passes only as the tests run frames, about sixty to a second, so delays are
 * measured in frames with one to spare. Some delays follow the game's time scale and stop in a
 * pause, while others run on real time. Cancelling through the owner is covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/E_Component.hpp"
#include "foundation/Extensions.hpp"
#include "foundation/UtilityGame.hpp"
#include "foundation/XMathf.hpp"

namespace {

class Actor : public E_Component {};

class DelayedCallTest : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    actor = engine::GameObject::Create("actor")->AddComponent<Actor>();
  }
  // Frames until `done` holds, at most `limit`; the count run, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested after each frame, so even one that already holds costs a frame and
    // returns 1.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  Actor* actor = nullptr;
  int called = 0;
};

TEST_F(DelayedCallTest, GameTimeDelayWaitsOutAPause) {
  engine::Time::timeScale = 0;
  actor->delayFunction(1, [this] { ++called; });
  // Two seconds' worth of frames at time scale 0 must not use up any of the delay.
  Frames(120);
  EXPECT_EQ(called, 0);
  engine::Time::timeScale = 1;
  int frames = FramesUntil([this] { return called > 0; });
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  // Running on shows that the callback fires once and does not repeat.
  Frames(120);
  EXPECT_EQ(called, 1);
}

TEST_F(DelayedCallTest, RealTimeDelayRunsWhilePaused) {
  engine::Time::timeScale = 0;
  Extensions::StartDelayMethod(actor, 1, [this] { ++called; });
  int frames = FramesUntil([this] { return called > 0; });
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  Frames(60);
  EXPECT_EQ(called, 1);
}

TEST_F(DelayedCallTest, RealTimeDelayWithoutCallbackJustWaits) {
  Extensions::StartDelayMethod(actor, 0.5f);
  EXPECT_EQ(actor->RunningCoroutines(), 1u);
  Frames(40);
  EXPECT_EQ(actor->RunningCoroutines(), 0u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DelayedCallTest, DelayIsUsableAsARoutineOfItsOwn) {
  // The pointer is passed as a parameter because a coroutine keeps its parameters in its own
  // frame, whereas captures would die with the temporary lambda.
  actor->StartCoroutine([](int* out) -> engine::Routine {
    co_await Extensions::Delay(0.25f, [out] { *out = 1; });
    *out = 2;
  }(&called));
  Frames(10);
  EXPECT_EQ(called, 0);
  // A quarter of a second is about 15 frames, so nothing has happened after 10 and all is done
  // after 20. The 2 shows that the routine went on after the delay.
  Frames(10);
  EXPECT_EQ(called, 2);
}

TEST_F(DelayedCallTest, SwitchingTheOwnerOffCancelsForGood) {
  // A way of cancelling through the owner, paired with the step that undoes it.
  struct Way {
    const char* name;
    std::function<void(Actor*)> cancel;
    std::function<void(Actor*)> restore;
  };
  const std::vector<Way> ways = {
      {"disable", [](Actor* a) { a->set_enabled(false); }, [](Actor* a) { a->set_enabled(true); }},
      {"deactivate", [](Actor* a) { a->gameObject()->SetActive(false); },
       [](Actor* a) { a->gameObject()->SetActive(true); }},
      {"stop", [](Actor* a) { a->StopAllCoroutines(); }, [](Actor*) {}},
  };
  for (const auto& way : ways) {
    int gameCalls = 0, realCalls = 0;
    actor->delayFunction(0.2f, [&] { ++gameCalls; });
    Extensions::StartDelayMethod(actor, 0.2f, [&] { ++realCalls; });
    // Two frames let both delays get under way while most of their roughly 12 frames remain.
    Frames(2);
    way.cancel(actor);
    Frames(30);
    // Restoring the owner and waiting again shows that the calls were dropped, not merely put on
    // hold.
    way.restore(actor);
    Frames(30);
    EXPECT_EQ(gameCalls, 0) << way.name;
    EXPECT_EQ(realCalls, 0) << way.name;
  }
}

TEST_F(DelayedCallTest, DestroyingTheOwnerCancels) {
  actor->delayFunction(0.1f, [this] { ++called; });
  Extensions::StartDelayMethod(actor, 0.1f, [this] { ++called; });
  engine::Destroy(actor->gameObject());
  Frames(30);
  EXPECT_EQ(called, 0);
}

TEST_F(DelayedCallTest, WaitForRealSecondsIgnoresThePause) {
  engine::Time::timeScale = 0;
  actor->StartCoroutine([](int* out) -> engine::Routine {
    co_await XMathf::WaitForRealSeconds(0.5f);
    *out = 1;
  }(&called));
  int frames = FramesUntil([this] { return called > 0; });
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
}

class CountingTest : public DelayedCallTest {
 protected:
  NumberLabel Label() {
    NumberLabel l;
    // The callbacks record into the fixture, so the label must not be used after the test has
    // ended.
    l.setText = [this](const std::string& t) { texts.push_back(t); };
    l.tweenScale = [this](float s, float d) { scales.emplace_back(s, d); };
    return l;
  }
  // Turns a shown text back into its number, such as "5,000" into 5000, so texts can be compared
  // by value.
  int64_t Shown(size_t i) const { return UtilityGame::formatMoneyBack(texts.at(i)); }
  std::vector<std::string> texts;
  std::vector<std::pair<float, float>> scales;
};

TEST_F(CountingTest, CountsUpAndArrivesAtHalfTheTweenTime) {
  auto id = actor->StartCoroutine(UtilityGame::IEChangeNumber(Label(), 0, 5000, 2, 1.2f, 0));
  ASSERT_NE(id, 0u);
  // No frame has run yet, so without a delay the scale tween must start inside StartCoroutine
  // itself.
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_FLOAT_EQ(scales[0].first, 1.2f);
  EXPECT_FLOAT_EQ(scales[0].second, 2.0f);
  int frames = FramesUntil([this] { return !texts.empty() && texts.back() == "5,000"; });
  // The tween lasts 2 seconds, but the count must arrive after 1, which is about 60 frames.
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 61);
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_GE(Shown(i), Shown(i - 1));
  EXPECT_GT(texts.size(), 30u);
  size_t shown = texts.size();
  Frames(10);
  EXPECT_EQ(texts.size(), shown);  // stopped counting once there
  EXPECT_EQ(actor->RunningCoroutines(), 0u);
}

TEST_F(CountingTest, ShortTweenStillEndsOnTheTarget) {
  actor->StartCoroutine(UtilityGame::IEChangeNumber(Label(), 100, 900, 0.5f, 1, 0));
  // One second is ample for a tween of half a second; what counts is that the last text is the
  // exact target.
  Frames(60);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "900");
  EXPECT_EQ(actor->RunningCoroutines(), 0u);
}

TEST_F(CountingTest, WaitsTheDelayAndShowsZeroForNonPositiveValues) {
  actor->StartCoroutine(UtilityGame::IEChangeNumber(Label(), -50, 0, 1, 1, 0.5f));
  // The delay of half a second is about 30 frames, so after 25 neither a text nor a scale may have
  // appeared.
  Frames(25);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(scales.empty());
  Frames(60);
  ASSERT_FALSE(texts.empty());
  // Counting from -50 to 0 passes through negative values, and each of them must be shown as "0".
  for (const auto& t : texts) EXPECT_EQ(t, "0");
}

}  // namespace
