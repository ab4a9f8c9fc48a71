#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class GameObject;
class HingeJoint2D;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace app {

/// Geometry of an archer figure in template units (the figure is about 7.5 tall, feet at
/// the root). The bow arm's frame is the one the aiming code turns; the holder and string
/// numbers are the ones it poses the arrows and the string with.
struct ArcherGeometry {
  static constexpr float kScale = 0.14f;  // template units to world units
  static constexpr engine::Vector3 kBodyRest{0, 3, 0};
  static constexpr engine::Vector3 kHolderPos{0, -2.34f, 0};
  static constexpr float kHolderAngle = -84.8f;
  // The bow frame sits on the holder's axis, this far along it, so the string's middle
  // meets the arrow's nock at every pull.
  static constexpr float kBowOnHolderAxis = -0.2f;
  static constexpr float kStringX = -0.35f;
  static constexpr float kStringHalf = 1.35f;
  static constexpr float kArrowLength = 2.4f;  // nock at 0, tip on +x
  static constexpr float kIdleBowArmAngle = 50.f;
};

/// How one archer looks: sprite prefix of its parts, headgear, bow and where its zones go.
struct FigureLook {
  std::string parts;  // "figure/hero_0": parts are <parts>_head.svg, _torso.svg, …
  std::string gear;   // headgear sprite placed on the head (empty: none, hair comes later)
  int bowId = 0;
  int zoneLayer = 0;
  std::string protectTag;  // shield collider tag; empty builds no shield
  bool hero = true;
};

/// Pointers into a built figure: everything the archer logic drives.
struct ArcherRig {
  engine::GameObject* root = nullptr;
  engine::Transform* body = nullptr;  // posed body root, rests at kBodyRest
  engine::Animator* bodyAnimator = nullptr;
  engine::Rigidbody2D* rigBody = nullptr;
  engine::Transform* torso = nullptr;
  engine::Transform* head = nullptr;
  engine::Transform* headPosSpawn = nullptr;
  engine::Transform* headPos = nullptr;
  engine::Transform* bodyPos = nullptr;
  engine::Transform* footPos = nullptr;
  engine::Transform* legBack = nullptr;
  engine::Transform* legFront = nullptr;
  engine::Transform* bowArm = nullptr;    // handLeft_rotate
  engine::Transform* bowFrame = nullptr;  // bow picture and string, turned like the holder
  engine::SpriteRenderer* bowRenderer = nullptr;
  engine::Transform* leftHand = nullptr;
  engine::GameObject* pointHandLeft = nullptr;
  engine::Transform* arrowHolder = nullptr;  // arrowParrent
  engine::Rigidbody2D* arrowHolderBody = nullptr;
  engine::LineRenderer* lineArchery = nullptr;
  engine::GameObject* pointArchery = nullptr;
  engine::Rigidbody2D* rid1 = nullptr;
  engine::Rigidbody2D* rid2 = nullptr;
  engine::HingeJoint2D* hinge1 = nullptr;
  engine::HingeJoint2D* hinge2 = nullptr;
  std::vector<engine::Rigidbody2D*> rigids;
  std::vector<engine::HingeJoint2D*> hinges;
  engine::GameObject* headZone = nullptr;
  engine::GameObject* bodyZone = nullptr;
  engine::GameObject* footZone = nullptr;
  engine::GameObject* protect = nullptr;
  engine::GameObject* effectContinue = nullptr;
  engine::GameObject* effLight = nullptr;
  engine::GameObject* effAura = nullptr;
  engine::GameObject* fireEffectBody = nullptr;
  engine::Transform* coolDownPos = nullptr;
};

/// Keeps the rig of a built figure on its root, for code that has only the object.
class ArcherRigHolder final : public engine::Component {
 public:
  ArcherRig rig;
};

/// Builds the body, bones, bow, string, zones, ragdoll, shield and effects of an archer
/// under `root` (which gets the figure's scale) and fills `rig`. Adds no battle logic.
void BuildArcherFigure(engine::GameObject& root, const FigureLook& look, ArcherRig& rig);

/// Every picture file a figure of this look draws, its bow's included, so they can be read
/// ahead of building it.
std::vector<std::string> ArcherFigurePictures(const FigureLook& look);

/// The body clips: "Idle", "Run", "Jump2", "Jump3", "startGame", "x3Arrow", "hitHead",
/// "hitBody", "hitFoot". Every clip keys every posed bone, so playing one restores the pose.
void AddArcherClips(engine::Animator& animator);

/// Poses the bow arm and string as the aiming code does (for previews and tools):
/// force in 0.35 … 2.1, angle in degrees. Arrows are not touched.
void PoseDraw(const ArcherRig& rig, float force, float angle);

/// Lays the string hand on the nocking point each frame, as the battle does while the bow is
/// drawn; for posed figures.
class StringArmReach final : public engine::Component {
 public:
  ArcherRig rig;
  void LateUpdate() override;
};

/// Names of the body clips.
const std::vector<std::string>& ArcherClipNames();

}  // namespace app
