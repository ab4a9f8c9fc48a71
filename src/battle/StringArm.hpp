#pragma once
#include "engine/core/Math.hpp"

namespace engine {
class HingeJoint2D;
class Transform;
}  // namespace engine

/// An archer's string arm: an upper arm turning at the shoulder and a forearm turning at the
/// elbow, in the template units of the figure. While the bow is drawn code lays the hand on
/// the string; only a dead archer's arm swings on its hinges.
struct StringArm {
  static constexpr float kUpperArm = 1.0f;
  static constexpr float kForearm = 1.0f;
  static constexpr engine::Vector3 kShoulder{-0.25f, 1.35f, 0};  // on the torso
  // How far the forearm turns on the upper arm, in degrees (counter-clockwise positive).
  static constexpr float kElbowMin = -10.f;
  static constexpr float kElbowMax = 150.f;
  // Where the fingers hold the string, on the nocking point.
  static constexpr engine::Vector3 kFingers{-0.15f, 0, 0};

  /// Turns `upper` (a child of the torso) and `fore` (a child of `upper`) so the hand, the
  /// forearm's far end, lies on `handWorld`, the elbow below the line from the shoulder. A
  /// point beyond the arm's reach draws the shoulder forward along that line, as an archer
  /// reaching for a barely pulled string does. Leaves the local angles in -180…180.
  static void Reach(engine::Transform& upper, engine::Transform& fore, engine::Vector3 handWorld);

  /// Readies a posed arm to swing limp on its hinges: wraps its angles, keeps the elbow in
  /// its range and gives `elbow` (the forearm's hinge) limits measured from this pose, as a
  /// hinge counts its angle from the pose it is made in (the other way round when mirrored).
  static void LetSwing(engine::Transform& upper, engine::Transform& fore,
                       engine::HingeJoint2D& elbow);
};
