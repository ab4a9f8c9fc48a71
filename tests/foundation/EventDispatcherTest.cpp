/*
 * Checks an event bus that maps an event identifier to an ordered list of callbacks and hands each
 * of them a sender and a std::any payload. The tests register callbacks that append their names to
 * a shared list, post an event, then compare that list with the expected order. They cover failing
 * callbacks, duplicate keys, changes made to the bus from inside a post, owners that are
 * destroyed, and the bus being tied to one scene. Destruction and scene loads need a stepped frame
 * before their effect is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/EventDispatcher.hpp"
#include "foundation/EventDispatcherExtension.hpp"

namespace {

class Listener : public engine::Component {};

class EventDispatcherTest : public FoundationFixture {
 protected:
  // Asks for the instance on every call instead of keeping a pointer, so after a scene load it
  // yields the new scene's bus. Asking also creates the bus when there is none.
  EventDispatcher& bus() { return *EventDispatcher::Instance(); }
  // A callback that records its name on each call.
  EventCallback Record(std::string name) {
    // The name is captured by value because the parameter dies when Record returns. The fixture is
    // captured by pointer and must outlive the callback.
    return [this, name](engine::Component*, const std::any&) { calls.push_back(name); };
  }
  // Shared by the callbacks of one test, so its order is the order in which they ran.
  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, PostWithoutListenersDoesNothing) {
  bus().PostEvent(EventID::GoldChanged, nullptr, 5);
  EXPECT_EQ(bus().ListenerCount(), 0u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(EventDispatcherTest, CallsInRegistrationOrderWithSenderAndPayload) {
  auto* sender = engine::GameObject::Create("sender")->AddComponent<Listener>();
  engine::Component* seenSender = nullptr;
  int seenGold = 0;
  bus().RegisterListener(EventID::GoldChanged, Record("a"));
  // The locals are captured by reference, which holds because the post happens while they are in
  // scope. any_cast needs the exact stored type: 250 is posted as an int, and a long would make it
  // throw.
  bus().RegisterListener(EventID::GoldChanged, [&](engine::Component* s, const std::any& p) {
    seenSender = s;
    seenGold = std::any_cast<int>(p);
    calls.push_back("b");
  });
  bus().RegisterListener(EventID::GemChanged, Record("other"));
  bus().RegisterListener(EventID::GoldChanged, Record("c"));
  bus().PostEvent(EventID::GoldChanged, sender, 250);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(seenSender, sender);
  EXPECT_EQ(seenGold, 250);
  // Without an argument ListenerCount counts identifiers that have listeners, not callbacks: four
  // were registered, under GoldChanged and GemChanged, giving 2.
  EXPECT_EQ(bus().ListenerCount(), 2u);
}

TEST_F(EventDispatcherTest, ThrowingCallbackIsLoggedAndRemovedWhileOthersRun) {
  bus().RegisterListener(EventID::ChangeHP, Record("a"));
  bus().RegisterListener(EventID::ChangeHP, [this](engine::Component*, const std::any&) {
    calls.push_back("bad");
    throw std::runtime_error("boom");
  });
  bus().RegisterListener(EventID::ChangeHP, [this](engine::Component*, const std::any&) {
    calls.push_back("odd");
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // from PostEvent.
    throw 42;
  });
  bus().RegisterListener(EventID::ChangeHP, Record("c"));
  // The first post calls a, bad, odd, c and drops the two that threw; the second calls only a and
  // c.
  EXPECT_NO_THROW(bus().PostEvent(EventID::ChangeHP, nullptr, {}));
  EXPECT_NO_THROW(bus().PostEvent(EventID::ChangeHP, nullptr, {}));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "bad", "odd", "c", "a", "c"}));
  EXPECT_EQ(bus().ListenerCount(EventID::ChangeHP), 2u);
  // One line per failure, both from the first post. The first belongs to "bad", which runs before
  // "odd", and carries the event name and the exception's text.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Error : "), std::string::npos);
  EXPECT_NE(errors[0].find("ChangeHP"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(EventDispatcherTest, LastListenerFailingRemovesTheIdentifier) {
  bus().RegisterListener(EventID::KillEnemy,
                         [](engine::Component*, const std::any&) { throw std::logic_error("x"); });
  bus().PostEvent(EventID::KillEnemy, nullptr, {});
  // The count is of identifiers, so 0 shows that the entry for KillEnemy went along with its last
  // callback.
  EXPECT_EQ(bus().ListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
  auto* owner = engine::GameObject::Create("hud")->AddComponent<Listener>();
  // Both calls give the same owner and leave out the handler number, so their keys are equal. The
  // second neither replaces the first nor is refused.
  bus().RegisterListener(EventID::UpdateRound, owner, Record("first"));
  bus().RegisterListener(EventID::UpdateRound, owner, Record("second"));
  bus().PostEvent(EventID::UpdateRound, nullptr, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  // The first occurrence goes.
  calls.clear();
  EXPECT_TRUE(bus().RemoveListener(EventID::UpdateRound, owner));
  bus().PostEvent(EventID::UpdateRound, nullptr, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // Still 1 because "second" keeps the identifier in use; the next removal takes it to 0, and one
  // more finds nothing and returns false.
  EXPECT_EQ(bus().ListenerCount(), 1u);

  EXPECT_TRUE(bus().RemoveListener(EventID::UpdateRound, owner));
  EXPECT_EQ(bus().ListenerCount(), 0u);
  EXPECT_FALSE(bus().RemoveListener(EventID::UpdateRound, owner));
}

TEST_F(EventDispatcherTest, KeysTellHandlersAndOwnersApart) {
  auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
  auto* b = engine::GameObject::Create("b")->AddComponent<Listener>();
  // The last argument is a handler number that separates several callbacks of one owner under the
  // same identifier.
  bus().RegisterListener(EventID::GemChanged, a, Record("a0"), 0);
  bus().RegisterListener(EventID::GemChanged, a, Record("a1"), 1);
  bus().RegisterListener(EventID::GemChanged, b, Record("b0"), 0);
  // There is no owner to name here, so the returned key is what removes this callback later. Each
  // such registration gets a key of its own.
  ListenerKey anon = bus().RegisterListener(EventID::GemChanged, Record("anon"));
  ListenerKey anon2 = bus().RegisterListener(EventID::GemChanged, Record("anon2"));
  EXPECT_FALSE(anon == anon2);

  EXPECT_TRUE(bus().RemoveListener(EventID::GemChanged, a, 1));
  EXPECT_TRUE(bus().RemoveListener(EventID::GemChanged, anon));
  EXPECT_FALSE(bus().RemoveListener(EventID::GoldChanged, b, 0));  // other identifier
  bus().PostEvent(EventID::GemChanged, nullptr, {});
  // Of five callbacks a1 and anon were removed; the other three keep their registration order.
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "anon2"}));
}

TEST_F(EventDispatcherTest, ListenersAddedDuringAPostWaitForTheNext) {
  bus().RegisterListener(EventID::UpdateArrowNumber, [this](engine::Component*, const std::any&) {
    calls.push_back("adder");
    // Registers under the identifier being posted, so the list grows while the bus is going
    // through it. Each run adds one more "late".
    bus().RegisterListener(EventID::UpdateArrowNumber, Record("late"));
  });
  bus().PostEvent(EventID::UpdateArrowNumber, nullptr, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  calls.clear();
  bus().PostEvent(EventID::UpdateArrowNumber, nullptr, {});
  // The one added now runs; the one this post adds waits again.
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringAPostIsNotCalled) {
  ListenerKey victim;
  // Captured by reference because victim is only filled in after this callback is registered. A
  // copy would hold the default key and remove nothing that was registered.
  bus().RegisterListener(EventID::HeroDie, [&](engine::Component*, const std::any&) {
    calls.push_back("remover");
    bus().RemoveListener(EventID::HeroDie, victim);
  });
  bus().RegisterListener(EventID::HeroDie, Record("b"));
  victim = bus().RegisterListener(EventID::HeroDie, Record("victim"));
  bus().PostEvent(EventID::HeroDie, nullptr, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "b"}));
}

TEST_F(EventDispatcherTest, ClearingDuringAPostIsSafe) {
  bus().RegisterListener(EventID::BackToMain, [&](engine::Component*, const std::any&) {
    calls.push_back("clear");
    // This also removes the callback that is running at that moment, not just the ones after it.
    bus().ClearAllListener();
  });
  bus().RegisterListener(EventID::BackToMain, Record("after"));
  bus().PostEvent(EventID::BackToMain, nullptr, {});
  EXPECT_EQ(bus().ListenerCount(), 0u);
  // Drops the record of the first post unchecked, so the test leaves open whether "after" still
  // ran in it. Only the second post must call nothing.
  calls.clear();
  bus().PostEvent(EventID::BackToMain, nullptr, {});
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, DestroyedOwnersAreNeverCalledAndAreDropped) {
  auto* gone = engine::GameObject::Create("gone")->AddComponent<Listener>();
  auto* kept = engine::GameObject::Create("kept")->AddComponent<Listener>();
  bus().RegisterListener(EventID::PersonDie, gone, Record("gone"));
  bus().RegisterListener(EventID::PersonDie, kept, Record("kept"));
  bus().RegisterListener(EventID::InitEnemyHP, gone, Record("gone2"));
  // An empty callback has no owner that could die, yet the sweep drops it as well: InitEnemyHP
  // ends with no listeners.
  bus().RegisterListener(EventID::InitEnemyHP, EventCallback{});
  bus().RegisterListener(EventID::UpdateMission, Record("free"));
  engine::Destroy(gone->gameObject());
  // The owner is destroyed once this frame has run, so the pointer must not be used from here on.
  Frames(1);

  bus().RemoveRedundancies();
  EXPECT_EQ(bus().ListenerCount(EventID::PersonDie), 1u);
  EXPECT_EQ(bus().ListenerCount(EventID::InitEnemyHP), 0u);
  // Two identifiers remain: PersonDie through "kept", and UpdateMission through "free", which has
  // no owner and so survives the sweep.
  EXPECT_EQ(bus().ListenerCount(), 2u);

  // Even without a sweep, a post skips an owner that has gone.
  auto* later = engine::GameObject::Create("later")->AddComponent<Listener>();
  bus().RegisterListener(EventID::PersonDie, later, Record("later"));
  engine::Destroy(later->gameObject());
  Frames(1);
  bus().PostEvent(EventID::PersonDie, nullptr, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
  // Two were registered before the post, "kept" and "later"; the one whose owner had gone is no
  // longer counted.
  EXPECT_EQ(bus().ListenerCount(EventID::PersonDie), 1u);
}

TEST_F(EventDispatcherTest, ExtensionHelpersUseTheSceneBus) {
  auto* hud = engine::GameObject::Create("hud")->AddComponent<Listener>();
  std::vector<bool> hadPayload;
  engine::Component* from = nullptr;
  // The helper takes the component first and uses it as the owner; in PostEvent the same position
  // is the sender.
  RegisterListener(hud, EventID::UpdateHeroHP, [&](engine::Component* s, const std::any& p) {
    from = s;
    hadPayload.push_back(p.has_value());
  });
  PostEvent(hud, EventID::UpdateHeroHP, 3.5f);
  // Leaving out the payload gives the callback an empty std::any, hence the false in hadPayload.
  PostEvent(hud, EventID::UpdateHeroHP);
  EXPECT_EQ(from, hud);
  EXPECT_EQ(hadPayload, (std::vector<bool>{true, false}));
  EXPECT_TRUE(RemoveListener(hud, EventID::UpdateHeroHP));
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, RemovingWithoutABusCreatesNone) {
  auto* hud = engine::GameObject::Create("hud")->AddComponent<Listener>();
  ASSERT_TRUE(EventDispatcher::IsNull());
  // Removal must look for the bus without going through Instance(), which would create one merely
  // to find nothing in it.
  EXPECT_FALSE(RemoveListener(hud, EventID::GoldChanged));
  EXPECT_TRUE(EventDispatcher::IsNull());
}

TEST_F(EventDispatcherTest, EachSceneHasItsOwnBus) {
  engine::SceneManager::Register("next", [] {});
  bus().RegisterListener(EventID::GoldChanged, Record("old"));
  EventDispatcher* first = EventDispatcher::Instance();
  EXPECT_EQ(first->gameObject()->name(), "EventDispatcher");
  engine::SceneManager::LoadScene("next");
  Frames(1);
  // The old bus went with its scene, so first must not be followed any more. The next bus() call
  // creates an empty one, and "old" is never called.
  EXPECT_TRUE(EventDispatcher::IsNull());
  EXPECT_EQ(bus().ListenerCount(), 0u);
  bus().PostEvent(EventID::GoldChanged, nullptr, {});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
