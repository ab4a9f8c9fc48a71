/*
 * Builds still-life scenes from the battle's own templates, for looking at the art without playing
 * a round. RegisterBattlePreviewScenes gives the scene manager a set of named builders, and each
 * name fixes which builder runs and where its camera looks. BuildPreview poses one moment of a
 * duel on six stairs, while BuildCast lays the art out in rows on one sheet. Both define the
 * sorting layers first, then make the camera and hang the sky on its rig, so a later move of the
 * rig carries the sky along. Figures are reached through the rig their template holds, and nothing
 * here advances a fight.
 */
#include "BattlePreviewScene.hpp"

#include <cmath>
#include <string>

#include "ArcherFigure.hpp"
#include "BattleArt.hpp"
#include "BattleTemplates.hpp"
#include "BattleTemplatesFx.hpp"
#include "GamePlayScene.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gamedata/GameTables.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Bobs the attached object, for the arrow-in-flight stand-in.
class Drift final : public engine::Component {
 public:
  // Ends of the flight in world units. Both are filled in after AddComponent, so the owner has to
  // set them before the first Update.
  Vector3 from, to;
  // Seconds for one pass; it divides the time, so it must not be zero.
  float period = 1.6f;
  void Update() override {
    // Progress runs from 0 towards 1 and then jumps back to the start. With a period of 1.6, a
    // time of 4.0 leaves 0.8, which gives t = 0.5.
    float t = std::fmod(static_cast<float>(engine::Time::time), period) / period;
    Vector3 p = from + (to - from) * t;
    // Adds an arc to the straight path: nothing at either end, and 1.4 * 0.25 = 0.35 units at the
    // middle.
    p.y += 1.4f * t * (1 - t);
    transform()->SetPosition(p);
    // Slope of the path by t, the derivative of the height above. vx is also per unit of t, so the
    // period cancels out of the angle.
    float vy = (to.y - from.y) + 1.4f * (1 - 2 * t);
    float vx = to.x - from.x;
    // The half turn goes with the negative x scale BuildPreview gives the arrow. Changing one
    // without the other makes it fly backwards.
    transform()->SetRotation(std::atan2(vy, vx) * engine::Mathf::Rad2Deg + 180);
  }
};

// One hand-laid platform. num is both the count of steps shown and the index of the top one, x1 is
// handed to StepPosition, and an sx of -1 mirrors the whole stair.
struct Stair {
  float y;
  int num;
  float x1;
  float sx;
};

// Makes one stair from the template. The index counts from the bottom and sets both shade and draw
// order, so the stairs must be passed in rising order.
GameObject* Platform(const Stair& s, int index) {
  GameObject* p = engine::Instantiate(engine::Resources::Load("Battle/Platform"));
  p->transform()->SetPosition({0, s.y, 0});
  p->transform()->SetLocalScale({s.sx, 1, 1});
  Color c = PlatformStartColours()[0];
  // Each stair is a fifth darker than the one below: index 3 keeps 0.8 cubed, about 0.51, of the
  // start colour.
  for (int i = 0; i < index; ++i) c = Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1);
  auto pieces = p->GetComponentsInChildren<engine::SpriteRenderer>(true);
  for (size_t k = 0; k < pieces.size(); ++k) {
    pieces[k]->color = c;
    pieces[k]->sortingOrder = 99 - index;
    // Piece 0 keeps its template place and state. The rest are steps numbered from 1, so a stair
    // with num 3 shows pieces 1 to 3 and hides the others.
    if (k >= 1) {
      pieces[k]->transform()->SetLocalPosition(StepPosition(static_cast<int>(k), s.x1));
      pieces[k]->gameObject()->SetActive(static_cast<int>(k) <= s.num);
    }
  }
  return p;
}

// World position of the top step. It applies the mirror by hand, and needs no x offset because
// Platform puts every stair at x = 0.
Vector2 TopOf(const Stair& s) {
  Vector3 top = StepPosition(s.num, s.x1);
  return {top.x * s.sx, s.y + top.y};
}

// The holder is used without a check, so the object must come from an archer template that carries
// one.
ArcherRig RigOf(GameObject* go) {
  return go->GetComponent<ArcherRigHolder>()->rig;
}

// Puts headgear on the rig's head anchor, zeroing the offset so that it sits on the anchor and
// moves with the head. Hero 4 at level 5 loads "Hero/hero_4_hair_5".
GameObject* Hair(const ArcherRig& rig, int hero, int level) {
  std::string path = "Hero/hero_" + std::to_string(hero) + "_hair_" + std::to_string(level);
  GameObject* hair = engine::Instantiate(engine::Resources::Load(path), rig.headPosSpawn);
  hair->transform()->SetLocalPosition({0, 0, 0});
  return hair;
}

// Which part of the preview the camera frames: 0 all, 1 the hero, 2 the enemy.
void BuildPreview(int focus) {
  DefineBattleSortingLayers();
  // The first round: the hero has climbed the bottom stair and faces the enemy on top of
  // the next one.
  const Stair stairs[] = {{-1, 3, -1.05f, -1}, {0.2f, 4, -0.4f, 1},  {1.8f, 3, -0.7f, -1},
                          {3.0f, 5, 0, 1},     {5.0f, 2, -1.2f, -1}, {5.8f, 4, -0.3f, 1}};
  for (int i = 0; i < 6; ++i) Platform(stairs[i], i);

  Vector2 top0 = TopOf(stairs[0]);
  Vector3 heroAt{top0.x + 0.33f, stairs[1].y, 0};
  BattleCamera cam = BuildBattleCamera(5);
  cam.rig->transform()->SetPosition({0, heroAt.y + 1, -10});
  BuildBattleSky(cam.rig->transform());

  GameObject* hero = engine::Instantiate(engine::Resources::Load("Hero/hero_4"));
  hero->transform()->SetPosition(heroAt);
  hero->transform()->SetLocalScale({-ArcherGeometry::kScale, ArcherGeometry::kScale, 1});
  ArcherRig hr = RigOf(hero);
  Hair(hr, 4, 5);
  // The animator stays disabled so that its updates don't run over the drawn pose set by PoseDraw.
  hr.bodyAnimator->set_enabled(false);
  hr.bodyAnimator->Play("Idle");
  PoseDraw(hr, 1.7f, 122);
  hero->AddComponent<StringArmReach>()->rig = hr;
  GameObject* nocked = engine::Instantiate(engine::Resources::Load("Battle/Arrow"), hr.arrowHolder);
  // The same 1.7 as the draw given to PoseDraw; keep the two in step, or the arrow no longer sits
  // with the pulled string.
  nocked->transform()->SetLocalPosition({-1.7f, 0, 0});
  nocked->GetComponent<engine::SpriteRenderer>()->sprite = ArrowSprite(6);
  hr.bowRenderer->sprite = BowSprite(6);
  hr.effAura->SetActive(true);

  Vector2 top1 = TopOf(stairs[1]);
  GameObject* enemy = engine::Instantiate(engine::Resources::Load("Enemies/enemy_11"));
  enemy->transform()->SetPosition({top1.x - 0.4f, top1.y, 0});
  ArcherRig er = RigOf(enemy);
  er.protect->SetActive(true);
  GameObject* cd = engine::Instantiate(engine::Resources::Load("UI/CountDown"), er.coolDownPos);
  cd->GetComponent<CountDown>()->Run(3.4f);
  GameObject* eArrow = engine::Instantiate(engine::Resources::Load("Battle/Arrow"), er.arrowHolder);
  eArrow->transform()->SetLocalPosition({-0.5f, 0, 0});
  eArrow->GetComponent<engine::SpriteRenderer>()->sprite = ArrowSprite(7);
  er.bowRenderer->sprite = BowSprite(7);

  // An earlier shot in flight toward the enemy, with its trail.
  GameObject* flying = engine::Instantiate(engine::Resources::Load("Battle/Arrow"));
  flying->transform()->SetLocalScale({-ArcherGeometry::kScale, ArcherGeometry::kScale, 1});
  flying->GetComponent<engine::SpriteRenderer>()->sprite = ArrowSprite(4);
  // Both children are looked up by name and used unchecked, so the arrow template must keep these
  // names.
  flying->transform()->Find("trail_4")->gameObject()->SetActive(true);
  flying->transform()->Find("fireEff")->gameObject()->SetActive(true);
  auto* drift = flying->AddComponent<Drift>();
  drift->from = {heroAt.x - 0.4f, heroAt.y + 0.6f, 0};
  drift->to = {top1.x - 0.2f, top1.y + 0.55f, 0};

  // Aiming dots where a thumb would drag.
  AimDots dots = BuildAimDots();
  Vector3 a{1.2f, -1.6f, 0}, b{1.75f, -2.5f, 0};
  dots.start->transform()->SetPosition(a);
  dots.end->transform()->SetPosition(b);
  dots.line->SetPosition(0, a);
  dots.line->SetPosition(1, b);
  dots.start->SetActive(true);
  dots.end->SetActive(true);
  dots.line->gameObject()->SetActive(true);

  GameObject* spark = engine::Instantiate(engine::Resources::Load("Effects/Headshot"));
  spark->transform()->SetPosition({top1.x + 0.1f, top1.y + 1.5f, 0});

  // A close-up moves the finished scene's camera, so all three views show the same duel.
  if (focus != 0) {
    Vector3 at = focus == 1 ? heroAt : enemy->transform()->position();
    cam.rig->transform()->SetPosition({at.x, at.y + 0.6f, -10});
    cam.camera->GetComponent<engine::Camera>()->orthographicSize = 0.9f;
  }
}

// Everyone side by side: heroes with rising headgear, the enemy kinds, bows and arrows.
void BuildCast(Vector2 focus, float size) {
  // The whole sheet is built whatever the focus, which moves the camera and nothing else. Rows are
  // told apart by their fixed heights, from the heroes at 3.3 down to the effects at -4.6.
  DefineBattleSortingLayers();
  BattleCamera cam = BuildBattleCamera(size);
  cam.rig->transform()->SetPosition({focus.x, focus.y, -10});
  BuildBattleSky(cam.rig->transform());
  // One clip per hero, indexed by h, so the list needs at least kHeroArtCount entries.
  const char* clips[] = {"Idle", "Run", "Idle", "x3Arrow", "Idle", "hitBody"};
  for (int h = 0; h < kHeroArtCount; ++h) {
    GameObject* go = engine::Instantiate(engine::Resources::Load("Hero/hero_" + std::to_string(h)));
    go->transform()->SetPosition({-2.3f + 0.92f * static_cast<float>(h), 3.3f, 0});
    ArcherRig r = RigOf(go);
    Hair(r, h, h == 0 ? 0 : h + 3);
    r.bodyAnimator->Play(clips[h]);
    r.bowRenderer->sprite = BowSprite(h);
  }
  for (int k = 0; k < kHairLevels; ++k) {
    GameObject* go = GameObject::Create("hair");
    go->transform()->SetPosition({-2.4f + 0.53f * static_cast<float>(k), 2.55f, 0});
    go->transform()->SetLocalScale({0.16f, 0.16f, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load("hair/hero_" + std::to_string(k % 6) + "_hair_" +
                                      std::to_string(k) + ".svg");
    sr->SetSortingLayerName(BattleSorting::Characters);
  }
  // The enemies as the battle builds them: each catalogue entry's own template and name.
  engine::Canvas* names = engine::UIFactory::CreateCanvas("Names");
  const engine::Camera* camera = cam.camera->GetComponent<engine::Camera>();
  const engine::Vector2 screen = engine::Camera::screenSize();
  // Canvas units per world unit: at 100 pixels per unit and a canvas scale of 0.5, one world unit
  // is 200 canvas units. It is worked out once, so the names fit the camera and screen as they are
  // now.
  const float toCanvas = camera->PixelsPerUnit(screen) / names->ScaleFactor(screen);
  const Vector3 eye = camera->transform()->position();
  const GameTables* tables = BattleContext::Get().tables;
  int slot = 0;
  // Without tables the loop runs over an empty list and the sheet simply has no enemies.
  for (const DataObject& kind :
       tables ? tables->campaign.enemyCollection.enemyPrefabList : std::vector<DataObject>{}) {
    auto* t = engine::Resources::Load(kind.enemyTemplate);
    // Skipped before the slot is counted, so a missing template leaves no gap.
    if (!t) continue;
    // Eight to a row: slot 10 is row 1, column 2, at (-1.05, -0.9).
    int row = slot / 8, col = slot % 8;
    ++slot;
    Vector2 at{-2.45f + 0.7f * static_cast<float>(col), 0.6f - 1.5f * static_cast<float>(row)};
    GameObject* go = engine::Instantiate(t);
    go->transform()->SetPosition({at.x, at.y, 0});
    RigOf(go).bodyAnimator->Play(col % 3 == 1 ? "Run" : "Idle");
    // The label is anchored at the canvas centre, which is where the camera looks, so its place is
    // the enemy's offset from the eye. Its 0.68 width stays just under the 0.7 column step.
    Vector2 tag{(at.x - eye.x) * toCanvas, (at.y - 0.16f - eye.y) * toCanvas};
    engine::Label* name = engine::UIFactory::CreateLabel(names->transform(), kind.name, 20,
                                                         {0.5f, 0.5f}, tag, {0.68f * toCanvas, 60});
    name->alignment = engine::Label::Align::UpperCenter;
    name->color = engine::Color::white();
    name->outline = true;
  }
  for (int b = 0; b < BowArtCount(); ++b) {
    float x = -2.4f + 0.68f * static_cast<float>(b);
    GameObject* bow = GameObject::Create("bow");
    bow->transform()->SetPosition({x, -2.6f, 0});
    bow->transform()->SetLocalScale({0.2f, 0.2f, 1});
    auto* sr = bow->AddComponent<engine::SpriteRenderer>();
    sr->sprite = BowSprite(b);
    sr->SetSortingLayerName(BattleSorting::Characters);
    GameObject* icon = GameObject::Create("icon");
    icon->transform()->SetPosition({x, -3.45f, 0});
    icon->transform()->SetLocalScale({0.45f, 0.45f, 1});
    auto* ir = icon->AddComponent<engine::SpriteRenderer>();
    ir->sprite = BowIconSprite(b);
    ir->SetSortingLayerName(BattleSorting::Characters);
    GameObject* arrow = GameObject::Create("arrow");
    arrow->transform()->SetPosition({x - 0.25f, -4.1f, 0});
    arrow->transform()->SetLocalScale({0.22f, 0.22f, 1});
    arrow->transform()->SetLocalRotation(20);
    auto* ar = arrow->AddComponent<engine::SpriteRenderer>();
    ar->sprite = ArrowSprite(b);
    ar->SetSortingLayerName(BattleSorting::Characters);
  }
  const char* fx[] = {"Effects/HitSpark", "Effects/Heal", "Effects/Coin", "UI/CountDown"};
  for (int i = 0; i < 4; ++i) {
    GameObject* holder = GameObject::Create("fx");
    holder->transform()->SetPosition({-1.8f + 1.2f * static_cast<float>(i), -4.6f, 0});
    // The scale sits on a holder, so the effect's own template scale is left alone. The coin,
    // index 2, is shown at full size.
    holder->transform()->SetLocalScale({i == 2 ? 1.f : 0.14f, i == 2 ? 1.f : 0.14f, 1});
    GameObject* e = engine::Instantiate(engine::Resources::Load(fx[i]), holder->transform());
    if (auto* cd = e->GetComponent<CountDown>()) cd->Run(12);
  }
}

}  // namespace

// Hands over the builders by name; this has to happen before one of these scenes is loaded.
void RegisterBattlePreviewScenes() {
  engine::SceneManager::Register("battle-preview", [] { BuildPreview(0); });
  engine::SceneManager::Register("battle-preview-hero", [] { BuildPreview(1); });
  engine::SceneManager::Register("battle-preview-enemy", [] { BuildPreview(2); });
  engine::SceneManager::Register("battle-cast", [] { BuildCast({0, 0}, 5); });
  // Close-ups of the cast sheet: heroes, enemies, bows and effects.
  engine::SceneManager::Register("battle-cast-heroes", [] { BuildCast({-1.4f, 3.2f}, 1.2f); });
  engine::SceneManager::Register("battle-cast-enemies", [] { BuildCast({-1.3f, 0.1f}, 1.3f); });
  engine::SceneManager::Register("battle-cast-bows", [] { BuildCast({-1.0f, -3.6f}, 1.2f); });
  engine::SceneManager::Register("battle-cast-fx", [] { BuildCast({0.6f, -4.5f}, 0.6f); });
}

}  // namespace app
