#include "GamePlayScene.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArcherFigure.hpp"
#include "BattleHudLayout.hpp"
#include "BattleSetup.hpp"
#include "BattleTemplates.hpp"
#include "BattleTemplatesLogic.hpp"
#include "LanguagePopupView.hpp"
#include "SceneryTemplates.hpp"
#include "UITemplates.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/CameraMove.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputArea.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#if STAIRSHOT_BATTLE_LOGIC
#include "battle/Coin.hpp"
#include "battle/GameManager.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ObstaclesBase.hpp"
#include "battle/SmartPool.hpp"
#endif

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void SkyParallax::LateUpdate() {
  for (Layer& l : layers) {
    if (!l.t || l.driftSpeed == 0) continue;
    l.base.x += l.driftSpeed * engine::Time::deltaTime;
    if (l.base.x > wrapHalfWidth) l.base.x -= 2 * wrapHalfWidth;
    if (l.base.x < -wrapHalfWidth) l.base.x += 2 * wrapHalfWidth;
  }
  if (!lens && camera) {
    lens =
        engine::Ref<engine::Camera>(camera->gameObject()->GetComponentInChildren<engine::Camera>());
    // Tweens of the camera's size run after LateUpdate: place the sky again just before
    // drawing, so it never lags the zoom by a frame.
    if (lens) {
      engine::Ref<SkyParallax> self(this);
      lens->onPreRender = [self] {
        if (self && self->isActiveAndEnabled()) self->Place();
      };
    }
  }
  Place();
}

void SkyParallax::PreparePicture(size_t layer) const {
  if (layer >= layers.size() || !layers[layer].t || referenceSize <= 0) return;
  // Its size on screen is the one at the camera size it is laid out for.
  engine::SpriteRenderer::PreparePictures(*layers[layer].t->gameObject(),
                                          engine::Camera::screenSize().y / (2 * referenceSize));
}

void SkyParallax::Place() {
  if (!camera) return;
  Vector3 c = camera->position();
  // Far scenery does not zoom: the sky keeps its size on screen whatever the camera's size.
  float s = lens && referenceSize > 0 ? lens->orthographicSize / referenceSize : 1.f;
  if (transform()->localScale().x != s) transform()->SetLocalScale({s, s, 1});
  for (Layer& l : layers) {
    if (!l.t) continue;
    // The sky hangs from the camera, so a layer that keeps its place on screen does so
    // exactly, whenever the camera moves in the frame.
    l.t->SetLocalPosition({l.base.x, l.base.y + c.y * (l.factor - 1), 0});
  }
}

void DefineBattleSortingLayers() {
  engine::SortingLayer::Define({BattleSorting::Background, BattleSorting::Platforms, "Default",
                                BattleSorting::Characters, BattleSorting::Effects});
}

std::vector<Color> PlatformStartColours() {
  return {Color::FromBytes(255, 236, 214), Color::FromBytes(222, 240, 255),
          Color::FromBytes(226, 246, 214), Color::FromBytes(255, 226, 226),
          Color::FromBytes(240, 228, 255), Color::FromBytes(255, 246, 204)};
}

std::vector<Color> EnemyHealthColours() {
  return {Color::FromBytes(232, 67, 79), Color::FromBytes(163, 92, 217)};
}

BattleCamera BuildBattleCamera(float orthoSize) {
  BattleCamera bc;
  bc.rig = GameObject::Create("CameraRig");
  bc.rig->transform()->SetPosition({0, 0, -10});
  bc.camera = GameObject::Create("Main Camera");
  bc.camera->set_tag("MainCamera");
  bc.camera->transform()->SetParent(bc.rig->transform(), false);
  auto* cam = bc.camera->AddComponent<engine::Camera>();
  cam->orthographicSize = orthoSize;
  cam->backgroundColor = Color::FromBytes(120, 190, 240);
  bc.shake = bc.camera->AddComponent<engine::Animator>();
  auto& shake = bc.shake->AddClip("cameraVir", false);
  shake.Position("", {{0, {0, 0, 0}},
                      {0.04f, {0.09f, 0.05f, 0}},
                      {0.08f, {-0.08f, -0.06f, 0}},
                      {0.12f, {0.06f, -0.03f, 0}},
                      {0.16f, {-0.04f, 0.04f, 0}},
                      {0.2f, {0.02f, -0.01f, 0}},
                      {0.25f, {0, 0, 0}}});
  return bc;
}

GameObject* BuildBattleSky(engine::Transform* camera) {
  GameObject* sky = GameObject::Create("Sky");
  sky->transform()->SetParent(camera, false);
  // In front of nothing: the camera rig sits back at z -10.
  sky->transform()->SetLocalPosition({0, 0, 10});
  auto* px = sky->AddComponent<SkyParallax>();
  px->camera = camera;
  px->wrapHalfWidth = 4.5f;
  int order = 0;
  auto layer = [&](const char* name, Vector2 base, float factor, float drift = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(sky->transform(), false);
    px->layers.push_back({go->transform(), base, factor, drift});
    return go;
  };
  auto picture = [&](GameObject* go, const char* file, Vector2 pivot, float scale,
                     Color tint = Color::white()) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(file);
    if (!sr->sprite->isPlaceholder()) sr->sprite->pivot = pivot;
    sr->color = tint;
    sr->SetSortingLayerName(BattleSorting::Background);
    sr->sortingOrder = order++;
    go->transform()->SetLocalScale({scale, scale, 1});
    return sr;
  };

  GameObject* grad = layer("gradient", {0, 0}, 1);
  auto* g = grad->AddComponent<engine::ShapeRenderer>();
  g->size = {16, 12};
  g->gradient = true;
  g->color = Color::FromBytes(74, 160, 235);
  g->bottomColor = Color::FromBytes(206, 236, 250);
  g->SetSortingLayerName(BattleSorting::Background);
  g->sortingOrder = order++;
  const auto& files = SkyPictures();
  picture(layer("sun", {1.7f, 3.4f}, 1), files[0], {0.5f, 0.5f}, 1.2f);
  picture(layer("mountains_far", {0, -3.2f}, 0.93f), files[1], {0.5f, 0}, 1.0f);
  picture(layer("mountains_mid", {0.8f, -4.0f}, 0.82f), files[2], {0.5f, 0}, 1.0f);
  picture(layer("towers", {-0.4f, -4.6f}, 0.7f), files[3], {0.5f, 0}, 0.9f);
  picture(layer("hills", {0, -5.6f}, 0.45f), files[4], {0.5f, 0}, 1.0f);
  // The drifting clouds go over the still scenery, so that the scenery under them can be
  // kept from frame to frame while they move.
  picture(layer("cloud_far", {-1.5f, 2.6f}, 0.97f, 0.05f), files[5], {0.5f, 0.5f}, 0.8f,
          Color(1, 1, 1, 0.75f));
  picture(layer("cloud_mid", {2.2f, 1.2f}, 0.9f, 0.09f), files[6], {0.5f, 0.5f}, 1.0f,
          Color(1, 1, 1, 0.9f));
  picture(layer("cloud_near", {-3.0f, 0.2f}, 0.8f, 0.14f), files[7], {0.5f, 0.5f}, 1.25f);
  return sky;
}

const std::array<const char*, 8>& SkyPictures() {
  static const std::array<const char*, 8> files{
      "sky/sun.svg",   "sky/mountains_far.svg", "sky/mountains_mid.svg", "sky/towers.svg",
      "sky/hills.svg", "sky/cloud_1.svg",       "sky/cloud_0.svg",       "sky/cloud_2.svg"};
  return files;
}

AimDots BuildAimDots() {
  AimDots d;
  auto dot = [](const char* name, const char* file, float size) {
    GameObject* go = GameObject::Create(name);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(file);
    sr->size = {size, size};
    sr->SetSortingLayerName(BattleSorting::Effects);
    sr->sortingOrder = 101;
    go->SetActive(false);
    return go;
  };
  d.start = dot("dotStart", "fx/dot.svg", 0.28f);
  d.end = dot("dotEnd", "fx/dot_end.svg", 0.34f);
  GameObject* line = GameObject::Create("lineDot");
  d.line = line->AddComponent<engine::LineRenderer>();
  d.line->SetPositionCount(2);
  d.line->startWidth = 0.05f;
  d.line->endWidth = 0.035f;
  d.line->startColor = Color(1, 1, 1, 0.9f);
  d.line->endColor = Color(1, 0.95f, 0.5f, 0.9f);
  d.line->SetSortingLayerName(BattleSorting::Effects);
  d.line->sortingOrder = 100;
  line->SetActive(false);
  return d;
}

namespace {

// What the steps of the game scene hand on to the next.
struct GamePlayParts {
  BattleCamera cam;
  GameObject* sky = nullptr;
  AimDots dots;
  GameObject* platforms = nullptr;
  engine::InputArea* area = nullptr;
#if STAIRSHOT_BATTLE_LOGIC
  GameManager* gm = nullptr;
#endif
};

void BuildWorld(GamePlayParts& p) {
  DefineBattleSortingLayers();
  p.cam = BuildBattleCamera(5);
  p.sky = BuildBattleSky(p.cam.rig->transform());
  p.dots = BuildAimDots();
  p.platforms = GameObject::Create("Platforms");
}

void BuildControllers(GamePlayParts& p) {
  AskLanguageOnFirstLaunch();
  GameObject* input = GameObject::Create("BattleInput");
  p.area = input->AddComponent<engine::InputArea>();

#if STAIRSHOT_BATTLE_LOGIC
  GameObject::Create("ObjectPooling")->AddComponent<ObjectPooling>();
  GameObject* gmObject = GameObject::Create("GameManager");
  auto* gm = gmObject->AddComponent<GameManager>();
  p.gm = gm;
  gm->_camera = p.cam.rig;
  gm->camAnim = p.cam.shake;
  gm->spawnHeroPos = {-1, 10, 0};
  gm->dotStart = p.dots.start;
  gm->dotEnd = p.dots.end;
  gm->lineDot = p.dots.line;
  gm->platformSpawn = p.platforms->transform();
  gm->colorStarts = PlatformStartColours();
  gm->enemyHPColorList = EnemyHealthColours();
  GameObject::Create("SmartPool")->AddComponent<SmartPool>();
#endif
}

void BuildField(GamePlayParts& p) {
#if STAIRSHOT_BATTLE_LOGIC
  GameManager* gm = p.gm;
  BattleScenery scenery = BuildBattleScenery(p.cam.rig->transform());
  gm->shaw = scenery.shaw->GetComponent<ObstaclesBase>();
  gm->wood = scenery.wood->GetComponent<ObstaclesBase>();
  gm->rope = scenery.rope->GetComponent<ObstaclesBase>();
  Coin::coinTarget = scenery.coinTarget->transform();
  p.area->onPointerDown = [](const engine::PointerEvent& e) {
    if (GameManager::instance) GameManager::instance->onClickDown(e.position);
  };
  p.area->onDrag = [](const engine::PointerEvent& e) {
    if (GameManager::instance) GameManager::instance->onClickDrag(e.position);
  };
  p.area->onPointerUp = [](const engine::PointerEvent& e) {
    if (GameManager::instance) GameManager::instance->onClickUp(e.position);
  };
  p.cam.rig->AddComponent<CameraMove>();
  AddBattleStarter();
#else
  BuildBattleScenery(p.cam.rig->transform());
#endif
}

// The game scene in steps, which a background load runs one a frame: the pictures that
// take long to read come first, each in a step of its own, so the loading screen that
// builds it never stops for long. A load at once runs them all together.
std::vector<engine::SceneManager::Step> GamePlaySteps() {
  auto parts = std::make_shared<GamePlayParts>();
  std::vector<engine::SceneManager::Step> steps;
  for (const std::string& file : GamePlayPicturesReadAhead())
    steps.push_back([file] { engine::Sprite::Load(file); });
  steps.push_back([parts] { BuildWorld(*parts); });
  // Each sky picture drawn at its size in a step of its own (up to 10 ms each), so the
  // scene's first frame does not draw them all.
  for (size_t i = 0; i <= SkyPictures().size(); ++i)
    steps.push_back([parts, i] {
      if (auto* px = parts->sky ? parts->sky->GetComponent<SkyParallax>() : nullptr)
        px->PreparePicture(i);
    });
  steps.push_back([] { BuildMenuLayer(); });
  steps.push_back([] { BuildBattleHud(); });
  steps.push_back([parts] { BuildControllers(*parts); });
  steps.push_back([parts] { BuildField(*parts); });
  return steps;
}

}  // namespace

std::vector<std::string> GamePlayPicturesReadAhead() {
  std::vector<std::string> files(SkyPictures().begin(), SkyPictures().end());
  files.push_back("stairshot.svg");  // the menu's title
  // The heroes' heads show in the HUD, and the chosen hero's figure on the first tap.
  for (int h = 0; h < kHeroArtCount; ++h)
    for (std::string& f : ArcherFigurePictures(HeroFigureLook(h))) files.push_back(std::move(f));
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

void RegisterGamePlayScene() {
  engine::SceneManager::Register("GamePlay", GamePlaySteps());
  // The name --scene takes for the game scene opened past the loader.
  engine::SceneManager::Register("battle", GamePlaySteps());
}

}  // namespace app
