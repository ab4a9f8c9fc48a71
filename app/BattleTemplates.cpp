/*
 * Builds the battle's heroes, arrows, platform and effects in code and registers a builder for
 * each under its resource path. A builder first assembles pictures, colliders and particles, then,
 * when battle logic is compiled in, adds the gameplay component and points its fields at those
 * parts. The figure code hands its parts over in an ArcherRig, while the arrow's parts are found
 * again by child name, so names and creation order matter. Platform, arrow and enemy art also have
 * builders callable from outside.
 */
#include "BattleTemplates.hpp"

#include <array>

#include "BattleArt.hpp"
#include "BattleTemplatesFx.hpp"
#include "TemplateParts.hpp"
#include "BattleTemplatesLogic.hpp"
#include "SceneryTemplates.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/EleCoolDown.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#if STAIRSHOT_BATTLE_LOGIC
#include "battle/Arrow.hpp"
#include "battle/BoxTrigger.hpp"
#include "battle/DestroyObjectInTime.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjBase.hpp"
#include "battle/ObjTimeLife.hpp"
#include "battle/Platform.hpp"
#endif

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

const char* kFx = BattleSorting::Effects;

// The bow each hero figure is drawn with before the battle sets the worn one.
constexpr std::array<int, kHeroArtCount> kHeroBow{0, 1, 3, 2, 6, 7};

// Trail colours by trail index (the arrow picks one by bow id).
const std::array<std::pair<Color, Color>, 8> kTrails{{
    {Color(1, 1, 1, 0.8f), Color(0.8f, 0.9f, 1, 0)},
    {Color(0.55f, 1, 0.45f, 0.85f), Color(0.2f, 0.7f, 0.2f, 0)},
    {Color(0.75f, 0.5f, 1, 0.85f), Color(0.4f, 0.2f, 0.8f, 0)},
    {Color(1, 0.55f, 0.35f, 0.85f), Color(0.8f, 0.2f, 0.1f, 0)},
    {Color(1, 0.8f, 0.25f, 0.9f), Color(1, 0.3f, 0.05f, 0)},
    {Color(0.6f, 0.95f, 1, 0.9f), Color(0.3f, 0.6f, 1, 0)},
    {Color(1, 0.95f, 0.4f, 0.9f), Color(0.3f, 0.4f, 1, 0)},
    {Color(1, 0.92f, 0.6f, 0.9f), Color(1, 0.7f, 0.2f, 0)},
}};

// Adds one sprite to an object. A size of zero or less leaves the renderer's size untouched, which
// the countdown digits use because their parent's scale enlarges them.
engine::SpriteRenderer* Picture(GameObject* go, const std::string& file, float size,
                                const char* layer, int order, Color tint = Color::white()) {
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load(file);
  if (size > 0) sr->size = {size, size};
  sr->color = tint;
  sr->SetSortingLayerName(layer);
  sr->sortingOrder = order;
  return sr;
}

// Pop-in scale and fade-out of a picture, played when the effect is switched on.
void PopClip(GameObject* go, float length, float peak) {
  auto* a = go->AddComponent<engine::Animator>();
  auto& c = a->AddClip("play", false);
  // With length 0.3 and peak 1.3, the scale grows from 0.3 to 1.3 in the first 0.06 s and settles
  // at 1 by 0.3 s.
  c.Scale("", {{0, {0.3f, 0.3f, 1}}, {length * 0.2f, {peak, peak, 1}}, {length, {1, 1, 1}}});
  // Alpha stays 1 for the first 60% of the clip and then falls to 0. It is written straight into
  // the sprite colour, so the clip replaces any alpha given by the tint.
  c.Float("", {{0, 1}, {length * 0.6f, 1}, {length, 0}}, [](GameObject& g, float v) {
    if (auto* sr = g.GetComponent<engine::SpriteRenderer>()) sr->color.a = v;
  });
  a->defaultClip = "play";
}

#if STAIRSHOT_BATTLE_LOGIC
// Ties a hit zone to its body part and owner. The owner is kept as a plain pointer, here the
// component on the figure's root.
void AddZone(GameObject* zone, BodyParts part, Person* p) {
  auto* t = zone->AddComponent<BoxTrigger>();
  t->bodyParts = part;
  t->person = p;
}

// Shared by heroes and enemies. The rig must already be filled by BuildArcherFigure, since the bow
// arm, left hand and arrow holder are dereferenced without a check. The pointers are copied out,
// so the rig itself may be a local of the caller.
void FillPerson(Person& p, const ArcherRig& r) {
  p.handLeft_rotate = r.bowArm->gameObject()->AddComponent<ObjBase>();
  p.leftHand = r.leftHand->gameObject()->AddComponent<ObjBase>();
  p.arrowParrent = r.arrowHolder->gameObject()->AddComponent<ObjBase>();
  p.lineArchery = r.lineArchery;
  p.pointArchery = r.pointArchery;
  p.pointHandLeft = r.pointHandLeft;
  p.body_animator = r.bodyAnimator;
  p.rigBody = r.rigBody;
  p.hinges = r.hinges;
  p.rigids = r.rigids;
  p.rid1 = r.rid1;
  p.rid2 = r.rid2;
  p.fireEffectBody = r.fireEffectBody;
  p.bowRenderer = r.bowRenderer;
  p.bodyObject = r.body;
  AddZone(r.headZone, BodyParts::Head, &p);
  AddZone(r.bodyZone, BodyParts::Body, &p);
  AddZone(r.footZone, BodyParts::Foot, &p);
}

// The match is exact and case-sensitive; any other name, including an empty one, gives the plain
// Enemy. A new subclass needs its own line here to be created.
Enemy* AddEnemyClass(GameObject& root, const std::string& cls) {
  if (cls == "Majinbuu") return root.AddComponent<Majinbuu>();
  if (cls == "Cell") return root.AddComponent<Cell>();
  if (cls == "Frieza1") return root.AddComponent<Frieza1>();
  if (cls == "Janemba") return root.AddComponent<Janemba>();
  if (cls == "Taopaipai") return root.AddComponent<Taopaipai>();
  return root.AddComponent<Enemy>();
}
#endif

// The figure is built before the component is added, because FillPerson and the assignments after
// it read the rig that step fills.
void BuildHero(GameObject& root, int heroId) {
  ArcherRig rig;
  BuildArcherFigure(root, HeroFigureLook(heroId), rig);
#if STAIRSHOT_BATTLE_LOGIC
  Hero* h = root.AddComponent<Hero>();
  FillPerson(*h, rig);
  h->heroId = heroId;
  h->headPosSpawn = rig.headPosSpawn;
  h->headPos = rig.headPos;
  h->bodyPos = rig.bodyPos;
  h->footPos = rig.footPos;
  h->protect = rig.protect;
  h->hinge1 = rig.hinge1;
  h->hinge2 = rig.hinge2;
  h->effectContinue = rig.effectContinue;
  h->eff_light = rig.effLight;
  h->eff_aura = rig.effAura;
#endif
}

void BuildHair(GameObject& root, int heroId, int level) {
  // Hair is a template of its own, apart from the figure. Hero 2 at level 1 loads
  // "hair/hero_2_hair_1.svg".
  auto* sr = root.AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::Sprite::Load("hair/hero_" + std::to_string(heroId) + "_hair_" +
                                    std::to_string(level) + ".svg");
  sr->SetSortingLayerName(BattleSorting::Characters);
  sr->sortingOrder = 31;
}

// One platform step is STEP_H tall and STEP_W wide; the outline margin is M (see the
// generator). Pivots put each piece's top edge, and a step's riser edge, on its position.
constexpr float kStepW = 0.5f, kStepH = 0.4f, kBaseHalf = 3.8f, kBaseT = 0.34f, kMargin = 0.04f;

void BuildPlatform(GameObject& root) {
  // The component receives the pieces in build order: index 0 is the base and indices 1 to 5 are
  // the steps of the same number.
  auto pieces = BuildPlatformPieces(root);
#if STAIRSHOT_BATTLE_LOGIC
  root.AddComponent<Platform>()->sprs = pieces;
#else
  (void)pieces;
#endif
}

void BuildArrow(GameObject& root) {
  // Must come first: the lookups below find the components and children it creates. The child
  // lookups are dereferenced at once, so renaming a child there means renaming it here too.
  BuildArrowArt(root);
#if STAIRSHOT_BATTLE_LOGIC
  auto* a = root.AddComponent<Arrow>();
  a->rigid = root.GetComponent<engine::Rigidbody2D>();
  a->arrowHead = root.transform()->Find("arrowHead")->gameObject();
  a->cir2d = root.GetComponent<engine::CircleCollider2D>();
  a->spr = root.GetComponent<engine::SpriteRenderer>();
  a->fireEff = root.transform()->Find("fireEff")->gameObject();
  // Eight matches the trails made in BuildArrowArt and the entries of kTrails; the three have to
  // change together.
  for (int i = 0; i < 8; ++i)
    a->trailEff[static_cast<size_t>(i)] =
        root.transform()->Find("trail_" + std::to_string(i))->gameObject();
  a->anim = root.GetComponent<engine::Animator>();
#endif
}

// Hit spark: parented to a zone at scale 1, so its picture is in figure units.
void BuildHitSpark(GameObject& root) {
  GameObject* pic = Child(root.transform(), "spark");
  Picture(pic, "fx/spark.svg", 2.6f, kFx, 70);
  PopClip(pic, 0.3f, 1.3f);
  Burst(&root, 12, 1.6f, 0.05f, Color(1, 0.97f, 0.7f, 1), Color(1, 0.5f, 0.1f, 0), -3, nullptr,
        71, 0.35f);
#if STAIRSHOT_BATTLE_LOGIC
  // Longer than the 0.3 s pop clip, so the picture has faded out before the time is up.
  root.AddComponent<ObjTimeLife>()->timeLife = 0.4f;
#endif
}

// Headshot: shown in the world above the archer's head.
void BuildHeadshot(GameObject& root) {
  GameObject* pic = Child(root.transform(), "burst");
  Picture(pic, "fx/headshot.svg", 0.8f, kFx, 80);
  // The picture keeps full alpha until 0.48 s, then fades until 0.8 s, just inside the 0.85 s
  // timer below.
  PopClip(pic, 0.8f, 1.35f);
  Burst(&root, 18, 2.2f, 0.07f, Color(1, 0.85f, 0.3f, 1), Color(1, 0.2f, 0.1f, 0), -2,
        "fx/spark.svg", 81, 0.6f);
#if STAIRSHOT_BATTLE_LOGIC
  // Hidden after its clip; the headshot list reuses hidden ones.
  root.AddComponent<DestroyObjectInTime>()->time = 0.85f;
#endif
}

// Healing glow: spawned under the hero, its first child holds the particles.
void BuildHeal(GameObject& root) {
  GameObject* plus = Child(root.transform(), "particles", {0, 1.5f, 0});
  auto* ps = plus->AddComponent<engine::ParticleSystem>();
  // At 14 particles a second living at most 1.1 s, about 15 are alive at once, well under this
  // cap.
  ps->SetMaxParticles(40);
  ps->emissionRate = 14;
  ps->duration = 2;
  ps->coneAngle = 25;
  ps->shapeRadius = 0.35f;
  ps->startSpeedMin = 0.4f;
  ps->startSpeedMax = 0.8f;
  ps->startLifetimeMin = 0.7f;
  ps->startLifetimeMax = 1.1f;
  ps->startSizeMin = 0.08f;
  ps->startSizeMax = 0.13f;
  // The positive y pull speeds the plus signs upward instead of letting them drop.
  ps->gravity = {0, 0.3f};
  ps->startColor = Color(0.7f, 1, 0.7f, 1);
  ps->endColor = Color(0.3f, 1, 0.5f, 0);
  ps->endSizeFactor = 0.6f;
  ps->sprite = engine::Sprite::Load("fx/plus.svg");
  ps->SetSortingLayerName(kFx);
  ps->sortingOrder = 66;
  // Created after the particles so that they remain the first child. It sorts at 65, one below
  // them, so the plus signs show in front of the glow.
  GameObject* glow = Child(root.transform(), "glow", {0, 3.6f, 0});
  Picture(glow, "fx/heal_glow.svg", 9.5f, kFx, 65, Color(1, 1, 1, 0.85f));
}

// Congratulation: confetti and stars around the point it is spawned at (world units).
void BuildCongratulation(GameObject& root) {
  const std::array<Color, 4> colours{Color::FromBytes(255, 216, 74), Color::FromBytes(232, 67, 79),
                                     Color::FromBytes(63, 167, 245), Color::FromBytes(79, 208, 122)};
  for (size_t i = 0; i < colours.size(); ++i) {
    GameObject* c = Child(root.transform(), "confetti");
    // The end colour repeats the start colour with alpha 0, so each piece fades without changing
    // hue. The sorting orders run from 90 to 93, leaving the stars at 95 in front.
    auto* ps = Burst(c, 24, 5.0f, 0.16f, colours[i], Color(colours[i].r, colours[i].g,
                                                           colours[i].b, 0),
                     -5, "fx/confetti.svg", 90 + static_cast<int>(i), 1.6f);
    // The fixed seeds 17, 48, 79 and 110 differ, so the four colours do not share one scatter
    // pattern.
    ps->SetSeed(static_cast<uint32_t>(17 + i * 31));
    ps->coneAngle = 60;
    ps->endSizeFactor = 0.9f;
  }
  GameObject* star = Child(root.transform(), "stars");
  Burst(star, 10, 3.0f, 0.3f, Color(1, 1, 0.8f, 1), Color(1, 0.8f, 0.3f, 0), -1, "star.svg", 95,
        1.2f);
}

void BuildCountDown(GameObject& root) {
  // The bar comes first: it calls back in the frame the digits would hide the element.
  auto* bar = root.AddComponent<EleCoolDown>();
  auto* cd = root.AddComponent<CountDown>();
  GameObject* ring = Child(root.transform(), "ring");
  cd->ring = Picture(ring, "fx/countdown_ring.svg", 3.2f, kFx, 75);
  GameObject* tick = Child(ring->transform(), "tick");
  // A child of the ring, so it follows the ring's transform. It starts fully transparent and shows
  // only once its alpha is raised.
  cd->tick = Picture(tick, "fx/countdown_tick.svg", 3.2f, kFx, 76, Color(1, 1, 1, 0));
  GameObject* digits = Child(root.transform(), "digits");
  // The digit sprites are added with size 0 and keep their own size; this scale is what enlarges
  // them.
  digits->transform()->SetLocalScale({2.4f, 2.4f, 1});
  cd->tens = Picture(Child(digits->transform(), "tens"), "fx/digit_0.svg", 0, kFx, 77);
  cd->ones = Picture(Child(digits->transform(), "ones"), "fx/digit_0.svg", 0, kFx, 77);
  // Only the ones digit is visible until the tens renderer is enabled.
  cd->tens->set_enabled(false);
  GameObject* back = Child(root.transform(), "bar");
  back->transform()->SetLocalPosition({0, -2.35f, 0});
  auto* well = back->AddComponent<engine::ShapeRenderer>();
  well->shape = engine::ShapeRenderer::Shape::RoundedRectangle;
  well->size = {3.8f, 0.6f};
  well->cornerRadius = 0.3f;
  well->color = Color(0.08f, 0.06f, 0.12f, 0.8f);
  well->SetSortingLayerName(kFx);
  well->sortingOrder = 74;
  GameObject* fillGo = Child(back->transform(), "fill");
  // Half of the 3.6 width to the left, which together with the left-edge pivot centres the full
  // bar in its well. Changing the width then moves only the right end. The 3.8 by 0.6 well leaves
  // a 0.1 border on every side.
  fillGo->transform()->SetLocalPosition({-1.8f, 0, 0});
  auto* fill = fillGo->AddComponent<engine::ShapeRenderer>();
  fill->shape = engine::ShapeRenderer::Shape::RoundedRectangle;
  fill->pivot = {0, 0.5f};
  fill->size = {3.6f, 0.4f};
  fill->cornerRadius = 0.2f;
  fill->color = Color::FromBytes(255, 120, 60);
  fill->SetSortingLayerName(kFx);
  fill->sortingOrder = 75;
  bar->cooldownSlider = fill;
  // Must equal the fill's starting width above, or the bar's full length and its drawn length
  // would disagree.
  bar->fullWidth = 3.6f;
}

}  // namespace

// The macro has to be defined as a number in every build: the #if lines would read a missing one
// as 0, but this expression would not compile.
bool BattleLogicBuiltIn() { return STAIRSHOT_BATTLE_LOGIC != 0; }

// Describes the figure for a hero id; id 3 gives "figure/hero_3" with bow 2.
FigureLook HeroFigureLook(int heroId) {
  // Out-of-range ids, such as -1, become hero 0 before the id is used to index kHeroBow.
  if (heroId < 0 || heroId >= kHeroArtCount) heroId = 0;
  FigureLook f;
  f.parts = "figure/hero_" + std::to_string(heroId);
  f.bowId = kHeroBow[static_cast<size_t>(heroId)];
  f.zoneLayer = BattleLayers::HeroZone;
  f.protectTag = "Protect";
  f.hero = true;
  return f;
}

// The class name decides two things that must agree: whether the figure is built with a shield,
// and which Enemy component drives it. In an art-only build it affects the shield alone.
void BuildEnemyFigure(GameObject& root, const EnemyLook& look, const std::string& className) {
  ArcherRig rig;
  // Only the shield-raising kinds carry a shield.
  BuildArcherFigure(root, EnemyFigureLook(look, ClassRaisesShield(className)), rig);
#if STAIRSHOT_BATTLE_LOGIC
  Enemy* e = AddEnemyClass(root, className);
  FillPerson(*e, rig);
  e->coolDownPos = rig.coolDownPos;
  e->protect = rig.protect;
#else
  (void)className;
#endif
}

// Steps count from 1, and each higher one lies 0.5 further left and 0.4 further up. With x1 at
// -0.5, step 1 is at (-0.5, 0.4) and step 5 at (-2.5, 2).
engine::Vector3 StepPosition(int k, float x1) {
  return {x1 - kStepW * static_cast<float>(k - 1), kStepH * static_cast<float>(k), 0};
}

// Builds the base and five steps as children of the root and returns their renderers in that
// order. It adds no gameplay component, so it works in art-only builds too.
std::vector<engine::SpriteRenderer*> BuildPlatformPieces(GameObject& root) {
  std::vector<engine::SpriteRenderer*> pieces;
  auto piece = [&](const std::string& name, const std::string& file, Vector2 pivot, Vector2 box,
                   Vector2 offset, Vector3 at) {
    GameObject* go = Child(root.transform(), name.c_str(), at);
    go->set_layer(BattleLayers::Platform);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = PivotSprite(file, pivot);
    sr->SetSortingLayerName(BattleSorting::Platforms);
    auto* c = go->AddComponent<engine::BoxCollider2D>(box);
    // The sprite's pivot does not move the collider, so the offset has to line the box up with the
    // picture.
    c->set_offset(offset);
    // Every piece starts without collision; its collider must be enabled before anything can touch
    // it.
    c->set_enabled(false);
    pieces.push_back(sr);
  };
  // The picture is 0.42 tall with its margins and the pivot sits at 0.38 of that, so the base's
  // true top edge, not its outline, lies at y 0. The collider, 0.34 tall and shifted down by 0.17,
  // has its top there too.
  piece("base", "platform/base.svg", {0.5f, (kBaseT + kMargin) / (kBaseT + 2 * kMargin)},
        {2 * kBaseHalf, kBaseT}, {0, -kBaseT * 0.5f}, {0, 0, 0});
  for (int k = 1; k <= 5; ++k) {
    float h = kStepH * static_cast<float>(k);
    // Each step is a full column down to the base. Step 3 has height 1.2 and position (-1.5, 1.2);
    // its box, shifted by (-0.25, -0.6), covers x from -2 to -1.5 and y from 0 to 1.2. The pivot
    // leaves the margin out on the right and top, so the drawn riser and tread match those edges.
    piece("step_" + std::to_string(k), "platform/step_" + std::to_string(k) + ".svg",
          {(kStepW + kMargin) / (kStepW + 2 * kMargin), (h + kMargin) / (h + 2 * kMargin)},
          {kStepW, h}, {-kStepW * 0.5f, -h * 0.5f}, StepPosition(k, -0.5f));
  }
  return pieces;
}

// Makes the arrow's picture, body, tip collider, trails, flame and clips without any gameplay
// component. Child names and the root's components are what BuildArrow later looks up.
void BuildArrowArt(GameObject& root) {
  using G = ArcherGeometry;
  auto* sr = root.AddComponent<engine::SpriteRenderer>();
  sr->sprite = ArrowSprite(0);
  sr->SetSortingLayerName(kFx);
  sr->sortingOrder = 50;
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  // A static body ignores gravity, so the arrow stays where it is put until its type is changed
  // for flight. The mass and gravity scale set below matter only from then on.
  rb->set_bodyType(engine::RigidbodyType2D::Static);
  rb->set_mass(ArrowPhysics::kMass);
  rb->set_gravityScale(ArrowPhysics::kGravityScale);
  rb->set_continuous(true);
  rb->set_angularDrag(0.5f);
  auto* tip = root.AddComponent<engine::CircleCollider2D>(ArrowPhysics::kTipRadius);
  tip->set_offset({ArrowPhysics::kTipOffset, 0});
  // As a trigger the tip reports contacts without pushing what it meets. It is also disabled at
  // first, so an arrow that has not been shot hits nothing.
  tip->set_isTrigger(true);
  tip->set_enabled(false);
  root.set_tag("Arrow");
  Child(root.transform(), "arrowHead", {G::kArrowLength, 0, 0});

  // All eight trails are built in advance and switched off, so choosing one only means activating
  // a child. They sort at 48, behind the arrow at 50.
  for (int i = 0; i < 8; ++i) {
    GameObject* t = Child(root.transform(), ("trail_" + std::to_string(i)).c_str(), {0.3f, 0, 0});
    auto* ps = t->AddComponent<engine::ParticleSystem>();
    ps->SetMaxParticles(60);
    ps->emissionRate = 90;
    ps->coneAngle = 180;
    ps->startSpeedMin = 0;
    ps->startSpeedMax = 0.15f;
    ps->startLifetimeMin = 0.18f;
    ps->startLifetimeMax = 0.3f;
    // Trail 0 is drawn thinner than the coloured ones.
    ps->startSizeMin = i == 0 ? 0.035f : 0.05f;
    ps->startSizeMax = i == 0 ? 0.05f : 0.08f;
    ps->gravity = {0, 0};
    ps->startColor = kTrails[static_cast<size_t>(i)].first;
    ps->endColor = kTrails[static_cast<size_t>(i)].second;
    ps->endSizeFactor = 0.2f;
    ps->SetSortingLayerName(kFx);
    ps->sortingOrder = 48;
    t->SetActive(false);
  }
  // The flame sits 0.3 behind the tip and stays off until activated. Its upward pull makes it
  // rise, and order 51 puts it in front of the shaft.
  GameObject* fire = Child(root.transform(), "fireEff", {G::kArrowLength - 0.3f, 0, 0});
  auto* ps = fire->AddComponent<engine::ParticleSystem>();
  ps->SetMaxParticles(50);
  ps->emissionRate = 60;
  ps->coneAngle = 40;
  ps->shapeRadius = 0.02f;
  ps->startSpeedMin = 0.1f;
  ps->startSpeedMax = 0.35f;
  ps->startLifetimeMin = 0.2f;
  ps->startLifetimeMax = 0.4f;
  ps->startSizeMin = 0.06f;
  ps->startSizeMax = 0.1f;
  ps->gravity = {0, 0.8f};
  ps->startColor = Color(1, 0.9f, 0.5f, 1);
  ps->endColor = Color(0.9f, 0.2f, 0.05f, 0);
  ps->sprite = engine::Sprite::Load("fx/flame.svg");
  ps->SetSortingLayerName(kFx);
  ps->sortingOrder = 51;
  fire->SetActive(false);

  auto* anim = root.AddComponent<engine::Animator>();
  auto alpha = [](GameObject& g, float v) {
    if (auto* s = g.GetComponent<engine::SpriteRenderer>()) s->color.a = v;
  };
  // Writes alpha 1 throughout, so playing it after a fade makes a reused arrow visible again.
  anim->AddClip("arrowIdle", true).Float("", {{0, 1}, {1, 1}}, alpha);
  // The arrow stays opaque for 0.9 s, then fades out over the next 0.6 s. This changes the shaft's
  // sprite only; trails and flame have their own renderers.
  anim->AddClip("arrowFade", false).Float("", {{0, 1}, {0.9f, 1}, {1.5f, 0}}, alpha);
  anim->defaultClip = "arrowIdle";
}

void RegisterBattleTemplates() {
  using engine::Resources;
  // An art-only build still registers every path below, so the warning is what tells that the
  // objects will not act.
  if (!BattleLogicBuiltIn())
    engine::Debug::LogWarning("battle components are not built in; templates carry art only");
  for (int h = 0; h < kHeroArtCount; ++h) {
    std::string n = std::to_string(h);
    // The ids are captured by value because the builder outlives this loop. The path uses the same
    // number the builder gets, so "Hero/hero_2" builds hero 2.
    Resources::Register("Hero/hero_" + n, [h](GameObject& root) { BuildHero(root, h); });
    for (int k = 0; k < kHairLevels; ++k)
      Resources::Register("Hero/hero_" + n + "_hair_" + std::to_string(k),
                          [h, k](GameObject& root) { BuildHair(root, h, k); });
  }
  Resources::Register("Battle/Platform", BuildPlatform);
  Resources::Register("Battle/Arrow", BuildArrow);
  Resources::Register("Effects/HitSpark", BuildHitSpark);
  Resources::Register("Effects/Headshot", BuildHeadshot);
  Resources::Register("Effects/Heal", BuildHeal);
  Resources::Register("Effects/Congratulation", BuildCongratulation);
  Resources::Register("UI/CountDown", BuildCountDown);
  RegisterSceneryTemplates();
}

}  // namespace app
