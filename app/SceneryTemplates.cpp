/*
 * Builds in code the objects a battle scene uses: the coin and damage number as registered
 * templates, and the saw, board, rope and bonus item as one-off objects in the world. Each builder
 * hangs pictures, bodies, colliders and animators on child objects. Where battle logic is compiled
 * in, it then adds the controller and hands it pointers to the parts just made, so the parts have
 * to exist first. Without that logic the same pictures and physics are built with no controller.
 * The three obstacles share one pattern: a holder, a moving child with a trigger shape, and a
 * switched-off group of bursts for the moment of breaking.
 */
#include "SceneryTemplates.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "BattleTemplatesFx.hpp"
#include "BattleTemplatesLogic.hpp"
#include "TemplateParts.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/NumberSpr.hpp"  // (its constants only: the header stands alone)
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "services/SoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#if STAIRSHOT_BATTLE_LOGIC
#include "battle/Coin.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/RopeController.hpp"
#include "battle/ShawController.hpp"
#include "battle/WoodController.hpp"
#endif

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The coin, the damage digits and the bonus item draw on this layer; the saw, board and rope draw
// on the one below. The order numbers in the builders sort parts within their layer.
const char* kFx = BattleSorting::Effects;
const char* kScene = BattleSorting::Characters;

// The size is set on the renderer but the pivot on the sprite, and a placeholder sprite keeps its
// own pivot. Parts that hang from their top edge pass {0.5, 1}, so with a placeholder they may sit
// differently. The sprite is used straight after loading, so a null result is not expected here.
engine::SpriteRenderer* Picture(GameObject* go, const std::string& file, Vector2 size,
                                const char* layer, int order, Vector2 pivot = {0.5f, 0.5f}) {
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(file);
  if (!sr->sprite->isPlaceholder()) sr->sprite->pivot = pivot;
  sr->size = size;
  sr->SetSortingLayerName(layer);
  sr->sortingOrder = order;
  return sr;
}

#if STAIRSHOT_BATTLE_LOGIC
// What every obstacle's controller drives: its sound, break effect, picture and hit shape.
void Wire(ObstaclesBase* c, engine::AudioSource* speaker, std::shared_ptr<engine::AudioClip> clip,
          GameObject* impack, engine::SpriteRenderer* pic, engine::Collider2D* shape) {
  c->audioSource = speaker;
  c->clip = std::move(clip);
  c->impack = impack;
  c->spr = pic;
  c->pcollider = shape;
}
#endif

// A burst of pieces flying out whenever the object is switched on.
engine::ParticleSystem* Pieces(GameObject* go, const char* sprite, int count, float speed,
                               float size, Color tint, float life) {
  // The end colour is the tint with alpha 0, so pieces fade out without shifting hue.
  auto* ps = Burst(go, count, speed, size, tint, Color(tint.r, tint.g, tint.b, 0), -7, sprite,
                   62, life);
  ps->shapeRadius = 0.15f;
  // Pieces shrink as they fade: one that starts at 0.16 ends near 0.11.
  ps->endSizeFactor = 0.7f;
  return ps;
}

// Sets only the output group; the clip goes to the controller separately, through Wire or the
// item's pickClip.
engine::AudioSource* Speaker(GameObject* go) {
  auto* a = go->AddComponent<engine::AudioSource>();
  a->outputGroup = "Effects";
  return a;
}

// A coin: a spinning face on a light round body, with a few sparkles around it.
void BuildCoin(GameObject& root) {
  root.set_layer(BattleLayers::Coin);
  // The picture sits on a child so that the spin scales it alone. On the root, the same clip would
  // also squash and mirror the collider and the sparkles.
  GameObject* face = Child(root.transform(), "face");
  Picture(face, "fx/coin.svg", {0.3f, 0.3f}, kFx, 60);
  auto* spin = face->AddComponent<engine::Animator>();
  // Narrowing x to 0.15 shows the coin almost edge-on, and -1 shows it mirrored as its back, so
  // one loop reads as a full turn in a second. The empty path means the animator's own object.
  spin->AddClip("spin", true)
      .Scale("", {{0, {1, 1, 1}},
                  {0.25f, {0.15f, 1, 1}},
                  {0.5f, {-1, 1, 1}},
                  {0.75f, {0.15f, 1, 1}},
                  {1.0f, {1, 1, 1}}});
  spin->defaultClip = "spin";
  GameObject* glint = Child(root.transform(), "sparkle");
  auto* ps = glint->AddComponent<engine::ParticleSystem>();
  // The cap leaves ample room: 7 sparkles a second living at most 0.45 s make about 3 at a time.
  ps->SetMaxParticles(12);
  ps->emissionRate = 7;
  ps->coneAngle = 180;
  ps->shapeRadius = 0.16f;
  ps->startSpeedMin = 0.05f;
  ps->startSpeedMax = 0.2f;
  ps->startLifetimeMin = 0.25f;
  ps->startLifetimeMax = 0.45f;
  ps->startSizeMin = 0.08f;
  ps->startSizeMax = 0.14f;
  ps->gravity = {0, 0};
  ps->startColor = Color(1, 1, 0.9f, 1);
  ps->endColor = Color(1, 0.85f, 0.3f, 0);
  ps->startSizeFactor = 1;
  ps->endSizeFactor = 0.1f;
  ps->sprite = engine::Sprite::Load("scenery/sparkle.svg");
  ps->SetSortingLayerName(kFx);
  ps->sortingOrder = 61;
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->set_bodyType(engine::RigidbodyType2D::Static);  // launched by the coin itself
  // Mass and drag have no effect while the body is static; they count once it is made dynamic.
  rb->set_mass(1);
  rb->set_angularDrag(2);
  // The radius is a little under half the 0.3 wide face. This collider is not a trigger, unlike
  // those of the obstacles and the item, so the coin can bounce and come to rest on things.
  auto* c = root.AddComponent<engine::CircleCollider2D>(0.13f);
  c->set_bounciness(0.35f);
  c->set_friction(0.6f);
#if STAIRSHOT_BATTLE_LOGIC
  auto* coin = root.AddComponent<Coin>();
  coin->rigidbody2d = rb;
  coin->collider2d = c;
#endif
}

// A damage number: three digit slots that pop, rise and fade.
void BuildDamageNumber(GameObject& root) {
  // The clip moves and scales this group, which leaves the root free to be placed wherever the
  // number should appear.
  GameObject* digits = Child(root.transform(), "digits");
  std::array<engine::SpriteRenderer*, 3> slots{};
  const auto& pics = DigitSprites();
  for (size_t i = 0; i < slots.size(); ++i) {
    const char* names[] = {"d0", "d1", "d2"};
    GameObject* d = Child(digits->transform(), names[i]);
    auto* sr = d->AddComponent<engine::SpriteRenderer>();
    // All three slots start with the first digit picture and no offset between them, so the number
    // is not readable until its digits are set and spread.
    sr->sprite = pics[0];
    sr->size = {0.3f, 0.42f};
    sr->SetSortingLayerName(kFx);
    sr->sortingOrder = 90;
    slots[i] = sr;
  }
  auto* anim = root.AddComponent<engine::Animator>();
  // Writes only the alpha, so a colour given to the digits survives the fade. It looks at direct
  // children only; a renderer nested deeper would not fade.
  auto alpha = [](GameObject& g, float v) {
    for (engine::Transform* ch : g.transform()->children())
      if (auto* sr = ch->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->color.a = v;
  };
  // The tracks overlap: the digits pop past their size by 0.12 s and settle at 0.3 s, rise all the
  // while to 0.7 at 1.4 s, and stay opaque until 0.9 s before fading out. No default clip is
  // named, unlike the coin's spin.
  anim->AddClip("numAnim", false)
      .Scale("digits", {{0, {NumberSpr::kPopFrom, NumberSpr::kPopFrom, 1}},
                        {0.12f, {NumberSpr::kPopPeak, NumberSpr::kPopPeak, 1}},
                        {0.3f, {1, 1, 1}}})
      .Position("digits", {{0, {0, 0, 0}}, {0.3f, {0, 0.25f, 0}}, {1.4f, {0, 0.7f, 0}}})
      .Float("digits", {{0, 1}, {0.9f, 1}, {1.4f, 0}}, alpha);
#if STAIRSHOT_BATTLE_LOGIC
  auto* n = root.AddComponent<NumberSpr>();
  n->numSprs = pics;
  n->sprs = slots;
  n->animator = anim;
  n->colorDefault = NumberSpr::HitColor();
#else
  (void)slots;
#endif
}

// Returns the saw, not its holder. The mount is the saw's sibling, so moving the saw leaves the
// mount where it is.
GameObject* BuildShaw(GameObject* holder) {
  GameObject* saw = Child(holder->transform(), "shaw");
  saw->set_tag("shaw");
  saw->set_layer(BattleLayers::Obstacle);
  // Smaller than the blade, whose half width is 0.5, so the outer 0.08 of the picture does not
  // count as a hit.
  auto* hit = saw->AddComponent<engine::CircleCollider2D>(0.42f);
  hit->set_isTrigger(true);
  GameObject* mount = Child(holder->transform(), "mount");
  Picture(mount, "scenery/saw_mount.svg", {0.18f, 2.05f}, kScene, 3, {0.5f, 1.0f});
  GameObject* blade = Child(saw->transform(), "blade");
  auto* pic = Picture(blade, "scenery/saw_0.svg", {1.0f, 1.0f}, kScene, 5);
  auto* anim = saw->AddComponent<engine::Animator>();
  // Only the blade turns, once every 0.45 s. The burst group hangs on the saw itself, so its
  // pieces do not whirl round with the blade.
  anim->AddClip("spin", true).Rotation("blade", {{0, 0}, {0.45f, -360}});
  anim->defaultClip = "spin";
  // Both bursts share this parent, so switching it on sets off shards and sparks together.
  GameObject* impack = Child(saw->transform(), "impack");
  Pieces(Child(impack->transform(), "shards"), "scenery/shard_metal.svg", 14, 3.2f, 0.16f,
         Color::white(), 0.9f);
  Pieces(Child(impack->transform(), "sparks"), "scenery/sparkle.svg", 10, 2.4f, 0.2f,
         Color(1, 0.9f, 0.5f, 1), 0.5f);
  impack->SetActive(false);
  auto* speaker = Speaker(saw);
#if STAIRSHOT_BATTLE_LOGIC
  auto* c = saw->AddComponent<ShawController>();
  Wire(c, speaker, SoundManager::ClipOf(TypeSoundSE::Saw), impack, pic, hit);
  c->animator = anim;
  // The list index equals the number in the file name, and index 0 is the picture the blade
  // already shows.
  for (int i = 0; i < 3; ++i)
    c->sprite_shaws.push_back(
        engine::Sprite::Load(std::string("scenery/saw_").append(std::to_string(i)).append(".svg")));
#else
  (void)speaker;
  (void)pic;
#endif
  return saw;
}

GameObject* BuildWood(GameObject* holder) {
  // The hinge needs a second body to hang from. A static one on the holder stays put while the
  // board swings.
  auto* anchorBody = holder->AddComponent<engine::Rigidbody2D>();
  anchorBody->set_bodyType(engine::RigidbodyType2D::Static);
  GameObject* board = Child(holder->transform(), "wood");
  board->set_layer(BattleLayers::Obstacle);
  // Short enough that a lob over it can still reach a head at its height.
  auto* pic = Picture(board, "scenery/board.svg", {0.4f, 1.2f}, kScene, 5);
  auto* rb = board->AddComponent<engine::Rigidbody2D>();
  rb->set_mass(1.2f);
  rb->set_angularDrag(0.9f);
  rb->set_gravityScale(1);
  auto* box = board->AddComponent<engine::BoxCollider2D>(Vector2{0.34f, 1.15f});
  // As a trigger the box reports overlaps but does not push what touches it; the body still swings
  // under gravity and the hinge.
  box->set_isTrigger(true);
  // Pinned a little above its middle, so gravity brings it back upright after a hit.
  auto* hinge = board->AddComponent<engine::HingeJoint2D>();
  hinge->set_connectedBody(anchorBody);
  hinge->set_anchor({0, 0.16f});
  // Same point as the hinge anchor, so the bolt stays in place as the board turns about it. Change
  // both together.
  GameObject* bolt = Child(board->transform(), "bolt", {0, 0.16f, 0});
  Picture(bolt, "scenery/bolt.svg", {0.16f, 0.16f}, kScene, 6);
  GameObject* impack = Child(board->transform(), "impack");
  Pieces(Child(impack->transform(), "splinters"), "scenery/splinter.svg", 16, 2.8f, 0.22f,
         Color::white(), 1.0f);
  impack->SetActive(false);
  auto* speaker = Speaker(board);
#if STAIRSHOT_BATTLE_LOGIC
  auto* c = board->AddComponent<WoodController>();
  c->rigBody = rb;
  Wire(c, speaker, SoundManager::ClipOf(TypeSoundSE::Board), impack, pic, box);
#else
  (void)speaker;
  (void)pic;
#endif
  return board;
}

GameObject* BuildRope(GameObject* holder) {
  // Picture, knot, hit box and burst are all placed from this length, so changing it keeps them in
  // step.
  constexpr float kLength = 3.0f;
  auto* anchorBody = holder->AddComponent<engine::Rigidbody2D>();
  anchorBody->set_bodyType(engine::RigidbodyType2D::Static);
  // Belongs to the holder, not the rope, so it does not swing.
  GameObject* hook = Child(holder->transform(), "hook", {0, 0.02f, 0});
  Picture(hook, "scenery/rope_hook.svg", {1.0f, 0.36f}, kScene, 7);
  GameObject* rope = Child(holder->transform(), "rope");
  rope->set_layer(BattleLayers::Obstacle);
  // The top pivot puts the rope's origin at its upper end, where the hinge holds it. The extra
  // 0.04 runs on beneath the knot, which is drawn above the rope.
  auto* pic = Picture(rope, "scenery/rope.svg", {0.16f, kLength + 0.04f}, kScene, 5, {0.5f, 1.0f});
  GameObject* knot = Child(rope->transform(), "knot", {0, -kLength, 0});
  Picture(knot, "scenery/rope_knot.svg", {0.32f, 0.44f}, kScene, 6);
  auto* rb = rope->AddComponent<engine::Rigidbody2D>();
  rb->set_mass(20);
  rb->set_angularDrag(0.25f);
  auto* box = rope->AddComponent<engine::BoxCollider2D>(Vector2{0.16f, kLength});
  // The box is centred on its offset, so a shift of -1.5 makes it cover the rope from 0 down to
  // -3.
  box->set_offset({0, -kLength / 2});
  box->set_isTrigger(true);
  auto* hinge = rope->AddComponent<engine::HingeJoint2D>();
  hinge->set_connectedBody(anchorBody);
  hinge->set_anchor({0, 0});
  GameObject* impack = Child(rope->transform(), "impack", {0, -kLength / 2, 0});
  Pieces(Child(impack->transform(), "fibres"), "scenery/fibre.svg", 16, 2.2f, 0.2f, Color::white(),
         1.0f);
  impack->SetActive(false);
  auto* speaker = Speaker(rope);
#if STAIRSHOT_BATTLE_LOGIC
  auto* c = rope->AddComponent<RopeController>();
  c->rigBody = rb;
  Wire(c, speaker, SoundManager::ClipOf(TypeSoundSE::Rope), impack, pic, box);
#else
  (void)speaker;
  (void)pic;
#endif
  return rope;
}

// The picture and the trigger are on the item itself, while the glow is a child with its own
// animator, so it can turn without turning the item.
GameObject* BuildItem(GameObject* holder, const std::array<engine::Transform*, 4>& targets) {
  GameObject* item = Child(holder->transform(), "item");
  item->set_layer(BattleLayers::Item);
  GameObject* glow = Child(item->transform(), "glow");
  Picture(glow, "scenery/item_glow.svg", {1.5f, 1.5f}, kFx, 54);
  auto* turn = glow->AddComponent<engine::Animator>();
  turn->AddClip("turn", true).Rotation("", {{0, 0}, {4, -360}});
  turn->defaultClip = "turn";
  auto* pic = Picture(item, "scenery/item_heal.svg", {0.8f, 0.8f}, kFx, 55);
  auto* circle = item->AddComponent<engine::CircleCollider2D>(0.4f);
  circle->set_isTrigger(true);
  // This animator writes the item's own local position, so the item is placed by moving its
  // holder. The path reaches 1.8 to either side and 0.18 up and down, and ends where it began, so
  // the 12 s loop has no jump.
  auto* anim = item->AddComponent<engine::Animator>();
  // Bobs while it drifts slowly from side to side across the duel.
  anim->AddClip("itemIdle", true)
      .Position("", {{0, {0, 0, 0}},
                     {1.5f, {1.2f, 0.18f, 0}},
                     {3.0f, {1.8f, 0, 0}},
                     {4.5f, {1.2f, -0.18f, 0}},
                     {6.0f, {0, 0, 0}},
                     {7.5f, {-1.2f, 0.18f, 0}},
                     {9.0f, {-1.8f, 0, 0}},
                     {10.5f, {-1.2f, -0.18f, 0}},
                     {12.0f, {0, 0, 0}}});
  auto* speaker = Speaker(item);
#if STAIRSHOT_BATTLE_LOGIC
  auto* e = item->AddComponent<ItemEarn>();
  e->spr = pic;
  e->circle = circle;
  e->eff = glow;
  // The first file is the picture the renderer starts with, so index 0 matches what is shown at
  // the start.
  for (const char* f : {"scenery/item_heal.svg", "scenery/item_power.svg",
                        "scenery/item_shield.svg", "scenery/item_three.svg"})
    e->items.push_back(engine::Sprite::Load(f));
  e->targets = targets;
  e->parrent = holder->transform();
  e->anim = anim;
  e->audioSource = speaker;
  e->pickClip = SoundManager::ClipOf(TypeSoundSE::PickUp);
#else
  (void)targets;
  (void)speaker;
#endif
  return item;
}

}  // namespace

// Registers the builder functions only; no coin or number is built here. It has to run before
// either name is asked for.
void RegisterSceneryTemplates() {
  engine::Resources::Register("Effects/Coin", BuildCoin);
  engine::Resources::Register("Effects/DamageNumber", BuildDamageNumber);
}

// The holders are created without a parent, and the three obstacle holders are switched off once
// their contents are built. The returned obstacle pointers are the children, so showing one means
// switching on its holder; activating the child alone leaves it hidden. The bonus item's holder is
// not switched off here.
BattleScenery BuildBattleScenery(engine::Transform* cameraRig) {
  BattleScenery s;
  auto holder = [](const char* name) {
    GameObject* h = GameObject::Create(name);
    return h;
  };
  GameObject* sawHolder = holder("ShawHolder");
  s.shaw = BuildShaw(sawHolder);
  sawHolder->SetActive(false);
  GameObject* woodHolder = holder("WoodHolder");
  s.wood = BuildWood(woodHolder);
  woodHolder->SetActive(false);
  GameObject* ropeHolder = holder("RopeHolder");
  s.rope = BuildRope(ropeHolder);
  ropeHolder->SetActive(false);

  // Screen points that ride with the camera (the rig sits at z −10).
  // Coins fly into the hero's health panel at the top left; the point itself shows
  // nothing (a coin drawn there peeked out from behind the panel).
  s.coinTarget = Child(cameraRig, "CoinTarget", {-2.25f, 4.35f, 10});
  // The item flies to the hero until the battle HUD gives it its booster buttons.
  s.item = BuildItem(holder("BonusItem"), {});
  return s;
}

}  // namespace app
