/*
 * Builds the start-up loader and the scene shown between other scenes, and supplies the work the
 * loader runs. The caller hands over a Startup first; building the loader then turns it into a
 * list of named steps that read the tables, open the saves, create the managers and start language
 * and sound. Later steps lean on earlier ones, so their order matters. The in-between scene only
 * builds backdrops, a tip and an icon, and wires them to its controller.
 */
#include "LoadingScenes.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BattleAudio.hpp"
#include "BattleSetup.hpp"
#include "Managers.hpp"
#include "StartupClock.hpp"
#include "UITemplates.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/SoundManager.hpp"
#include "ui/ControlUILoading.hpp"
#include "ui/DataSceneManager.hpp"
#include "ui/NewLoading.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"
#include "ui/SceneLoadData.hpp"
#include "ui/SceneManager.hpp"
#include "ui/UIText.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
// Borrowed, not owned. The loader's steps and its battle callback keep referring to the same
// object, so it must outlive the loader. While it is null the loader is still built, but without
// steps.
Startup* gStartup = nullptr;

// The tables: a broken one stops the start and shows the file, line and column.
bool ReadTables(Startup& s) {
  // An empty string means the tables loaded. The text is stored in the Startup as well, so it can
  // still be read after this step has failed.
  s.dataError = LoadGameData();
  if (s.dataError.empty()) return true;
  std::fprintf(stderr, "stairshot: game data: %s\n", s.dataError.c_str());
  RegisterDataErrorScene(s.dataError);
  if (s.options.headless) {
    // Nobody is there to read it: stop at once.
    if (auto* a = engine::Application::current()) a->Quit(3);
  } else {
    engine::SceneManager::LoadScene("data-error");
  }
  return false;
}

// The game scene's track in the scene table; the loader and the loading scene stay quiet.
void GiveScenesTheirMusic() {
  auto* scenes = HPSceneManager::SceneManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  if (!scenes || !sound) return;
  const SoundInfoSE* menu = sound->Find(TypeSoundSE::MusicMenu);
  // The loop takes entries by reference because it writes into the scene manager's own table. One
  // track is drawn here and kept in the entry, and without a menu sound the entries stay as they
  // were.
  for (SceneData& d : scenes->listScene)
    if (d.nameScene == NameScene::GamePlay && menu) d.bgmAudio = menu->RandomAudio();
}

// The loader's work in the start-up order. The profile step also records the first launch
// and selects the stored hero: one transaction, so a start cut short leaves all or none.
std::vector<SceneLoadData::Step> LoaderSteps(Startup& s) {
  // Steps capture the Startup by reference and read it when they run, not when the list is made.
  // The manager steps call Instance() for its effect; the "|| true" makes the step succeed even if
  // it returns null.
  return {
      // What can stop the start comes first, before the saves are touched.
      {"game tables", [&s] { return ReadTables(s); }, true},
      {"save store",
       [&s] {
         if (s.openPreferences) s.openPreferences();
         return true;
       },
       true},
      {"profile",
       [&s] {
         // The profileReady hook is optional and runs after the profile is loaded, so it can rely
         // on the stored values.
         LoadProfile();
         if (s.profileReady) s.profileReady();
         return true;
       }},
      {"game-data manager", [] { return ObjectDataManager::Instance() || true; }},
      {"resource store", [] { return ResourcesUtil::Instance() || true; }},
      {"popup manager", [] { return PopupManager::Instance() || true; }},
      {"map manager", [] { return MapLevelManager::Instance() || true; }},
      {"language",
       [&s] {
         StartLanguage(s.options);
         // Everything already on screen reads its text again, the tap label too.
         if (EventDispatcher* bus = EventDispatcher::Instance())
           bus->PostEvent(EventID::ChangeLanguage, nullptr);
         return true;
       }},
      {"scene manager",
       [] {
         if (auto* m = HPSceneManager::SceneManager::Instance()) m->Init();
         return true;
       }},
      {"sound",
       [&s] {
         StartSound(s.options);
         // Needs both the scene manager and the sound manager, and returns without doing anything
         // if either is absent. That is why this step comes after the scene manager's and after
         // StartSound.
         GiveScenesTheirMusic();
         return true;
       }},
      {"stage-record manager",
       [] {
         if (auto* m = DataSceneManager::Instance()) m->Init();
         return true;
       }},
  };
}

// Makes a plain shape for decoration. It takes no raycasts, so shapes lying over or under the tap
// button don't catch its presses.
engine::Image* Box(engine::Transform* parent, const char* name, Color c, Vector2 anchor,
                   Vector2 pos, Vector2 size, float radius = 0) {
  engine::Image* img = engine::UIFactory::CreateImage(parent, name, c, anchor, pos, size, radius);
  img->raycastTarget = false;
  return img;
}

// The first thing on screen, so it is cheap: flat shapes, no pictures to rasterise.
void BuildLoader() {
  auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = Color::FromBytes(36, 74, 150);
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas("LoaderCanvas");
  engine::Transform* c = canvas->transform();
  engine::Image* sky = Box(c, "Sky", Color::FromBytes(52, 108, 196), kCentre, {}, {});
  sky->GetComponent<engine::RectTransform>()->Stretch();
  // Bands lighten towards the horizon: a gradient without a picture to rasterise.
  const Color bands[] = {Color::FromBytes(62, 122, 208), Color::FromBytes(78, 142, 220),
                         Color::FromBytes(98, 162, 230), Color::FromBytes(124, 184, 238)};
  for (int i = 0; i < 4; ++i) {
    // Heights are 1300, 1000, 700 and 400, all measured from the bottom edge. Each later band
    // covers the lower part of the one before, so 300 units of each of the first three stay
    // visible and the last shows in full. Drawing them in another order would hide the shorter
    // ones.
    float h = 1300.f - 300.f * static_cast<float>(i);
    engine::Image* band = Box(c, "Band", bands[i], {0.5f, 0}, {0, 0}, {0, h});
    auto* rt = band->GetComponent<engine::RectTransform>();
    // The anchors span the parent's width, so the size's zero width adds nothing to it, and the
    // bottom pivot makes the height grow upwards.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
  }
  Box(c, "Sun", Color::FromBytes(255, 232, 160), {0.5f, 1}, {250, -330}, {220, 220}, 110);
  for (int i = 0; i < 5; ++i) {
    // Five stairs rising to the right: heights 120, 190, 260, 330 and 400, placed every 200 units
    // and 190 wide, which leaves gaps of 10.
    float h = 120.f + 70.f * static_cast<float>(i);
    Box(c, "Step", Color::FromBytes(48, 56, 82), {0, 0}, {40.f + 200.f * static_cast<float>(i), 0},
        {190, h}, 18);
  }
  engine::Label* title =
      engine::UIFactory::CreateLabel(c, "STAIRSHOT", 150, {0.5f, 1}, {0, -620}, {1000, 200});
  title->bold = true;
  title->color = Color::white();
  title->shadow = true;
  title->shadowColor = Color(0.05f, 0.1f, 0.3f, 0.5f);
  title->shadowOffset = {8, -8};

  GameObject* panel =
      engine::UIFactory::CreateRect(c, "LoadingPanel", {0.5f, 0}, {0, 760}, {820, 60})
          ->gameObject();
  // The track is added before the fill so that it lies beneath it. At 820 by 60 against 800 by 40,
  // it shows a rim of 10 on every side.
  Box(panel->transform(), "Track", Color(0.05f, 0.08f, 0.18f, 0.55f), kCentre, {}, {820, 60}, 30);
  engine::Image* fill =
      Box(panel->transform(), "Fill", Color::FromBytes(255, 196, 64), kCentre, {}, {800, 40}, 20);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  // Empty until the language is chosen a few frames later.
  engine::Button* tap =
      engine::UIFactory::CreateButton(c, "", {0.5f, 0}, {0, 620}, {700, 110}, Color::clear());
  tap->transition = engine::Selectable::Transition::Scale;
  engine::Label* tapLabel = tap->GetComponentInChildren<engine::Label>(true);
  tapLabel->fontSize = 52;

  GameObject* root = GameObject::Create("SceneLoadData");
  auto* loader = root->AddComponent<SceneLoadData>();
  loader->loadingPanel = panel;
  loader->sliderLoading = fill;
  loader->tapToPlayLabel = tapLabel;
  // A Ref, so a tap that arrives after the loader is gone is ignored.
  engine::Ref<SceneLoadData> self(loader);
  tap->onClick.AddListener([self] {
    if (self) self->LoadTapToScence();
  });
  if (gStartup) {
    Startup* s = gStartup;
    loader->steps = LoaderSteps(*s);
    loader->onStepTimed = [](const std::string& step, double ms) {
      StartupClock::Get().Step(step, ms);
    };
    // Captures the pointer itself, so a later SetStartup doesn't redirect this loader. The options
    // are read when the callback runs, after the steps may have changed things.
    loader->beforeGameScene = [s] { ConfigureBattle(s->options); };
  }
}

// A loading background: sky bands from the top down, a sun, far blocks, the ground and a
// skyline.
struct Backdrop {
  Color bands[4];
  Color sun;
  Vector2 sunAt;
  float sunSize;
  Color farHill, nearHill, skyline;
};

std::vector<Backdrop> Backdrops() {
  auto c = [](int r, int g, int b) { return Color::FromBytes(r, g, b); };
  return {
      {{c(45, 95, 184), c(72, 132, 214), c(112, 172, 232), c(255, 217, 160)},
       c(255, 243, 196),
       {250, -500},
       240,
       c(90, 127, 184),
       c(95, 174, 90),
       c(63, 74, 99)},
      {{c(59, 42, 110), c(122, 64, 138), c(208, 98, 138), c(255, 178, 107)},
       c(255, 211, 138),
       {-230, -1000},
       300,
       c(107, 63, 122),
       c(64, 54, 95),
       c(42, 35, 64)},
      {{c(31, 111, 120), c(72, 160, 160), c(159, 224, 208), c(232, 247, 216)},
       c(255, 255, 255),
       {-260, -380},
       180,
       c(63, 143, 106),
       c(46, 110, 80),
       c(36, 68, 90)},
  };
}

// Builds one backdrop from back to front: sky, sun, far blocks, ground, towers. Creation order is
// the drawing order, so moving a group changes what covers what.
GameObject* BuildBackdrop(engine::Transform* parent, const Backdrop& b) {
  engine::RectTransform* root = engine::UIFactory::CreateRect(parent, "Backdrop", kCentre, {}, {});
  root->Stretch();
  engine::Transform* t = root->transform();
  // Twelve bands between the four colours read as a gradient; side by side, not stacked,
  // so every pixel is drawn once.
  const int kBands = 12;
  for (int i = 0; i < kBands; ++i) {
    // Spreads the twelve bands over the three gaps between four colours. Band 4 gives f = 12/11,
    // about 1.09, so k is 1 and the blend is 0.09 of the way from the second colour to the third.
    // Band 11 gives f = 3; capping k at 2 keeps k + 1 inside the array and makes the blend 1,
    // exactly the last colour.
    float f = 3.f * static_cast<float>(i) / static_cast<float>(kBands - 1);
    int k = std::min(2, static_cast<int>(f));
    engine::Image* band =
        Box(t, "Band", Color::Lerp(b.bands[k], b.bands[k + 1], f - static_cast<float>(k)), kCentre,
            {}, {});
    auto* rt = band->GetComponent<engine::RectTransform>();
    rt->Stretch();
    // Band 0 covers the top twelfth and band 11 the bottom one. One band's lower edge and the next
    // one's upper edge come from the same fraction, so no seam opens between them. Set after
    // Stretch, which would otherwise spread the band over the whole parent.
    rt->anchorMin = {0, 1 - static_cast<float>(i + 1) / kBands};
    rt->anchorMax = {1, 1 - static_cast<float>(i) / kBands};
  }
  Box(t, "Sun", b.sun, {0.5f, 1}, b.sunAt, {b.sunSize, b.sunSize}, b.sunSize / 2);
  // Flat, opaque shapes only: big soft ones would cost every frame on a software renderer.
  for (int i = 0; i < 7; ++i) {
    // Multiplying by 5 modulo 7 visits each height once in a mixed order: 260, 610, 470, 330, 680,
    // 540, 400. Blocks are 170 wide at a spacing of 165, so neighbours overlap by 5 and leave no
    // gap.
    float h = 260.f + 70.f * static_cast<float>((i * 5) % 7);
    Box(t, "Far", b.farHill, {0, 0}, {-40.f + 165.f * static_cast<float>(i), 0}, {170, h});
  }
  Box(t, "Ground", b.nearHill, {0.5f, 0}, {0, 0}, {1080, 230});
  for (int i = 0; i < 5; ++i) {
    // The same trick with 3 modulo 5 gives 160, 430, 250, 520 and 340. Towers are 120 wide every
    // 210 units, so the far blocks show between them.
    float h = 160.f + 90.f * static_cast<float>((i * 3) % 5);
    Box(t, "Tower", b.skyline, {0, 0}, {60.f + 210.f * static_cast<float>(i), 0}, {120, h}, 14);
  }
  return root->gameObject();
}

void BuildLoadingScene() {
  auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->backgroundColor = Color::FromBytes(20, 26, 44);
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas("LoadingCanvas");
  engine::Transform* c = canvas->transform();
  GameObject* root = GameObject::Create("NewLoading");
  auto* control = root->AddComponent<ControlUILoading>();

  // The background stands still; what lies on it fades in and out.
  for (const Backdrop& b : Backdrops()) {
    GameObject* bg = BuildBackdrop(c, b);
    // Every backdrop starts hidden; the controller gets them all in bgArray, with the first as its
    // initial bgImg. The front() call below needs at least one entry, and Backdrops() gives three.
    bg->SetActive(false);
    control->bgArray.emplace_back(bg);
  }
  control->bgImg = control->bgArray.front();
  // Created after the backdrops so that it draws over them. The tip and the icon go under it to
  // share one canvas group and one tween, while the backdrops stay outside the fade.
  GameObject* content = engine::UIFactory::CreateRect(c, "Content", kCentre, {}, {})->gameObject();
  content->GetComponent<engine::RectTransform>()->Stretch();
  content->AddComponent<engine::CanvasGroup>();
  auto* fade = content->AddComponent<PanelTween>();
  fade->duration = 0.45f;
  // Starting at full scale leaves the tween no growth to show, just the fade.
  fade->fromScale = 1;
  fade->ease = engine::Ease::OutQuad;
  control->fadeInOutObjArray = {engine::Ref<PanelTween>(fade)};

  engine::Image* pill = Box(content->transform(), "TipPill", Color(0.06f, 0.08f, 0.16f, 0.86f),
                            {0.5f, 0}, {0, 300}, {960, 220}, 48);
  engine::Label* tip =
      engine::UIFactory::CreateLabel(pill->transform(), "", 42, kCentre, {}, {880, 190});
  tip->color = Color::white();
  control->tipLabel = tip;

  engine::Image* icon =
      Box(content->transform(), "LoadingIcon", Color::white(), {1, 0}, {-110, 560}, {130, 130});
  icon->sprite = engine::Sprite::Load("ui/loading_bow.svg");
  icon->preserveAspect = true;
  control->iconAnim = icon->gameObject();
  engine::Label* loading = Localized(
      engine::UIFactory::CreateLabel(content->transform(), "", 48, {1, 0}, {-270, 560}, {360, 90}),
      "loading");
  loading->alignment = engine::Label::Align::MiddleRight;
  loading->bold = true;
  loading->color = Color::white();
  loading->shadow = true;

  // Added last, once the controller it is given has its backdrops, tip, icon and fade list filled
  // in.
  root->AddComponent<NewLoading>()->loadingControl = control;
}

}  // namespace

bool StartsWithLoader(const engine::AppOptions& options) {
  // No scene named in the options counts as a normal start, the same as asking for "loading".
  return options.scene.empty() || options.scene == "loading";
}

void SetStartup(Startup* startup) {
  // Keeps the pointer without copying. Call it before the loader scene is built, since BuildLoader
  // reads it just once.
  gStartup = startup;
}

void RegisterLoadingScenes() {
  engine::SceneManager::Register("LoadingMenu", BuildLoader);
  engine::SceneManager::Register("loading", BuildLoader);
  engine::SceneManager::Register("sceneLoading", BuildLoadingScene);
  engine::Resources::Register("Managers/SceneManager", [](GameObject& go) {
    auto* m = go.AddComponent<HPSceneManager::SceneManager>();
    // Each scene starts without music; GiveScenesTheirMusic later looks up the GamePlay entry here
    // and fills in its track.
    m->listScene = {{NameScene::LoadingMenu, nullptr},
                    {NameScene::GamePlay, nullptr},
                    {NameScene::sceneLoading, nullptr}};
  });
  engine::Resources::Register("Managers/DataSceneManager",
                              [](GameObject& go) { go.AddComponent<DataSceneManager>(); });
}

}  // namespace app
