/*
 * Poses a two-bone arm by solving the triangle of shoulder, elbow and hand, and hands that pose
 * over to a hinge when the arm goes limp. Both steps work with wrapped local angles, so the elbow
 * limits can be compared with them directly.
 */
#include "battle/StringArm.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using engine::Vector3;
using engine::Mathf::DeltaAngle;

void StringArm::Reach(engine::Transform& upper, engine::Transform& fore, Vector3 handWorld) {
  engine::Transform* torso = upper.parent();
  if (!torso) return;
  Vector3 t = torso->InverseTransformPoint(handWorld);
  Vector3 s = kShoulder;
  float dx = t.x - s.x, dy = t.y - s.y;
  float d = std::sqrt(dx * dx + dy * dy);
  // Kept a hair short of straight, so the elbow never snaps from one side to the other.
  const float longest = (kUpperArm + kForearm) * 0.99f;
  // Keeps the divisor below above zero when the hand is at the shoulder. For closer points the
  // forearm still aims at the hand but overshoots it.
  const float shortest = std::fabs(kUpperArm - kForearm) + 0.2f;
  if (d > longest) {
    float k = (d - longest) / d;
    s.x += dx * k;
    s.y += dy * k;
    dx = t.x - s.x;
    dy = t.y - s.y;
    d = longest;
  }
  // Law of cosines. With both bones 1 long and the hand 1 away at angle 0, the cosine is 0.5, so
  // the upper arm points to -60° and the forearm to 60°; the local rotations become 30 and 120.
  float toHand = std::atan2(dy, dx);
  float reach = std::max(d, shortest);
  float cosShoulder =
      (kUpperArm * kUpperArm + reach * reach - kForearm * kForearm) / (2 * kUpperArm * reach);
  float a1 = toHand - std::acos(std::clamp(cosShoulder, -1.f, 1.f));  // elbow below the line
  float ex = s.x + kUpperArm * std::cos(a1), ey = s.y + kUpperArm * std::sin(a1);
  float a2 = std::atan2(t.y - ey, t.x - ex);
  // The bones hang along their -y axis.
  float deg = engine::Mathf::Rad2Deg;
  float r1 = DeltaAngle(0, a1 * deg + 90);
  upper.SetLocalPosition(s);
  upper.SetLocalRotation(r1);
  fore.SetLocalRotation(DeltaAngle(0, a2 * deg + 90 - r1));
}

void StringArm::LetSwing(engine::Transform& upper, engine::Transform& fore,
                         engine::HingeJoint2D& elbow) {
  upper.SetLocalRotation(DeltaAngle(0, upper.localRotation()));
  // Wrapped before clamping: 350 means -10, which is in range, while a raw 350 would be clamped to
  // 150.
  float e = std::clamp(DeltaAngle(0, fore.localRotation()), kElbowMin, kElbowMax);
  fore.SetLocalRotation(e);
  // A negative product means a mirrored figure. For e = 30 the limits are -40 to 120, or -120 to
  // 40 when mirrored.
  Vector3 scale = upper.lossyScale();
  if (scale.x * scale.y < 0)
    elbow.set_limits({e - kElbowMax, e - kElbowMin});
  else
    elbow.set_limits({kElbowMin - e, kElbowMax - e});
  elbow.set_useLimits(true);
}
