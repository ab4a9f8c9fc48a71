// Component look-ups answer as dynamic_cast would, for every kind of class: final ones,
// bases of several classes, classes with a second base, and interfaces that are not
// components at all.
#include "CoreFixture.hpp"

using namespace engine;

namespace {

struct Tagged {
  virtual ~Tagged() = default;
  int mark = 0;
};
struct Base : Component {};
struct Mid : Base {};
struct Leaf final : Mid {};
struct Other final : Component {};
// Component is not the first base: a cast has to move the pointer.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
struct Mixed final : Padding, Base, Tagged {};

// What the look-up has to give: the first live component of that class, by dynamic_cast.
template <class T>
T* Expected(const GameObject* go) {
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}

template <class T>
size_t ExpectedCount(const GameObject* go) {
  size_t n = 0;
  for (auto& c : go->components())
    if (dynamic_cast<T*>(c.get()) && !c->IsDestroying()) ++n;
  return n;
}

template <class T>
void Check(const GameObject* go, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(go->GetComponent<T>(), Expected<T>(go));
  EXPECT_EQ(go->GetComponents<T>().size(), ExpectedCount<T>(go));
}

void CheckAll(const GameObject* go) {
  Check<Component>(go, "Component");
  Check<Base>(go, "Base");
  Check<Mid>(go, "Mid");
  Check<Leaf>(go, "Leaf");
  Check<Other>(go, "Other");
  Check<Mixed>(go, "Mixed");
  Check<Tagged>(go, "Tagged");
  Check<Padding>(go, "Padding");
}

using ComponentLookupTest = CoreFixture;

TEST_F(ComponentLookupTest, AnswersAsDynamicCastForEveryKindOfClass) {
  // The same classes in different orders and mixes, asked in turn, so a remembered answer
  // for one class is never taken for another.
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Other>();
  a->AddComponent<Mixed>()->mark = 5;
  a->AddComponent<Leaf>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Mid>();
  b->AddComponent<Other>();
  GameObject* c = GameObject::Create("c");
  c->AddComponent<Base>();
  GameObject* empty = GameObject::Create("empty");
  for (int round = 0; round < 2; ++round)
    for (GameObject* go : {a, b, c, empty, a}) CheckAll(go);
  ASSERT_NE(a->GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(a->GetComponent<Tagged>()->mark, 5);
  EXPECT_EQ(static_cast<Base*>(a->GetComponent<Mixed>()), a->GetComponent<Base>());
  // One being destroyed is passed over at once.
  Destroy(a->GetComponent<Mixed>());
  CheckAll(a);
  EXPECT_EQ(a->GetComponent<Base>(), a->GetComponent<Leaf>());
  EXPECT_EQ(FindObjectOfType<Mid>(), a->GetComponent<Leaf>());
}

}  // namespace
