/*
 * Builds a jointed archer as a tree of sprites, colliders and bodies, and supplies the animation
 * clips that move it. BuildArcherFigure makes the tree and records its parts in an ArcherRig,
 * which PoseDraw and StringArmReach later work through. The clips are built once from poses and
 * find bones by path, so the child names given while building and the paths in MakeClip have to
 * agree. The limbs start with static bodies and disabled hinges, so the clips and the aiming code
 * move a living archer while the physics parts wait for a ragdoll.
 */
#include "ArcherFigure.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "BattleArt.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/StringArm.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace app {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using G = ArcherGeometry;

namespace {

const char* kChars = BattleSorting::Characters;
const char* kFx = BattleSorting::Effects;

// Bone rest positions (parent-local, template units), matching tools/gen_sprites.py.
constexpr Vector3 kLegBack{-0.28f, -0.25f, 0};
constexpr Vector3 kLegFront{0.22f, -0.25f, 0};
constexpr Vector3 kNeck{0.05f, 1.7f, 0};
constexpr Vector3 kHeadCentre{0.08f, 1.3f, 0};  // from the neck
constexpr Vector3 kStringShoulder = StringArm::kShoulder;
constexpr Vector3 kBowShoulder{0.2f, 1.35f, 0};
constexpr float kUpperArm = StringArm::kUpperArm;
constexpr float kForearm = StringArm::kForearm;
constexpr float kIdleStringArm = 12.f;
constexpr float kIdleForearm = 28.f;
// The drawn hand uses the same offset that StringArmReach aims the forearm at, so hand and arm
// meet on the string.
constexpr float kNockFingers = StringArm::kFingers.x;

// Sorting orders within the Characters layer, back to front.
enum Order {
  // Orders compare only within one sorting layer, so the numbers given to sprites in the Effects
  // layer don't compete with these. The aura and its spray, at 2 and 3, stay behind the legs at
  // 10.
  kAuraOrder = 2,
  kLegBackOrder = 10,
  kLegFrontOrder = 11,
  kTorsoOrder = 20,
  kHeadOrder = 30,
  kGearOrder = 31,
  kStringArmOrder = 33,
  kForearmOrder = 34,
  kBowArmOrder = 40,
  kBowOrder = 41,
  kStringOrder = 42,
  kFingersOrder = 43,
  kNockHandOrder = 44,
};

// Part pictures: the look's prefix followed by these; and the effects every figure carries.
constexpr const char* kLegPicture = "_leg.svg";
constexpr const char* kTorsoPicture = "_torso.svg";
constexpr const char* kHeadPicture = "_head.svg";
constexpr const char* kUpperArmPicture = "_uarm.svg";
constexpr const char* kForearmPicture = "_farm.svg";
constexpr const char* kBowArmPicture = "_arm.svg";
constexpr const char* kNockHandPicture = "_nockhand.svg";
constexpr const char* kFingersPicture = "_fingers.svg";
// ArcherFigurePictures walks this list, so a part drawn by BuildArcherFigure has to be in it too,
// or it would miss being read ahead.
constexpr const char* kPartPictures[] = {kLegPicture,      kTorsoPicture,   kHeadPicture,
                                         kUpperArmPicture, kForearmPicture, kBowArmPicture,
                                         kNockHandPicture, kFingersPicture};
constexpr const char* kShieldPicture = "fx/shield.svg";
constexpr const char* kAuraPicture = "fx/aura.svg";
constexpr const char* kFlashPicture = "fx/flash.svg";
constexpr const char* kFlamePicture = "fx/flame.svg";

Vector3 Rotate(Vector3 v, float deg) {
  float r = deg * engine::Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// Position and rotation are local, set after parenting. A negative layer means keep the new
// object's own layer; -1 is the default because 0 is a valid layer.
GameObject* Child(Transform* parent, const std::string& name, Vector3 pos, float rot = 0,
                  int layer = -1) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalRotation(rot);
  if (layer >= 0) go->set_layer(layer);
  return go;
}

engine::SpriteRenderer* Draw(GameObject* go, const std::string& file, int order,
                             const char* layer = kChars) {
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(file);
  sr->SetSortingLayerName(layer);
  sr->sortingOrder = order;
  return sr;
}

// A static body isn't moved by forces, so its transform stays under the clips' control. The mass
// has no effect until the body is made dynamic.
Rigidbody2D* StaticBody(GameObject* go, float mass) {
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->set_bodyType(RigidbodyType2D::Static);
  rb->set_mass(mass);
  return rb;
}

engine::BoxCollider2D* Box(GameObject* go, Vector2 size, Vector2 offset, bool trigger = false) {
  auto* c = go->AddComponent<engine::BoxCollider2D>(size);
  c->set_offset(offset);
  c->set_isTrigger(trigger);
  return c;
}

// A ragdoll joint, off while the archer lives.
engine::HingeJoint2D* Joint(GameObject* go, Rigidbody2D* to, float lo, float hi) {
  auto* h = go->AddComponent<engine::HingeJoint2D>();
  h->set_connectedBody(to);
  h->set_anchor({0, 0});
  h->set_useLimits(true);
  h->set_limits({lo, hi});
  h->set_enabled(false);
  return h;
}

// The node itself stands at the zone's centre, so the collider needs no offset. As a child of a
// bone it moves with the pose.
GameObject* Zone(Transform* parent, const char* name, Vector3 centre, Vector2 size, int layer) {
  GameObject* z = Child(parent, name, centre, 0, layer);
  Box(z, size, {0, 0}, true);
  return z;
}

// Hidden effect holder with a sprite glow and a particle spray (world-unit particles).
GameObject* Effect(Transform* parent, const char* name, Vector3 pos, const char* sprite, float size,
                   engine::Color tint, const char* layer, int order) {
  GameObject* e = Child(parent, name, pos);
  if (sprite) {
    auto* sr = Draw(e, sprite, order, layer);
    sr->size = {size, size};
    sr->color = tint;
  }
  e->SetActive(false);
  return e;
}

engine::ParticleSystem* Spray(GameObject* go, engine::Color from, engine::Color to, float rate,
                              float speed, float sizeMin, float sizeMax, const char* sprite,
                              const char* layer, int order) {
  // The particles sit on a child of the holder, so they appear and vanish with it. At the highest
  // rate used here, 45 a second, and lives of up to 0.8 seconds, about 36 are alive at once, well
  // under the cap of 80.
  GameObject* p = Child(go->transform(), "particles", {0, 0, 0});
  auto* ps = p->AddComponent<engine::ParticleSystem>();
  ps->SetMaxParticles(80);
  ps->emissionRate = rate;
  ps->startSpeedMin = speed * 0.5f;
  ps->startSpeedMax = speed;
  ps->startLifetimeMin = 0.4f;
  ps->startLifetimeMax = 0.8f;
  ps->startSizeMin = sizeMin;
  ps->startSizeMax = sizeMax;
  ps->coneAngle = 35;
  ps->shapeRadius = 0.12f;
  ps->gravity = {0, 0.6f};
  ps->startColor = from;
  ps->endColor = to;
  ps->endSizeFactor = 0.2f;
  if (sprite) ps->sprite = engine::Sprite::Load(sprite);
  ps->SetSortingLayerName(layer);
  ps->sortingOrder = order;
  return ps;
}

// ---- clips

struct Pose {
  // The defaults are the rest pose, so a pose has to name just what differs from it. Angles are in
  // degrees and positions are local to the parent bone; headOffset alone is added to its bone's
  // rest position.
  Vector3 body = G::kBodyRest;
  Vector3 torso{0, 0, 0};
  float torsoRot = 0;
  float headRot = 0;
  float legBackRot = 0, legFrontRot = 0;
  float armRot = kIdleStringArm, foreRot = kIdleForearm;
  Vector3 headOffset{};
};

struct Key {
  float t;
  Pose p;
};

// Turns whole-body keys into one curve per bone and channel: each `get` picks that bone's value
// out of every pose, and the key times are shared.
std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, bool loop,
                                                const std::vector<Key>& keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name, loop);
  auto pos = [&](const std::string& path, auto get) {
    std::vector<std::pair<float, Vector3>> k;
    for (const Key& key : keys) k.emplace_back(key.t, get(key.p));
    clip->Position(path, std::move(k));
  };
  auto rot = [&](const std::string& path, auto get) {
    std::vector<std::pair<float, float>> k;
    for (const Key& key : keys) k.emplace_back(key.t, get(key.p));
    clip->Rotation(path, std::move(k));
  };
  pos("", [](const Pose& p) { return p.body; });
  rot("", [](const Pose&) { return 0.f; });
  pos("torso", [](const Pose& p) { return p.torso; });
  rot("torso", [](const Pose& p) { return p.torsoRot; });
  pos("torso/head", [](const Pose& p) { return kNeck + p.headOffset; });
  rot("torso/head", [](const Pose& p) { return p.headRot; });
  pos("legB", [](const Pose&) { return kLegBack; });
  rot("legB", [](const Pose& p) { return p.legBackRot; });
  pos("legF", [](const Pose&) { return kLegFront; });
  rot("legF", [](const Pose& p) { return p.legFrontRot; });
  // The string arm is keyed but the bow arm isn't, since aiming turns that one and a clip would
  // overwrite it.
  pos("torso/armS", [](const Pose&) { return kStringShoulder; });
  rot("torso/armS", [](const Pose& p) { return p.armRot; });
  pos("torso/armS/fore", [](const Pose&) { return Vector3{0, -kUpperArm, 0}; });
  rot("torso/armS/fore", [](const Pose& p) { return p.foreRot; });
  return clip;
}

Pose With(std::function<void(Pose&)> edit) {
  Pose p;
  edit(p);
  return p;
}

}  // namespace

const std::vector<std::string>& ArcherClipNames() {
  // These must be kept equal by hand to the names given to the clips in BuildArcherClips.
  static const std::vector<std::string> names{
      "Idle", "Run", "Jump2", "Jump3", "startGame", "x3Arrow", "hitHead", "hitBody", "hitFoot"};
  return names;
}

// The figure's clips depend on nothing of one figure: made once, shared by every animator.
static std::vector<std::shared_ptr<engine::AnimationClip>> BuildArcherClips() {
  std::vector<std::shared_ptr<engine::AnimationClip>> out;
  // Has the same AddClip call as an animator but gathers the clips in `out`, so they can be built
  // with no figure at hand.
  struct Collector {
    std::vector<std::shared_ptr<engine::AnimationClip>>& out;
    void AddClip(std::shared_ptr<engine::AnimationClip> c) { out.push_back(std::move(c)); }
  } a{out};
  Pose rest;
  Pose breathe = With([](Pose& p) {
    p.torso = {0, 0.07f, 0};
    p.headRot = 2;
    p.headOffset = {0, 0.03f, 0};
    p.armRot = kIdleStringArm + 4;
    p.foreRot = kIdleForearm + 4;
  });
  a.AddClip(MakeClip("Idle", true, {{0, rest}, {1.2f, breathe}, {2.4f, rest}}));

  // `s` swings the legs from one extreme (1) to the other (-1). At 1 the legs stand at 32 and -32
  // and the upper arm at 12 - 22 = -10; at 0 the legs pass each other, and the body is at its
  // highest there.
  auto stride = [](float s, float bodyY) {
    return With([s, bodyY](Pose& p) {
      p.body = {0, bodyY, 0};
      p.torsoRot = -7;
      p.headRot = -3;
      p.legBackRot = 32 * s;
      p.legFrontRot = -32 * s;
      p.armRot = kIdleStringArm - 22 * s;
      p.foreRot = kIdleForearm + 18;
    });
  };
  a.AddClip(MakeClip("Run", true,
                     {{0, stride(1, 2.8f)},
                      {0.125f, stride(0, 3.08f)},
                      {0.25f, stride(-1, 2.8f)},
                      {0.375f, stride(0, 3.08f)},
                      {0.5f, stride(1, 2.8f)}}));

  // `len` scales the whole timing. For Jump2, at 0.4 seconds, the crouch falls at 0.08, the top at
  // 0.2 and the landing at 0.328, and the body peaks at 3 + 0.55 = 3.55. The clip lifts the body
  // and leaves the root where it is.
  auto hop = [](float height, float tuck, float len) {
    Pose crouch = With([](Pose& p) {
      p.body = {0, 2.72f, 0};
      p.torsoRot = -8;
      p.legBackRot = 18;
      p.legFrontRot = -14;
    });
    Pose air = With([height, tuck](Pose& p) {
      p.body = {0, 3 + height, 0};
      p.torsoRot = -4;
      p.legBackRot = -tuck;
      p.legFrontRot = tuck * 1.2f;
      p.armRot = kIdleStringArm + 40;
      p.foreRot = kIdleForearm + 30;
    });
    Pose land = With([](Pose& p) {
      p.body = {0, 2.85f, 0};
      p.legBackRot = 8;
      p.legFrontRot = -8;
    });
    return std::vector<Key>{
        {0, Pose{}}, {len * 0.2f, crouch}, {len * 0.5f, air}, {len * 0.82f, land}, {len, Pose{}}};
  };
  a.AddClip(MakeClip("Jump2", false, hop(0.55f, 28, 0.4f)));
  a.AddClip(MakeClip("Jump3", false, hop(0.9f, 40, 0.45f)));

  Pose fall = With([](Pose& p) {
    p.body = {0, 3.3f, 0};
    p.legBackRot = -20;
    p.legFrontRot = 26;
    p.armRot = kIdleStringArm + 70;
  });
  Pose squash = With([](Pose& p) {
    p.body = {0, 2.55f, 0};
    p.torso = {0, -0.12f, 0};
    p.torsoRot = -10;
    p.headRot = -6;
    p.legBackRot = 22;
    p.legFrontRot = -22;
  });
  Pose rise = With([](Pose& p) {
    p.body = {0, 3.08f, 0};
    p.headRot = 4;
  });
  a.AddClip(
      MakeClip("startGame", false, {{0, fall}, {0.12f, squash}, {0.32f, rise}, {0.6f, rest}}));

  Pose cheer = With([](Pose& p) {
    p.torsoRot = 6;
    p.headRot = 10;
    p.torso = {0, 0.08f, 0};
    p.armRot = 165;
    p.foreRot = 12;
  });
  a.AddClip(MakeClip("x3Arrow", false, {{0, rest}, {0.15f, cheer}, {0.45f, cheer}, {0.6f, rest}}));

  // The blow peaks at 0.07 seconds and eases off over the next 0.28. Positive angles and negative
  // x lean back, as an unflipped archer faces +x.
  auto flinch = [&](const std::string& name, std::function<void(Pose&)> edit) {
    a.AddClip(MakeClip(name, false, {{0, rest}, {0.07f, With(edit)}, {0.35f, rest}}));
  };
  flinch("hitHead", [](Pose& p) {
    p.headRot = 20;
    p.headOffset = {-0.1f, 0, 0};
    p.torsoRot = 5;
  });
  flinch("hitBody", [](Pose& p) {
    p.torsoRot = 11;
    p.torso = {-0.12f, -0.05f, 0};
    p.headRot = 8;
    p.armRot = kIdleStringArm + 25;
  });
  flinch("hitFoot", [](Pose& p) {
    p.body = {0, 2.9f, 0};
    p.legFrontRot = -24;
    p.legBackRot = -10;
    p.torsoRot = -9;
    p.headRot = -5;
  });
  return out;
}

void AddArcherClips(engine::Animator& a) {
  // Built on the first call and kept for the run of the program. Animators filled here hold the
  // same clip objects, so changing a clip through one would change it for the others.
  static const std::vector<std::shared_ptr<engine::AnimationClip>> clips = BuildArcherClips();
  for (const auto& c : clips) a.AddClip(c);
  a.defaultClip = "Idle";
}

void BuildArcherFigure(GameObject& root, const FigureLook& look, ArcherRig& rig) {
  const int ragdoll = BattleLayers::Ragdoll;
  const std::string& pre = look.parts;
  // Clears pointers and lists left from an earlier build; without it the push_back calls below
  // would append to the old bodies and hinges.
  rig = ArcherRig{};
  rig.root = &root;
  // Replaces the root's own scale, so a flip to face left has to be applied after this call or on
  // a parent.
  root.transform()->SetLocalScale({G::kScale, G::kScale, 1});
  Transform* rt = root.transform();

  // Body root: the animator and the root body of the ragdoll.
  GameObject* body = Child(rt, "body", G::kBodyRest, 0, ragdoll);
  rig.body = body->transform();
  rig.rigBody = StaticBody(body, 1.0f);
  // `rigids` collects the body, legs, head and bow arm. The string arm's two bodies and the arrow
  // holder's stay out, in fields of their own.
  rig.rigids.push_back(rig.rigBody);

  auto leg = [&](const char* name, Vector3 at, int order) {
    GameObject* l = Child(rig.body, name, at, 0, ragdoll);
    Draw(l, pre + kLegPicture, order);
    Rigidbody2D* rb = StaticBody(l, 0.5f);
    // The leg hangs down from the hip: the box covers -0.1 to -2.7, and with the hip at 3 - 0.25 =
    // 2.75 it ends 0.05 above the root.
    Box(l, {0.5f, 2.6f}, {0.05f, -1.4f});
    rig.rigids.push_back(rb);
    rig.hinges.push_back(Joint(l, rig.rigBody, -45, 45));
    return l->transform();
  };
  rig.legBack = leg("legB", kLegBack, kLegBackOrder);
  rig.legFront = leg("legF", kLegFront, kLegFrontOrder);

  // The torso gets a collider but no body, so its box belongs to the body root. That is why the
  // head and bow arm hinge on rigBody and not on the torso.
  GameObject* torso = Child(rig.body, "torso", {0, 0, 0}, 0, ragdoll);
  rig.torso = torso->transform();
  Draw(torso, pre + kTorsoPicture, kTorsoOrder);
  Box(torso, {1.5f, 2.1f}, {0, 0.55f});

  // Head with the headgear socket.
  GameObject* head = Child(rig.torso, "head", kNeck, 0, ragdoll);
  rig.head = head->transform();
  Draw(head, pre + kHeadPicture, kHeadOrder);
  Rigidbody2D* headBody = StaticBody(head, 0.6f);
  auto* skull = head->AddComponent<engine::CircleCollider2D>(1.15f);
  skull->set_offset({kHeadCentre.x, kHeadCentre.y});
  rig.rigids.push_back(headBody);
  rig.hinges.push_back(Joint(head, rig.rigBody, -30, 30));
  rig.headPosSpawn = Child(rig.head, "headPosSpawn", kHeadCentre)->transform();
  rig.headPos = Child(rig.head, "headPos", kHeadCentre)->transform();
  if (!look.gear.empty()) {
    GameObject* gear = Child(rig.headPosSpawn, "gear", {0, 0, 0});
    Draw(gear, look.gear, kGearOrder);
  }

  // String arm: two bodies on hinges, posed by the clips or onto the string while static;
  // the hinges hold only a dead archer's limp arm.
  GameObject* armS = Child(rig.torso, "armS", kStringShoulder, kIdleStringArm, ragdoll);
  Draw(armS, pre + kUpperArmPicture, kStringArmOrder);
  rig.rid1 = StaticBody(armS, 20);
  // Not simulated, so the arm's box touches nothing while the clips pose it.
  rig.rid1->set_simulated(false);
  Box(armS, {0.4f, kUpperArm}, {0, -kUpperArm * 0.5f});
  rig.hinge1 = armS->AddComponent<engine::HingeJoint2D>();
  rig.hinge1->set_connectedBody(rig.rigBody);
  rig.hinge1->set_enabled(false);

  GameObject* fore = Child(armS->transform(), "fore", {0, -kUpperArm, 0}, kIdleForearm, ragdoll);
  Draw(fore, pre + kForearmPicture, kForearmOrder);
  rig.rid2 = StaticBody(fore, 20);
  rig.rid2->set_simulated(false);
  Box(fore, {0.34f, kForearm}, {0, -kForearm * 0.5f});
  rig.hinge2 = fore->AddComponent<engine::HingeJoint2D>();
  rig.hinge2->set_connectedBody(rig.rid1);
  rig.hinge2->set_useLimits(true);
  // Limits count from the angle the forearm is built at, so that angle is subtracted: an elbow
  // angle of 28 degrees becomes 0.
  rig.hinge2->set_limits(
      {StringArm::kElbowMin - kIdleForearm, StringArm::kElbowMax - kIdleForearm});
  rig.hinge2->set_enabled(false);

  // Bow arm: the aiming code turns it; the bow frame and the holder share one axis.
  GameObject* armBow = Child(rig.torso, "armBow", kBowShoulder, G::kIdleBowArmAngle, ragdoll);
  rig.bowArm = armBow->transform();
  Draw(armBow, pre + kBowArmPicture, kBowArmOrder);
  Rigidbody2D* armBody = StaticBody(armBow, 0.4f);
  Box(armBow, {0.45f, 2.1f}, {0, -1.05f});
  rig.rigids.push_back(armBody);
  rig.hinges.push_back(Joint(armBow, rig.rigBody, -70, 70));

  // The holder's axis runs almost straight down the arm. Turning (-0.2, 0) by -84.8 degrees gives
  // about (-0.02, 0.20), so the bow sits at (-0.02, -2.14), a little nearer the shoulder than the
  // holder.
  Vector3 bowPos = G::kHolderPos + Rotate({G::kBowOnHolderAxis, 0, 0}, G::kHolderAngle);
  GameObject* bow = Child(rig.bowArm, "bow", bowPos, G::kHolderAngle);
  rig.bowFrame = bow->transform();
  rig.bowRenderer = bow->AddComponent<engine::SpriteRenderer>();
  rig.bowRenderer->sprite = BowSprite(look.bowId);
  rig.bowRenderer->SetSortingLayerName(kChars);
  rig.bowRenderer->sortingOrder = kBowOrder;

  GameObject* string = Child(rig.bowFrame, "lineArchery", {0, 0, 0});
  rig.lineArchery = string->AddComponent<engine::LineRenderer>();
  rig.lineArchery->useWorldSpace = false;
  rig.lineArchery->SetWidth(0.016f);
  rig.lineArchery->SetColor(engine::Color::FromBytes(245, 239, 224));
  rig.lineArchery->SetPositions(
      {{G::kStringX, G::kStringHalf, 0}, {G::kStringX, 0, 0}, {G::kStringX, -G::kStringHalf, 0}});
  rig.lineArchery->SetSortingLayerName(kChars);
  rig.lineArchery->sortingOrder = kStringOrder;

  GameObject* nock = Child(rig.bowFrame, "pointArchery", {-0.36f, 0, 0});
  rig.pointArchery = nock;
  // The fingers sit a little behind the marker, on the string.
  Draw(Child(nock->transform(), "fingers", {kNockFingers, 0, 0}), pre + kNockHandPicture,
       kNockHandOrder);

  GameObject* hand = Child(rig.bowArm, "leftHand", bowPos, G::kHolderAngle);
  rig.leftHand = hand->transform();
  GameObject* fingers = Child(rig.leftHand, "pointHandLeft", {0, 0, 0});
  Draw(fingers, pre + kFingersPicture, kFingersOrder);
  rig.pointHandLeft = fingers;

  GameObject* holder = Child(rig.bowArm, "arrowParrent", G::kHolderPos, G::kHolderAngle, ragdoll);
  rig.arrowHolder = holder->transform();
  rig.arrowHolderBody = StaticBody(holder, 0.3f);
  Box(holder, {1.2f, 0.3f}, {-0.6f, 0});

  // Hit zones and the points others aim at.
  const int zl = look.zoneLayer;
  // Measured from the root at rest, the zones cover about 4.85 to 7.15 for the head, 2.45 to 4.75
  // for the body and 0.1 to 2.7 for the foot.
  rig.headZone = Zone(rig.head, "Head", kHeadCentre, {2.3f, 2.3f}, zl);
  rig.bodyZone = Zone(rig.torso, "Body", {0, 0.6f, 0}, {1.6f, 2.3f}, zl);
  rig.footZone = Zone(rig.body, "Foot", {0.05f, -1.6f, 0}, {1.3f, 2.6f}, zl);
  // These two points repeat the centres of the body and foot zones and must be changed with them.
  rig.bodyPos = Child(rig.torso, "bodyPos", {0, 0.6f, 0})->transform();
  rig.footPos = Child(rig.body, "footPos", {0.05f, -1.6f, 0})->transform();

  // Shield bubble: its own body so it follows the archer as a trigger.
  if (!look.protectTag.empty()) {
    GameObject* p = Child(rt, "protect", {0, 3.9f, 0}, 0, zl);
    p->set_tag(look.protectTag);
    auto* sr = Draw(p, kShieldPicture, 60, kFx);
    sr->size = {9.4f, 9.4f};
    StaticBody(p, 1);
    p->AddComponent<engine::CircleCollider2D>(4.6f)->set_isTrigger(true);
    p->SetActive(false);
    rig.protect = p;
  }

  rig.coolDownPos = Child(rt, "coolDownPos", {0, 9.0f, 0})->transform();

  // Effects, hidden until the logic shows them.
  rig.effectContinue = Effect(rt, "effectContinue", {0, 3.8f, 0}, kAuraPicture, 10,
                              engine::Color(0.55f, 0.95f, 1, 0.9f), kFx, 20);
  Spray(rig.effectContinue, engine::Color(0.7f, 1, 1, 1), engine::Color(0.4f, 0.8f, 1, 0), 40, 0.9f,
        0.05f, 0.1f, nullptr, kFx, 21);
  rig.effLight = Effect(rt, "eff_light", {0, 4.2f, 0}, kFlashPicture, 12,
                        engine::Color(1, 1, 0.85f, 0.9f), kFx, 22);
  rig.effAura = Effect(rt, "eff_aura", {0, 3.6f, 0}, kAuraPicture, 9.5f,
                       engine::Color(1, 0.8f, 0.35f, 0.95f), kChars, kAuraOrder);
  Spray(rig.effAura, engine::Color(1, 0.85f, 0.3f, 1), engine::Color(1, 0.35f, 0.1f, 0), 25, 0.7f,
        0.04f, 0.08f, nullptr, kChars, kAuraOrder + 1);
  // Hangs from the torso, so the flames follow the clips' movement; the other effects are fixed to
  // the root.
  rig.fireEffectBody =
      Effect(rig.torso, "fireEffectBody", {0, 0.6f, 0}, nullptr, 0, engine::Color::white(), kFx, 0);
  Spray(rig.fireEffectBody, engine::Color(1, 0.9f, 0.5f, 1), engine::Color(0.9f, 0.2f, 0.05f, 0),
        45, 0.8f, 0.08f, 0.16f, kFlamePicture, kFx, 30);

  // Clips last: the animator binds bones by path.
  rig.bodyAnimator = body->AddComponent<engine::Animator>();
  AddArcherClips(*rig.bodyAnimator);

  // Stores a copy, so it has to come after the last field is set; later changes to the caller's
  // rig don't reach it.
  root.AddComponent<ArcherRigHolder>()->rig = rig;
}

// Follows the same conditions as the build: gear only if named, the shield only with a tag. For
// the prefix "figure/hero_0" the first entry is "figure/hero_0_leg.svg".
std::vector<std::string> ArcherFigurePictures(const FigureLook& look) {
  std::vector<std::string> out;
  for (const char* part : kPartPictures) out.push_back(look.parts + part);
  if (!look.gear.empty()) out.push_back(look.gear);
  if (!look.protectTag.empty()) out.push_back(kShieldPicture);
  for (const char* fx : {kAuraPicture, kFlashPicture, kFlamePicture}) out.push_back(fx);
  out.push_back(BowSpriteFile(look.bowId));
  return out;
}

// Needs a built rig; just `root` may be null, and then the figure counts as facing right.
void PoseDraw(const ArcherRig& rig, float force, float angle) {
  force = std::clamp(force, BattleTuning::MIN_FORCE_ARCHERY, BattleTuning::MAX_FORCE_ARCHERY);
  bool left = rig.root && rig.root->transform()->lossyScale().x < 0;
  // For a flipped figure the angle is negated, so the bounds are negated and swapped as well: 30
  // becomes -30, held between minus the maximum and minus the minimum.
  float a =
      left ? std::clamp(-angle, -BattleTuning::MAX_ANGLE_ARCHERY, -BattleTuning::MIN_ANGLE_ARCHERY)
           : std::clamp(angle, BattleTuning::MIN_ANGLE_ARCHERY, BattleTuning::MAX_ANGLE_ARCHERY);
  // This sets the world rotation, so the aim doesn't depend on how far the torso leans at that
  // moment.
  rig.bowArm->SetRotation(a);
  // Point by point: a list made for SetPositions would be an allocation per pose.
  rig.lineArchery->SetPositionCount(3);
  rig.lineArchery->SetPosition(0, {G::kStringX, G::kStringHalf, 0});
  // At a force of 0.55 the middle is at -0.35 and the string is straight; at 2.1 it is drawn back
  // to -1.9. The marker below stays 0.3 ahead of it at any pull.
  rig.lineArchery->SetPosition(1, {0.2f - force, 0, 0});
  rig.lineArchery->SetPosition(2, {G::kStringX, -G::kStringHalf, 0});
  rig.pointArchery->transform()->SetLocalPosition({0.5f - force, 0, 0});
}


// The clips key the same two arm bones, so this has to run after them in the frame to have the
// last word. The target is taken from the marker's space to world space, which brings in pull, aim
// and flip. `rig` must come from a built figure before the first frame, as its pointers aren't
// tested.
void StringArmReach::LateUpdate() {
  Vector3 hand = rig.pointArchery->transform()->TransformPoint(StringArm::kFingers);
  StringArm::Reach(*rig.rid1->transform(), *rig.rid2->transform(), hand);
}

}  // namespace app
