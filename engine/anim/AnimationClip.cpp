/*
 * Builds animation clips as keyed tracks plus timed events, and samples a track at a given time.
 * The chained builder calls each add a track, whose keys are sorted and stored as parallel time
 * and value lists. Values of different types share one Vector3 form, with single numbers and flags
 * in x, so Evaluate can treat tracks alike. It relies on that sorted order and does no sorting
 * itself.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace engine {

namespace {

// Keys may be given in any order; playback wants them sorted by time.
template <class V, class F>
void Fill(AnimationClip::Track& t, std::vector<std::pair<float, V>> keys, F toVec) {
  // Stable, so keys sharing a time keep the order they were given in; two such keys mid-track make
  // an instant jump to the later one.
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [time, v] : keys) {
    t.times.push_back(time);
    t.values.push_back(toVec(v));
  }
}

}  // namespace

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::length() const {
  // A non-negative length_ wins even when keys or events lie beyond it; otherwise the latest key
  // or event sets the length, and an empty clip gives 0.
  if (length_ >= 0) return length_;
  float len = 0;
  for (auto& t : tracks_)
    if (!t.times.empty()) len = std::max(len, t.times.back());
  for (auto& e : events_) len = std::max(len, e.time);
  return len;
}

AnimationClip::Track& AnimationClip::Add(Kind kind, std::string path) {
  tracks_.push_back(Track{kind, std::move(path), {}, {}, {}, {}});
  // Callers finish with this reference before another track is added, since growing tracks_ may
  // move its elements.
  return tracks_.back();
}

AnimationClip& AnimationClip::Position(std::string path,
                                       std::vector<std::pair<float, Vector3>> keys) {
  Fill(Add(Kind::Position, std::move(path)), std::move(keys), [](Vector3 v) { return v; });
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::string path,
                                       std::vector<std::pair<float, float>> keys) {
  Fill(Add(Kind::Rotation, std::move(path)), std::move(keys), [](float v) {
    return Vector3{v, 0, 0};
  });
  return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<std::pair<float, Vector3>> keys) {
  Fill(Add(Kind::Scale, std::move(path)), std::move(keys), [](Vector3 v) { return v; });
  return *this;
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
  Fill(Add(Kind::Active, std::move(path)), std::move(keys), [](bool v) {
    return Vector3{v ? 1.f : 0.f, 0, 0};
  });
  return *this;
}

AnimationClip& AnimationClip::Visible(std::string path, std::vector<std::pair<float, bool>> keys) {
  Fill(Add(Kind::Visible, std::move(path)), std::move(keys), [](bool v) {
    return Vector3{v ? 1.f : 0.f, 0, 0};
  });
  return *this;
}

AnimationClip& AnimationClip::Float(std::string path, std::vector<std::pair<float, float>> keys,
                                    std::function<void(GameObject&, float)> set) {
  Track& t = Add(Kind::Float, std::move(path));
  t.setFloat = std::move(set);
  Fill(t, std::move(keys), [](float v) { return Vector3{v, 0, 0}; });
  return *this;
}

AnimationClip& AnimationClip::Bool(std::string path, std::vector<std::pair<float, bool>> keys,
                                   std::function<void(GameObject&, bool)> set) {
  Track& t = Add(Kind::Bool, std::move(path));
  t.setBool = std::move(set);
  Fill(t, std::move(keys), [](bool v) { return Vector3{v ? 1.f : 0.f, 0, 0}; });
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Animator&)> call) {
  events_.push_back({time, std::move(call)});
  // Re-sorted on each addition; events at the same time stay in the order they were added.
  std::stable_sort(events_.begin(), events_.end(),
                   [](auto& a, auto& b) { return a.time < b.time; });
  return *this;
}

Vector3 AnimationClip::Evaluate(const Track& track, float time) {
  const auto& ts = track.times;
  const auto& vs = track.values;
  if (ts.empty()) return {};
  if (time <= ts.front()) return vs.front();
  if (time >= ts.back()) return vs.back();
  // The early returns leave time strictly inside the key range, so i is at least 1 and both
  // neighbours exist.
  size_t i = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), time) - ts.begin());
  size_t a = i - 1;
  bool stepped =
      track.kind == Kind::Active || track.kind == Kind::Visible || track.kind == Kind::Bool;
  // Flags hold the earlier key until the next one is reached, never a fraction between 0 and 1.
  if (stepped) return vs[a];
  float span = ts[i] - ts[a];
  // With keys 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.25 and a result of 12.5.
  float f = span > 0 ? (time - ts[a]) / span : 1.f;
  return vs[a] + (vs[i] - vs[a]) * f;
}

}  // namespace engine
