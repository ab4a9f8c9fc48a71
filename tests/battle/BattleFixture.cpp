/*
 * Builds a battle in code and steps it frame by frame. SetUp clears the global state, registers
 * templates for the figures, arrows and platforms, and points the battle context and the screen
 * callbacks at the fixture. StartBattle then turns a list of enemy ids into a stage and starts a
 * GameManager on it, and the remaining helpers advance time or act as the player. Because the
 * context and callbacks hold the fixture's address, TearDown has to clear them before the fixture
 * goes away.
 */
#include "BattleFixture.hpp"

#include "battle/Arrow.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/BoxTrigger.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjBase.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Platform.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/GameDataLoader.hpp"

using namespace engine;

namespace {

// The parent is set without keeping the world place, and the position and rotation that follow are
// local, so the numbers in the rig are in the parent's own units.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 pos, float rot = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalRotation(rot);
  return go;
}

// A zone is a trigger: it reports an arrow's touch without pushing it. It carries the body part
// and the owner, which tell whom the hit concerns and where it landed.
BoxTrigger* Zone(GameObject& body, const char* name, Vector3 pos, Vector2 size, BodyParts part,
                 Person* owner, int layer) {
  GameObject* z = Child(body, name, pos);
  z->set_layer(layer);
  z->AddComponent<BoxCollider2D>(size)->set_isTrigger(true);
  auto* t = z->AddComponent<BoxTrigger>();
  t->bodyParts = part;
  t->person = owner;
  return t;
}

// A stick figure in template units (about 7 tall); only what the battle code touches.
void BuildRig(GameObject& root, Person* p, bool hero) {
  // The layer separates the hero's zones from the enemies', and the shield below uses the same
  // one.
  int zoneLayer = hero ? BattleLayers::HeroZone : BattleLayers::EnemyZone;
  GameObject* body = Child(root, "Body", {0, 3, 0});
  p->bodyObject = body->transform();
  p->rigBody = body->AddComponent<Rigidbody2D>();
  p->rigBody->set_bodyType(RigidbodyType2D::Static);
  p->body_animator = body->AddComponent<Animator>();
  // Each clip holds the arm at (0, 1, 0), the place it is built at, so playing any of them leaves
  // the bow where the aiming numbers expect it.
  for (const char* clip : {"Idle", "Run", "Jump2", "Jump3", "startGame", "x3Arrow", "hitHead",
                           "hitBody", "hitFoot"})
    p->body_animator->AddClip(clip, std::string(clip) == "Idle" || std::string(clip) == "Run")
        .Position("Arm", {{0, {0, 1, 0}}, {0.4f, {0, 1, 0}}});
  GameObject* arm = Child(*body, "Arm", {0, 1, 0});
  p->handLeft_rotate = arm->AddComponent<ObjBase>();
  GameObject* hand = Child(*arm, "Hand", {0.6f, 0, 0});
  p->leftHand = hand->AddComponent<ObjBase>();
  GameObject* holder = Child(*arm, "Holder", {0, -2.34f, 0}, -84.8f);
  holder->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
  p->arrowParrent = holder->AddComponent<ObjBase>();
  p->lineArchery = arm->AddComponent<LineRenderer>();
  p->lineArchery->useWorldSpace = false;
  p->pointArchery = Child(*arm, "Nock", {-0.36f, 0, 0});
  p->pointHandLeft = Child(*arm, "Grip", {0, 0, 0});
  p->bowRenderer = Child(*arm, "Bow", {0, 0, 0})->AddComponent<SpriteRenderer>();
  Zone(*body, "Head", {0, 2.2f, 0}, {1.8f, 1.8f}, BodyParts::Head, p, zoneLayer);
  BoxTrigger* torso = Zone(*body, "Torso", {0, 0, 0}, {1.4f, 2.4f}, BodyParts::Body, p, zoneLayer);
  Zone(*body, "Feet", {0, -2.2f, 0}, {1.4f, 1.6f}, BodyParts::Foot, p, zoneLayer);
  GameObject* shield = Child(*body, "Shield", {0, 0, 0});  // moves with the body
  shield->set_layer(zoneLayer);
  shield->set_tag(hero ? "Protect" : "EnemyProtect");
  // Radius 5 encloses all three zones, which reach from about -3 to 3.1 around the body's centre,
  // so an arrow from outside meets the shield first. It starts switched off.
  shield->AddComponent<CircleCollider2D>(5.f)->set_isTrigger(true);
  shield->SetActive(false);
  // Whatever is not a Hero is cast to Enemy without a check, so a new kind of Person needs its own
  // branch here.
  if (auto* h = dynamic_cast<Hero*>(p)) {
    h->protect = shield;
    h->bodyPos = torso->transform();
    h->headPosSpawn = Child(*body, "HairSpot", {0, 3, 0})->transform();
  } else if (auto* e = static_cast<Enemy*>(p)) {
    e->protect = shield;
    e->coolDownPos = Child(*body, "Countdown", {0, 4.5f, 0})->transform();
  }
}

// T must derive from Enemy. The component is added before the rig is built, because BuildRig
// writes its references into it.
template <class T>
void RegisterEnemy(const std::string& path) {
  Resources::Register(path, [](GameObject& root) {
    auto* e = root.AddComponent<T>();
    BuildRig(root, e, false);
  });
}

}  // namespace

void RegisterTestBattleTemplates() {
  Resources::Register("Hero/hero_0", [](GameObject& root) {
    auto* h = root.AddComponent<Hero>();
    BuildRig(root, h, true);
  });
  // Enemy ids of the shipped catalogue map to these paths; the class follows the id.
  for (int id = 0; id <= 7; ++id) RegisterEnemy<Enemy>("Enemies/enemy_" + std::to_string(id));
  RegisterEnemy<Majinbuu>("Enemies/enemy_8");
  RegisterEnemy<Cell>("Enemies/enemy_9");
  RegisterEnemy<Frieza1>("Enemies/enemy_10");
  RegisterEnemy<Janemba>("Enemies/enemy_11");
  RegisterEnemy<Taopaipai>("Enemies/enemy_12");
  Resources::Register("Battle/Arrow", [](GameObject& root) {
    root.set_tag("Arrow");
    auto* a = root.AddComponent<Arrow>();
    a->rigid = root.AddComponent<Rigidbody2D>();
    // A static body is not moved by gravity, so the arrow stays put until its body type is
    // changed.
    a->rigid->set_bodyType(RigidbodyType2D::Static);
    a->rigid->set_mass(0.4f);
    // Continuous detection sweeps the path between steps, so a fast arrow does not skip over a
    // narrow collider.
    a->rigid->set_continuous(true);
    a->spr = root.AddComponent<SpriteRenderer>();
    GameObject* tip = Child(root, "Tip", {0.8f, 0, 0});
    tip->set_tag("Arrow");
    a->arrowHead = tip;
    // The arrow's only collider sits on the tip, 0.8 ahead of the root, so contact happens there
    // and not at the arrow's origin. Both objects carry the tag.
    a->cir2d = tip->AddComponent<CircleCollider2D>(0.15f);
    a->cir2d->set_isTrigger(true);
    a->fireEff = Child(root, "Fire", {0, 0, 0});
    a->fireEff->SetActive(false);
    for (size_t i = 0; i < a->trailEff.size(); ++i) {
      a->trailEff[i] = Child(root, "Trail" + std::to_string(i), {0, 0, 0});
      a->trailEff[i]->SetActive(false);
    }
  });
  Resources::Register("Battle/Platform", [](GameObject& root) {
    auto* p = root.AddComponent<Platform>();
    // The six pieces are added in order, so an index into sprs matches the number in the piece's
    // name. All start at the platform's origin.
    for (int i = 0; i <= 5; ++i) {
      GameObject* piece = Child(root, "Piece" + std::to_string(i), {0, 0, 0});
      piece->set_layer(BattleLayers::Platform);
      p->sprs.push_back(piece->AddComponent<SpriteRenderer>());
      piece->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.4f});
    }
  });
}

const GameTables& BattleFixture::Tables() {
  // Loaded on first use and then shared by every test in the process. A load error is reported
  // only in the test that triggers it; later ones get the same tables with no new message.
  static GameTables tables = [] {
    GameTables t;
    TableStatus s = GameDataLoader::LoadAll(GameDataLoader::FindDataRoot(), t);
    EXPECT_TRUE(s.ok()) << (s.error ? s.error->ToString() : "");
    return t;
  }();
  return tables;
}

void BattleFixture::SetUp() {
  // Objects left from an earlier test go first, before the settings they might depend on are
  // reset.
  Runtime::Get().Clear();
  SingletonQuitFlags::ResetAllForTests();
  Time::Reset();
  Tween::KillAll();
  Physics2D::ResetSettings();
  BattleLayers::Configure();
  // A fixed seed makes the engine's random draws repeat from run to run.
  engine::Random::Seed(1234);
  app.AddSubsystem(&physics);
  app.AddSubsystem(&tweens);
  RegisterTestBattleTemplates();
  BattleContext& ctx = BattleContext::Get();
  // The context is replaced whole before it is filled, so no field survives from another test.
  ctx = BattleContext{};
  ctx.tables = &Tables();
  // Hands out the address of the fixture's stage, so what StartBattle writes there later is what
  // the battle reads.
  ctx.currentStage = [this] { return &stage; };
  ctx.stageGold = [] { return 40; };
  BattleScreens::openResult = [this](bool v) { results.push_back(v ? "victory" : "defeat"); };
  BattleScreens::openContinue = [this] { ++continueOffers; };
  BattleScreens::openBuyArrow = [this] { ++arrowOffers; };
}

void BattleFixture::TearDown() {
  Runtime::Get().Clear();
  SingletonQuitFlags::ResetAllForTests();
  BattleScreens::openResult = nullptr;
  BattleScreens::openContinue = nullptr;
  BattleScreens::openBuyArrow = nullptr;
  BattleContext::Get() = BattleContext{};
  Tween::KillAll();
  Time::Reset();
  Physics2D::ResetSettings();
}

void BattleFixture::Run(float seconds) {
  // Rounds to the nearest frame: 0.1 seconds is 6 frames, 0.04 is 2, and anything under half a
  // frame runs none.
  int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) app.Frame(1.0 / 60);
}

bool BattleFixture::RunUntil(const std::function<bool()>& done, float limit) {
  // The condition is tested before each frame and once more after the last. One that already holds
  // costs no time, and one met on the final frame still counts.
  for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
    if (done()) return true;
    app.Frame(1.0 / 60);
  }
  return done();
}

GameManager* BattleFixture::StartBattle(const std::vector<int>& enemyIds, bool bossLast) {
  stage = MapLevel{};
  int key = 1;
  for (size_t i = 0; i < enemyIds.size(); ++i) {
    DataEnemySpawn_Ele e;
    // A negative id becomes 999, for which no template is registered here.
    e.idE = enemyIds[i] < 0 ? 999 : enemyIds[i];
    // Only the final round can be special: with three ids and bossLast set, that is the third.
    e.isSpecial = bossLast && i + 1 == enemyIds.size();
    DataSpawnEnemy round;
    round.spawnPointid = key++;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
  }
  GameObject* go = GameObject::Create("GameManager");
  auto* gm = go->AddComponent<GameManager>();
  // These references must be in place before the calls below that spawn the platforms and start
  // the battle.
  gm->platformSpawn = GameObject::Create("Platforms")->transform();
  gm->colorStarts = {Color(0.9f, 0.8f, 0.6f), Color(0.7f, 0.8f, 0.9f)};
  gm->dotStart = GameObject::Create("DotStart");
  gm->dotEnd = GameObject::Create("DotEnd");
  gm->lineDot = GameObject::Create("AimLine")->AddComponent<LineRenderer>();
  gm->disableActiveDot();
  gm->SpawnAllPlatforms();
  // The fight begins from this callback, so a caller should wait for the round and not assume a
  // ready hero on return.
  gm->wellcomeGame([gm] { gm->onStartGame(); }, true);
  return gm;
}

Hero* BattleFixture::hero() const {
  return GameManager::instance ? GameManager::instance->currentHero.get() : nullptr;
}

Enemy* BattleFixture::enemy() const {
  return GameManager::instance ? GameManager::instance->currentEnemy.get() : nullptr;
}

bool BattleFixture::WaitForRound() {
  return RunUntil(
      [this] {
        // Every condition must hold in the same frame: the game is running, the hero is idle and
        // free to move and attack, and a living enemy is present. Both figures can be null between
        // rounds, so they are tested before use.
        Hero* h = hero();
        return GameManager::is_gameStart && h && h->canAttack && h->is_idle && h->canMove &&
               enemy() && !enemy()->is_die;
      },
      8);
}

// A frame passes after the press and after the drag, but none after the release. Callers can read
// the arrow count at once, but must run frames to see the arrow fly. The battle must already have
// been started.
void BattleFixture::Shoot(Vector2 pull) {
  GameManager* gm = GameManager::instance;
  Vector2 start{0, 0};
  gm->onClickDown(start);
  app.Frame(1.0 / 60);
  gm->onClickDrag(start + pull);
  app.Frame(1.0 / 60);
  gm->onClickUp(start + pull);
}
