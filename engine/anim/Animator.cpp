/*
 * Plays keyframed clips: the chosen clip's tracks are evaluated at the current time and written to
 * the transforms and objects they name. Both Play forms go through Start, which resets the clock
 * and the target cache. After that Update feeds scaled frame time to Advance, which moves the
 * clock, fires the events it passed and then calls Sample to write the pose. Two clocks run side
 * by side: time_ stays within the clip, while played_ keeps counting over loops. Event callbacks
 * and track setters may switch clips midway, so the steps after them compare current_ with the
 * clip they began with.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

AnimationClip& Animator::AddClip(std::shared_ptr<AnimationClip> clip) {
  for (auto& c : clips_) {
    if (c->name() != clip->name()) continue;
    // Compared before the assignment, which may free the old clip and leave current_ dangling
    // until Start sets it again.
    bool wasCurrent = current_ == c.get();
    c = std::move(clip);
    // The new clip goes on from the old one's time, and Start sizes the target cache to its
    // tracks.
    if (wasCurrent) Start(c.get(), time_);
    return *c;
  }
  clips_.push_back(std::move(clip));
  return *clips_.back();
}

AnimationClip& Animator::AddClip(std::string name, bool loop) {
  return AddClip(std::make_shared<AnimationClip>(std::move(name), loop));
}

const AnimationClip* Animator::GetClip(const std::string& name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

bool Animator::HasClip(const std::string& name) const {
  return GetClip(name) != nullptr;
}

bool Animator::Play(const std::string& name) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  // A once clip that has ended has playing_ false, so asking for it again restarts it.
  if (clip == current_ && playing_) return true;
  Start(clip, 0);
  return true;
}

bool Animator::Play(const std::string& name, float normalizedTime) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  // Start wraps this for a loop: 2.5 on a 0.4 s loop gives 1.0 s, so time_ becomes 0.2 while
  // played_ keeps 1.0.
  Start(clip, std::max(0.f, normalizedTime) * clip->length());
  return true;
}

void Animator::Start(const AnimationClip* clip, float atTime) {
  current_ = clip;
  float len = clip->length();
  played_ = atTime;
  time_ = clip->loop() && len > 0 ? std::fmod(atTime, len) : std::min(atTime, len);
  playing_ = clip->loop() || atTime < len || len <= 0;
  // Target indexes this by track, so it must match the new clip's track count before Sample runs.
  targets_.assign(clip->tracks().size(), Ref<Transform>());
  // A pose is written at once, but only by an enabled animator.
  if (isActiveAndEnabled()) Sample();
  if (len <= 0) playing_ = false;
}

// The last pose stays as written; with current_ null, the current length and normalized time read
// 0.
void Animator::Stop() {
  playing_ = false;
  current_ = nullptr;
}

bool Animator::IsPlaying(const std::string& name) const {
  return playing_ && current_ && current_->name() == name;
}

std::string Animator::currentClipName() const {
  return current_ ? current_->name() : "";
}

float Animator::GetCurrentClipLength() const {
  return current_ ? current_->length() : 0;
}

float Animator::GetClipLength(const std::string& name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->length() : 0;
}

float Animator::normalizedTime() const {
  float len = GetCurrentClipLength();
  return len > 0 ? played_ / len : 0;
}

Transform* Animator::Target(size_t i) {
  Transform* t = targets_[i].get();
  if (t) return t;
  // Resolved lazily, and again after the target went away (it may be rebuilt).
  const std::string& path = current_->tracks()[i].path;
  // A path that finds nothing leaves null, so Sample skips the track and the search is repeated
  // next time.
  t = path.empty() ? transform() : transform()->Find(path);
  targets_[i] = t;
  return t;
}

void Animator::Sample() {
  if (!current_) return;
  const auto& tracks = current_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimationClip::Track& tr = tracks[i];
    Transform* t = Target(i);
    if (!t) continue;
    Vector3 v = AnimationClip::Evaluate(tr, time_);
    switch (tr.kind) {
      case AnimationClip::Kind::Position:
        t->SetLocalPosition(v);
        break;
      case AnimationClip::Kind::Rotation:
        t->SetLocalRotation(v.x);
        break;
      case AnimationClip::Kind::Scale:
        t->SetLocalScale(v);
        break;
      case AnimationClip::Kind::Active:
        t->gameObject()->SetActive(v.x > 0.5f);
        break;
      case AnimationClip::Kind::Visible:
        if (AnimationClip::visibilityHook)
          AnimationClip::visibilityHook(*t->gameObject(), v.x > 0.5f);
        else
          t->gameObject()->SetActive(v.x > 0.5f);
        break;
      case AnimationClip::Kind::Float:
        if (tr.setFloat) tr.setFloat(*t->gameObject(), v.x);
        break;
      case AnimationClip::Kind::Bool:
        if (tr.setBool) tr.setBool(*t->gameObject(), v.x > 0.5f);
        break;
    }
    // `tracks` belongs to the old clip while targets_ is already sized for the new one, so going
    // on would mix the two.
    if (!current_ || &current_->tracks() != &tracks) return;  // a setter switched clips
  }
}

void Animator::FireEvents(float from, float to) {
  // Events in (from, to]; a copy since a callback may switch clips.
  const AnimationClip* clip = current_;
  std::vector<AnimationClip::Event> due;
  for (auto& e : clip->events())
    if (e.time > from && e.time <= to) due.push_back(e);
  for (auto& e : due) {
    // Events still due from the old clip are dropped once a callback has switched away from it.
    if (current_ != clip) return;
    e.call(*this);
  }
}

void Animator::Advance(float seconds) {
  if (!current_ || !playing_) return;
  const AnimationClip* clip = current_;
  float len = clip->length();
  float before = time_;
  played_ += seconds;
  time_ += seconds;
  if (clip->loop()) {
    if (time_ >= len) {
      // In a 0.4 s loop at 0.3, a step of 0.2 fires (0.3, 0.4], wraps to 0.1 and fires (-1, 0.1].
      // The lower bound is exclusive, so -1 is what lets an event at time 0 fire after a wrap.
      FireEvents(before, len);
      if (current_ != clip) return;
      time_ = std::fmod(time_, len);
      FireEvents(-1, time_);
    } else if (time_ < 0) {
      // Reverse play wraps in from the end, -0.1 in a 0.4 s loop becoming 0.3, and fires no
      // events.
      time_ = len + std::fmod(time_, len);
    } else {
      FireEvents(before, time_);
    }
  } else {
    if (time_ >= len) {
      time_ = played_ = len;
      // Cleared before the events fire, so a callback that plays this same clip by name gets a
      // restart.
      playing_ = false;
    } else if (time_ <= 0) {
      time_ = 0;
      playing_ = false;
    }
    FireEvents(before, time_);
  }
  if (current_ == clip) Sample();
}

void Animator::OnEnable() {
  // The two-argument form restarts the clip even if it still counts as playing.
  if (!defaultClip.empty()) Play(defaultClip, 0);
}

void Animator::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  // The test is on frame time, not on speed: a negative speed still plays backwards, and a paused
  // frame writes no pose.
  if (dt > 0) Advance(dt * speed);
}

void Animator::SetBool(const std::string& name, bool value) {
  auto it = bools_.find(name);
  // A bool never set before counts as changed, so a first SetBool to false plays whenFalse.
  bool changed = it == bools_.end() || it->second != value;
  bools_[name] = value;
  if (!changed) return;
  auto b = bindings_.find(name);
  if (b == bindings_.end()) return;
  const std::string& clip = value ? b->second.whenTrue : b->second.whenFalse;
  if (!clip.empty()) Play(clip);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

// Only stores the pair: the bool's present value plays nothing until SetBool changes it.
void Animator::BindBool(const std::string& name, std::string clipWhenTrue,
                        std::string clipWhenFalse) {
  bindings_[name] = {std::move(clipWhenTrue), std::move(clipWhenFalse)};
}

}  // namespace engine
