/*
 * Runs timed animations of transform values and of values behind getter and setter functions. A
 * builder makes a State, puts it in one shared active list and returns a handle to it; the list's
 * own reference keeps the tween going when the handle is dropped. UpdateAll walks a copy of that
 * list, counts down delays, fixes both ends on a tween's first real step, moves its position and
 * writes the eased value. Killing only sets flags, and Retire takes the killed entries out of the
 * list later, so callbacks can start or kill tweens during a walk.
 */
#include "engine/anim/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/IAlpha.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Recycling.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// Everything one tween needs, shared by its handles, the active list and the Snapshots. It can't
// be copied, since `access` points into its own accessStore.
struct Tween::State {
  // A tween of a value read and written through functions: those and the value's ends,
  // typed, kept in place in `accessStore`.
  struct Access {
    virtual ~Access() = default;
    virtual void Capture(const State& s) = 0;  // reads the start value and fixes both ends
    virtual void Apply(float eased) = 0;       // writes the value for an eased progress
  };
  // Make checks its Typed<T> against this size at compile time; a larger one needs a larger store.
  static constexpr size_t kAccessBytes = 224;
  alignas(std::max_align_t) unsigned char accessStore[kAccessBytes];
  Access* access = nullptr;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    // Built by placement new in accessStore, so the destructor is called by hand and there is no
    // memory to free.
    if (access) access->~Access();
  }

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool isFrom = false;
  // A completion or rewind callback may replace itself: it is moved out to be called (a
  // copy could allocate) and put back unless it was replaced meanwhile; `sets` counts
  // the replacements.
  struct Callback {
    SmallFunction<void()> f;
    uint32_t sets = 0;
    void Set(SmallFunction<void()> g) {
      f = std::move(g);
      ++sets;
    }
    void Call() {
      if (!f) return;
      uint32_t before = sets;
      SmallFunction<void()> running = std::move(f);
      running();
      if (sets == before) f = std::move(running);
    }
  };
  Callback onComplete, onRewind;
  SmallFunction<void()> onUpdate;
  Ref<Object> link;
  bool linked = false;
  // A transform tween reads and writes its target directly, its ends kept here.
  int channel = 0;  // kNoChannel, or one of the transform channels
  Transform* target = nullptr;
  Vector3 goal{}, from{}, to{};

  float position = 0;  // seconds into the loops
  float delayLeft = 0;
  // Once set, the ends stay fixed: restarts reuse them, and SetDelay, SetRelative and From no
  // longer have an effect.
  bool captured = false;
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  bool killed = false;

  bool Infinite() const { return loops < 0; }
  // INFINITY lets the min calls on position work for endless tweens without a separate case.
  float Total() const { return Infinite() ? INFINITY : duration * static_cast<float>(loops); }
  // An unlinked tween can't lose its link. A linked one counts as lost while its object is still
  // being destroyed, not just once it is gone.
  bool LinkLost() const {
    if (!linked) return false;
    Object* o = link.get();
    return !o || o->IsDestroying();
  }
  // Fixes both ends, once. With the value at 3 and a relative goal of 2, the end is 5 and the
  // tween runs 3 to 5; with isFrom the ends swap and it runs 5 to 3.
  void Capture() {
    if (captured) return;
    captured = true;
    if (channel == 0) {
      if (access) access->Capture(*this);
      return;
    }
    Vector3 now = Read();
    Vector3 end = relative ? now + goal : goal;
    from = isFrom ? end : now;
    to = isFrom ? now : end;
  }
  Vector3 Read() const;
  void Write(Vector3 v) const;
  // Progress within the current loop, yoyo loops mirrored.
  float LoopProgress() const {
    if (duration <= 0) return position > 0 || complete ? 1.f : 0.f;
    float total = Total();
    float p = std::min(position, total);
    // With 0.5 s Yoyo loops, position 0.7 is 0.2 into loop 1, so t is 0.4 and is mirrored to 0.6.
    int index = static_cast<int>(std::floor(p / duration));
    float local = p - static_cast<float>(index) * duration;
    // At the very end floor would open a loop past the last: three 0.5 s loops at 1.5 give index 3
    // and local 0. This picks the end of loop 2 instead. An even number of Yoyo loops has an odd
    // last index, so it ends on the start value.
    if (!Infinite() && p >= total) {
      index = loops - 1;
      local = duration;
    }
    float t = local / duration;
    if (loopType == LoopType::Yoyo && index % 2 == 1) t = 1 - t;
    return t;
  }
  // Does nothing before Capture, while from and to hold no real ends, as when Restart is called
  // during the first delay.
  void Apply() {
    if (!captured) return;
    if (channel != 0) {
      float e = Easing::Evaluate(ease, LoopProgress());
      Write(from + (to - from) * e);
      return;
    }
    if (access) access->Apply(Easing::Evaluate(ease, LoopProgress()));
  }
};

namespace {

// kNoChannel has to stay 0: that is State's default, and Capture and Apply test for it.
enum Channel { kNoChannel, kPosition, kLocalPosition, kScale, kRotation, kLocalRotation };

}  // namespace

// Angles travel in x, so every channel shares one Vector3 interpolation.
Vector3 Tween::State::Read() const {
  switch (channel) {
    case kPosition:
      return target->position();
    case kLocalPosition:
      return target->localPosition();
    case kScale:
      return target->localScale();
    case kRotation:
      return {target->rotation(), 0, 0};
    case kLocalRotation:
      return {target->localRotation(), 0, 0};
    default:
      return {};
  }
}

void Tween::State::Write(Vector3 v) const {
  switch (channel) {
    case kPosition:
      target->SetPosition(v);
      break;
    case kLocalPosition:
      target->SetLocalPosition(v);
      break;
    case kScale:
      target->SetLocalScale(v);
      break;
    case kRotation:
      target->SetRotation(v.x);
      break;
    case kLocalRotation:
      target->SetLocalRotation(v.x);
      break;
    default:
      break;
  }
}

namespace {

// A function-local static, built on first use, so tweens can be made without any setup call.
std::vector<std::shared_ptr<Tween::State>>& Active() {
  static std::vector<std::shared_ptr<Tween::State>> list;
  return list;
}

// Tweens gone for good (their last handle dropped) leave their memory to the next ones.
std::shared_ptr<Tween::State> NewState() {
  // allocate_shared puts the state and its reference counts in one block taken from this
  // allocator.
  return std::allocate_shared<Tween::State>(Recycling<Tween::State>{});
}

// Drops the killed tweens from the active list.
void Retire() {
  auto& active = Active();
  size_t kept = 0;
  for (size_t i = 0; i < active.size(); ++i) {
    if (!active[i]->killed) {
      // Survivors slide down in order: A B C with B killed becomes A C, and resize drops the tail.
      // The index test avoids moving an entry onto itself.
      if (kept != i) active[kept] = std::move(active[i]);
      ++kept;
    }
  }
  active.resize(kept);
}

// A copy of the active list to walk while callbacks start or kill tweens; one kept per
// nesting depth, so walking allocates nothing once warm.
class Snapshot {
 public:
  Snapshot() {
    // (Held by pointer: a deeper one made later must not move the lists in use.)
    static std::vector<std::unique_ptr<std::vector<std::shared_ptr<Tween::State>>>> lists;
    if (lists.size() <= depth_)
      lists.push_back(std::make_unique<std::vector<std::shared_ptr<Tween::State>>>());
    // depth_ picks the list: UpdateAll takes the first, and a KillAll called from one of its
    // callbacks takes the second. Snapshots must end in the reverse order of their making, which
    // holds while they are scoped locals.
    list_ = lists[depth_++].get();
    // These references also keep a state alive when a nested KillAll retires it in the middle of
    // the walk.
    list_->assign(Active().begin(), Active().end());
  }
  ~Snapshot() {
    // Lets go of the tweens but keeps the vector's capacity for the next walk.
    list_->clear();
    --depth_;
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  std::vector<std::shared_ptr<Tween::State>>& list() { return *list_; }

 private:
  static inline size_t depth_ = 0;
  std::vector<std::shared_ptr<Tween::State>>* list_;
};

// t isn't clamped, so an ease that overshoots goes past the target: 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
float Add(float a, float b) {
  return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
  return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
  return a + b;
}
Color Add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

GameObject* OwnerOf(Transform* t) {
  return t ? t->gameObject() : nullptr;
}

// The flags are set before the callback runs, so with autoKill off it can call Restart and have
// that stick. With autoKill on the tween is already killed by then, and Restart ignores it.
void Finish(Tween::State& s) {
  s.playing = false;
  s.complete = true;
  if (s.autoKill) s.killed = true;
  s.onComplete.Call();
}

template <class T>
struct Typed final : Tween::State::Access {
  Typed(SmallFunction<T()> g, SmallFunction<void(T)> s, T t)
      : get(std::move(g)), set(std::move(s)), target(t) {}
  void Capture(const Tween::State& s) override {
    // Without a getter the target itself stands in for the current value.
    T now = get ? get() : target;
    T end = s.relative ? Add(now, target) : target;
    from = s.isFrom ? end : now;
    to = s.isFrom ? now : end;
  }
  void Apply(float eased) override {
    if (set) set(Lerp(from, to, eased));
  }
  SmallFunction<T()> get;
  SmallFunction<void(T)> set;
  T target, from{}, to{};
};

}  // namespace

// The tween joins the active list at once, but `get` isn't called here: Capture does that on the
// first step after the delay, or earlier through From or Complete.
template <class T>
Tween Tween::Make(SmallFunction<T()> get, SmallFunction<void(T)> set, T target, float duration,
                  Object* link) {
  static_assert(sizeof(Typed<T>) <= State::kAccessBytes);
  auto s = NewState();
  s->access =
      ::new (static_cast<void*>(s->accessStore)) Typed<T>(std::move(get), std::move(set), target);
  s->duration = std::max(0.f, duration);
  if (link) {
    s->link = link;
    s->linked = true;
  }
  Active().push_back(s);
  return Tween(s);
}

Tween Tween::MakeTransform(Transform* t, int channel, Vector3 target, float duration) {
  // The empty handle has no state; setters and controls test for that, so a chain on it does
  // nothing.
  if (!t) return {};
  auto s = NewState();
  s->channel = channel;
  s->target = t;
  s->goal = target;
  s->duration = std::max(0.f, duration);
  // `target` is a bare pointer, so the owner is linked: UpdateAll drops the tween before it
  // touches a transform whose owner is gone.
  if (GameObject* owner = OwnerOf(t)) {
    s->link = owner;
    s->linked = true;
  }
  Active().push_back(s);
  return Tween(s);
}

Tween Tween::Move(Transform* t, Vector3 target, float duration) {
  return MakeTransform(t, kPosition, target, duration);
}

Tween Tween::LocalMove(Transform* t, Vector3 target, float duration) {
  return MakeTransform(t, kLocalPosition, target, duration);
}

Tween Tween::Scale(Transform* t, Vector3 target, float duration) {
  return MakeTransform(t, kScale, target, duration);
}

Tween Tween::Scale(Transform* t, float uniform, float duration) {
  return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}

Tween Tween::Rotate(Transform* t, float degrees, float duration) {
  return MakeTransform(t, kRotation, {degrees, 0, 0}, duration);
}

Tween Tween::LocalRotate(Transform* t, float degrees, float duration) {
  return MakeTransform(t, kLocalRotation, {degrees, 0, 0}, duration);
}

Tween Tween::Fade(IAlpha* target, float alpha, float duration) {
  if (!target) return {};
  // The cast gives null when the target isn't an Object, which leaves the tween unlinked. The
  // functions hold a bare pointer, so such a target must outlive the tween.
  return Make<float>([target] { return target->GetAlpha(); },
                     [target](float v) { target->SetAlpha(v); }, alpha, duration,
                     dynamic_cast<Object*>(target));
}

Tween Tween::To(SmallFunction<float()> get, SmallFunction<void(float)> set, float target,
                float duration) {
  // No link is made, so whatever the functions refer to must outlive the tween unless SetLink
  // binds it.
  return Make<float>(std::move(get), std::move(set), target, duration, nullptr);
}
Tween Tween::To(SmallFunction<Vector2()> get, SmallFunction<void(Vector2)> set, Vector2 target,
                float duration) {
  return Make<Vector2>(std::move(get), std::move(set), target, duration, nullptr);
}
Tween Tween::To(SmallFunction<Vector3()> get, SmallFunction<void(Vector3)> set, Vector3 target,
                float duration) {
  return Make<Vector3>(std::move(get), std::move(set), target, duration, nullptr);
}
Tween Tween::To(SmallFunction<Color()> get, SmallFunction<void(Color)> set, Color target,
                float duration) {
  return Make<Color>(std::move(get), std::move(set), target, duration, nullptr);
}

Tween Tween::Value(float from, float to, float duration, SmallFunction<void(float)> set) {
  // The constant getter makes Capture take `from` as the start value.
  return Make<float>([from] { return from; }, std::move(set), to, duration, nullptr);
}
Tween Tween::Value(Color from, Color to, float duration, SmallFunction<void(Color)> set) {
  return Make<Color>([from] { return from; }, std::move(set), to, duration, nullptr);
}

Tween& Tween::SetEase(Ease ease) {
  if (s_) s_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Ignored once the ends are captured. From captures at once, so in a chain SetDelay and
  // SetRelative must come before it.
  if (s_ && !s_->captured) s_->delay = s_->delayLeft = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (s_) {
    // Zero would make the total length 0, so it counts as one loop; any negative count repeats
    // forever.
    s_->loops = loops == 0 ? 1 : loops;
    s_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (s_) s_->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (s_) s_->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetLink(Object* obj) {
  if (s_) {
    // A tween has one link: this replaces the one its builder made, and null unlinks it.
    s_->link = obj;
    s_->linked = obj != nullptr;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (s_ && !s_->captured) s_->relative = relative;
  return *this;
}
Tween& Tween::From() {
  if (s_ && !s_->captured && !s_->LinkLost()) {
    s_->isFrom = true;
    s_->Capture();
    s_->Apply();  // shows the start at once, also while a delay runs
  }
  return *this;
}
Tween& Tween::OnComplete(SmallFunction<void()> callback) {
  if (s_) s_->onComplete.Set(std::move(callback));
  return *this;
}
Tween& Tween::OnRewind(SmallFunction<void()> callback) {
  if (s_) s_->onRewind.Set(std::move(callback));
  return *this;
}
Tween& Tween::OnUpdate(SmallFunction<void()> callback) {
  if (s_) s_->onUpdate = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (!IsActive()) return;
  // Resumes only when something is left to play in the current direction: above position 0
  // backwards, or not yet complete forwards.
  if (s_->backwards ? s_->position > 0 : !s_->complete) s_->playing = true;
}

void Tween::Pause() {
  if (s_) s_->playing = false;
}

// The ends captured earlier are kept, not read again. If there are any, the start value is written
// at once, even though the delay runs anew.
void Tween::Restart() {
  if (!IsActive()) return;
  s_->position = 0;
  s_->delayLeft = s_->delay;
  s_->backwards = false;
  s_->complete = false;
  s_->playing = true;
  s_->Apply();
}

void Tween::PlayForward() {
  if (!IsActive()) return;
  s_->backwards = false;
  if (!s_->complete) s_->playing = true;
}

void Tween::PlayBackwards() {
  if (!IsActive()) return;
  s_->backwards = true;
  // Cleared so that a later PlayForward or Play can run the tween again.
  s_->complete = false;
  // At position 0 there is nothing to rewind, so the tween stays still and onRewind isn't called.
  s_->playing = s_->position > 0;
}

void Tween::Complete() {
  // An endless tween has no end to jump to, so the call does nothing.
  if (!IsActive() || s_->Infinite()) return;
  // A tween still in its delay hasn't read its start value, and Apply writes nothing without it.
  s_->Capture();
  s_->position = s_->Total();
  s_->backwards = false;
  s_->Apply();
  Finish(*s_);
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // With the linked object gone, the jump to the end is skipped, so no value is written and no
  // completion callback runs.
  if (complete && !s_->LinkLost()) Complete();
  // Still needed after Complete, which leaves the tween alive when autoKill is off, when it is
  // endless or when its callback restarted it.
  s_->killed = true;
  s_->playing = false;
}

bool Tween::IsActive() const {
  return s_ && !s_->killed;
}
bool Tween::IsPlaying() const {
  return IsActive() && s_->playing;
}
bool Tween::IsComplete() const {
  // Holds after an automatic kill too, since the handle keeps the state.
  return s_ && s_->complete;
}
bool Tween::IsBackwards() const {
  return s_ && s_->backwards;
}
float Tween::Elapsed() const {
  return s_ ? s_->position : 0;
}
float Tween::Duration() const {
  return s_ ? s_->duration : 0;
}

int Tween::KillAll(bool complete) {
  int n = 0;
  {
    // Tweens that the callbacks start aren't in this copy, so they survive. The block ends the
    // Snapshot before Retire, so its references don't hold the killed states.
    Snapshot snap;
    for (auto& s : snap.list()) {
      Tween t(s);
      if (!t.IsActive()) continue;
      t.Kill(complete);
      ++n;
    }
  }
  Retire();
  return n;
}

int Tween::Kill(Object* target, bool complete) {
  if (!target) return 0;
  Snapshot snap;
  int n = 0;
  for (auto& s : snap.list()) {
    // Matches the linked object itself: by default that is the game object for transform tweens,
    // but the faded object for fades. Killed entries stay in the active list until the next
    // Retire.
    if (s->killed || !s->linked || s->link.get() != target) continue;
    Tween(s).Kill(complete);
    ++n;
  }
  return n;
}

// Killed tweens can still sit in the list until Retire, so its size alone would count too many.
int Tween::ActiveCount() {
  return static_cast<int>(
      std::count_if(Active().begin(), Active().end(), [](auto& s) { return !s->killed; }));
}

void Tween::UpdateAll(float deltaTime, float unscaledDeltaTime) {
  // A copy: callbacks may start or kill tweens.
  Snapshot snap;
  for (auto& sp : snap.list()) {
    State& s = *sp;
    if (s.killed) continue;
    if (s.LinkLost()) {
      s.killed = true;
      continue;
    }
    if (!s.playing) continue;
    float dt = s.unscaled ? unscaledDeltaTime : deltaTime;
    // With no time passing, a captured tween has nothing new to write. One not yet captured goes
    // on, so without a delay it reads and shows its start even in a paused frame.
    if (dt <= 0 && s.captured) continue;
    if (!s.backwards && s.delayLeft > 0) {
      // With 0.004 s of delay left and a 0.016 s frame, delayLeft becomes -0.012 and the tween
      // moves 0.012 s in this same frame.
      s.delayLeft -= dt;
      if (s.delayLeft > 0) continue;
      dt = -s.delayLeft;  // what is left of this frame after the delay
      s.delayLeft = 0;
    }
    s.Capture();
    if (s.backwards) {
      // The min pulls the position back in range if SetLoops has shortened the total since, so
      // rewinding starts from the real end.
      s.position = std::max(0.f, std::min(s.position, s.Total()) - dt);
      s.Apply();
      if (s.onUpdate) s.onUpdate();
      if (s.position <= 0) {
        s.playing = false;
        s.onRewind.Call();
      }
      continue;
    }
    s.position += dt;
    // Frame times summed in float fall a hair short of round durations.
    bool done = !s.Infinite() && s.position >= s.Total() - 1e-5f;
    // Snapped to the exact total, so LoopProgress takes its end case and the last write lands on
    // the end value.
    if (done) s.position = s.Total();
    s.Apply();
    // The setter run by Apply, or onUpdate itself, may kill the tween; a killed one gets no
    // further callbacks.
    if (s.onUpdate && !s.killed) s.onUpdate();
    if (done && !s.killed) Finish(s);
  }
  snap.list().clear();  // its copies would keep finished tweens from being reused
  Retire();
}

}  // namespace engine
