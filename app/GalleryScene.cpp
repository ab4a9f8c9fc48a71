/*
 * Builds the "gallery" scene, which puts the engine's sprites, shapes, line, particles and UI
 * widgets on one screen. The world pieces hang under one root and the widgets under a canvas,
 * mostly inside a single card. After building, movement comes from the particle system and from
 * two small components, Spinner and FillSweep, while the widgets answer input through listeners
 * that write to labels. Those listeners hold plain pointers, so a label has to live as long as the
 * widget that updates it.
 */
#include "GalleryScene.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIFactory.hpp"

namespace app {

using namespace engine;

namespace {

const Color kInk = Color::FromBytes(40, 44, 60);
const Vector2 kTop{0.5f, 1};

// Turns its object steadily, so rotation is visible in the gallery.
class Spinner final : public Component {
 public:
  float degreesPerSecond = 45;
  // Scaling by the frame time keeps the speed independent of the frame rate: 45 degrees a second
  // is a full turn in 8 seconds.
  void Update() override { transform()->Rotate(degreesPerSecond * Time::deltaTime); }
};

// Fills the two fill images back and forth.
class FillSweep final : public Component {
 public:
  Ref<Image> bar, radial;
  void Update() override {
    // Moves the sine from -1 … 1 to 0 … 1. At time 0, t is 0.5, so the bar shows 0.575 and the
    // radial image 0.55; a full swing there and back takes 2π / 1.3, about 4.8 seconds.
    float t = 0.5f + 0.5f * std::sin(static_cast<float>(Time::time) * 1.3f);
    // Neither fill drops to zero: the bar runs from 0.15 to 1 and the radial image from 0.1 to 1.
    // Each reference is tested on its own, so one can be unset without stopping the other.
    if (bar) bar->fillAmount = 0.15f + 0.85f * t;
    if (radial) radial->fillAmount = 0.1f + 0.9f * t;
  }
};

// Uses the file name both as the object's name and as the picture to load. Position, scale and
// rotation are local, so they count from the parent: an arrow at y 0.4 in the row at y 3.3 ends up
// at 3.7 under World.
GameObject* WorldSprite(Transform* parent, const char* file, Vector2 at, float scale,
                        float rotation = 0) {
  GameObject* go = GameObject::Create(file);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalRotation(rotation);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Load(file);
  sr->SetSortingLayerName("Default");
  return go;
}

// Takes y as a distance down from the top of the canvas and negates it, because UI offsets grow
// upwards. The label is returned so that a caller can change it, as the smaller captions do with
// their font size.
Label* Title(Transform* canvas, const std::string& text, float y) {
  Label* l = UIFactory::CreateLabel(canvas, text, 44, kTop, {0, -y}, {1000, 64});
  l->bold = true;
  l->shadow = true;
  l->shadowColor = Color(0.1f, 0.15f, 0.3f, 0.6f);
  return l;
}

// Sky, ground and the world pieces. The camera shows 5.4 × 9.6 units at 9:16.
void BuildWorld(Transform* world) {
  // The layers are defined before any renderer below asks for one by name.
  SortingLayer::Define({"Background", "Default", "Effects"});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  // This is half the visible height: 2 × 4.8 gives 9.6 units, and at 9:16 the width is 5.4.
  camera->orthographicSize = 4.8f;
  camera->backgroundColor = Color::FromBytes(120, 190, 240);

  GameObject* sky = GameObject::Create("Sky");
  sky->transform()->SetParent(world, false);
  auto* skyShape = sky->AddComponent<ShapeRenderer>();
  // As tall as the view and much wider than 5.4 units, so the sky still reaches both sides in a
  // window up to about 2.08 times as wide as it is high.
  skyShape->size = {20, 9.6f};
  skyShape->color = Color::FromBytes(70, 150, 230);
  skyShape->gradient = true;
  skyShape->bottomColor = Color::FromBytes(255, 214, 165);
  skyShape->SetSortingLayerName("Background");

  // Sprites: sizes, flips and rotation.
  GameObject* row = GameObject::Create("Sprites");
  row->transform()->SetParent(world, false);
  row->transform()->SetLocalPosition({0, 3.3f, 0});
  WorldSprite(row->transform(), "bow.svg", {-2.3f, 0}, 0.4f);
  WorldSprite(row->transform(), "bow.svg", {-1.85f, 0}, 0.7f);
  WorldSprite(row->transform(), "bow.svg", {-1.2f, 0}, 1.0f);
  GameObject* flipped = WorldSprite(row->transform(), "bow.svg", {-0.45f, 0}, 1.0f);
  flipped->GetComponent<SpriteRenderer>()->flipX = true;
  WorldSprite(row->transform(), "arrow.svg", {0.75f, 0.4f}, 1.0f);
  GameObject* mirrored = WorldSprite(row->transform(), "arrow.svg", {0.75f, 0.05f}, 1.0f);
  // Replaces the scale of 1 that WorldSprite has just set.
  mirrored->transform()->SetLocalScale({-1, 1, 1});  // negative scale mirrors too
  GameObject* tinted = WorldSprite(row->transform(), "arrow.svg", {0.75f, -0.3f}, 1.0f, 12);
  // White leaves the picture's own colours as they are; only the alpha of 0.5 shows, as half
  // transparency.
  tinted->GetComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.5f);
  WorldSprite(row->transform(), "star.svg", {2.05f, 0.3f}, 0.7f)->AddComponent<Spinner>();
  WorldSprite(row->transform(), "coin.svg", {1.75f, -0.35f}, 0.5f);
  WorldSprite(row->transform(), "gem.svg", {2.3f, -0.35f}, 0.5f);
  WorldSprite(row->transform(), "missing-picture.svg", {-2.35f, -0.55f}, 0.3f);

  // A shot's arc as a line, with an arrow riding it.
  GameObject* arc = GameObject::Create("Trajectory");
  arc->transform()->SetParent(world, false);
  auto* line = arc->AddComponent<LineRenderer>();
  line->startWidth = 0.06f;
  line->endWidth = 0.02f;
  line->startColor = Color(1, 1, 1, 0.95f);
  line->endColor = Color(1, 1, 1, 0.2f);
  std::vector<Vector3> pts;
  // Counts to 24 inclusive, so there are 25 points and t reaches exactly 1. The arc starts at
  // (-2.5, 1.0), peaks near (-1.3, 1.55) at t = 0.46 and ends at (0.1, 0.8).
  for (int i = 0; i <= 24; ++i) {
    float t = static_cast<float>(i) / 24.f;
    pts.push_back({-2.5f + 2.6f * t, 1.0f + 2.4f * t - 2.6f * t * t, 0});
  }
  line->SetPositions(pts);
  line->SetSortingLayerName("Effects");

  // Particles: a continuous fountain and a periodic burst.
  GameObject* fountain = GameObject::Create("Fountain");
  fountain->transform()->SetParent(world, false);
  fountain->transform()->SetLocalPosition({0.45f, 0.55f, 0});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  // Leaves ample room: 40 particles a second living at most 1 second, plus a burst of 25, make
  // about 65 at once. Raise it along with the rate, burst or lifetime.
  ps->SetMaxParticles(200);
  // A fixed seed makes the random choices repeat from run to run.
  ps->SetSeed(7);
  ps->emissionRate = 40;
  // The burst comes at the start of the 1.5 second cycle. That is longer than the longest
  // lifetime, so two bursts are never alive together.
  ps->bursts = {{0.0f, 25}};
  ps->duration = 1.5f;
  ps->coneAngle = 25;
  ps->startSpeedMin = 2.2f;
  ps->startSpeedMax = 3.2f;
  ps->startLifetimeMin = 0.6f;
  ps->startLifetimeMax = 1.0f;
  ps->startSizeMin = 0.08f;
  ps->startSizeMax = 0.16f;
  ps->gravity = {0, -6};
  ps->startColor = Color::FromBytes(255, 240, 120);
  // Ends at alpha 0, so particles fade out instead of popping away; by then they have shrunk to
  // 0.3 of their size, for example from 0.16 to 0.048.
  ps->endColor = Color(1, 0.35f, 0.2f, 0);
  ps->endSizeFactor = 0.3f;
  ps->SetSortingLayerName("Effects");
  // Must stay after the settings above, since the particles born in this step are made from them.
  ps->Simulate(0.8f);  // already flowing in the first frame

  // Shapes for art without files.
  GameObject* box = GameObject::Create("RoundedBox");
  box->transform()->SetParent(world, false);
  box->transform()->SetLocalPosition({-2.05f, 0.75f, 0});
  auto* rb = box->AddComponent<ShapeRenderer>();
  rb->shape = ShapeRenderer::Shape::RoundedRectangle;
  rb->size = {0.9f, 0.5f};
  rb->cornerRadius = 0.14f;
  rb->color = Color::FromBytes(92, 64, 51);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetParent(world, false);
  ball->transform()->SetLocalPosition({-1.2f, 0.75f, 0});
  auto* bs = ball->AddComponent<ShapeRenderer>();
  bs->shape = ShapeRenderer::Shape::Ellipse;
  bs->size = {0.5f, 0.5f};
  bs->color = Color::FromBytes(230, 80, 90);
}

// Physics corner: the lead adds the falling box stack with a hinge here, inside `area`
// (world units; the ground line is at the bottom of it). Left empty on purpose.
void BuildPhysicsCorner(Transform* world, Rect area) {
  GameObject* frame = GameObject::Create("PhysicsCorner");
  frame->transform()->SetParent(world, false);
  // Centres the strip on the area and lifts it by half its thickness, so its lower edge lies on
  // the area's bottom. For the area passed below, the centre is (1.85, 0.5) and the strip covers y
  // 0.45 to 0.55.
  frame->transform()->SetLocalPosition({area.x + area.width * 0.5f, area.y + 0.05f, 0});
  auto* ground = frame->AddComponent<ShapeRenderer>();
  ground->size = {area.width, 0.1f};
  ground->color = Color::FromBytes(92, 64, 51);
}

// The UI half: every widget, in a card.
void BuildUi(Transform* canvas) {
  Title(canvas, "Stairshot gallery", 24);
  Title(canvas, "sprites \xC2\xB7 sizes, flips, tint, rotation", 120)->fontSize = 34;
  Title(canvas, "line \xC2\xB7 shapes \xC2\xB7 particles \xC2\xB7 physics", 470)->fontSize = 34;

  Image* card = UIFactory::CreateImage(canvas, "Card", Color(1, 1, 1, 0.92f), {0.5f, 0}, {0, 30},
                                       {1020, 1000}, 36);
  // With the pivot on the bottom edge, the offset of 30 is the gap below the card, and its top
  // lies at 1030.
  card->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  Transform* c = card->transform();

  RichLabel* rich = UIFactory::CreateRichLabel(
      c,
      "<b>Rich text:</b> <color=#e04a3f>red</color>, <color=green>green</color>, "
      "<color=#2f7fd8cc>blue</color>, <size=52>big</size>, <sprite=0> 120 gold, <sprite=1> 5 gems, "
      "<oops> stays text",
      36, kTop, {0, -24}, {960, 130});
  rich->color = kInk;
  rich->alignment = Label::Align::UpperLeft;
  // The sprite tags in the text are indexes into this list, so the order matters: 0 is the coin
  // and 1 the gem.
  rich->icons = {Sprite::Load("coin.svg"), Sprite::Load("gem.svg")};

  Button* play = UIFactory::CreateButton(c, "PLAY", {0, 1}, {40, -180}, {300, 110});
  // The pivot matches the top-left anchor, so the offset is the distance from the card's corner to
  // the button's: PLAY covers 40 to 340 across and 180 to 290 down. Most widgets below are placed
  // the same way, so moving one means checking its neighbours by hand.
  play->GetComponent<RectTransform>()->pivot = {0, 1};
  play->transition = Selectable::Transition::Scale;
  Button* off = UIFactory::CreateButton(c, "LOCKED", {0, 1}, {370, -180}, {300, 110},
                                        Color::FromBytes(90, 160, 230));
  off->GetComponent<RectTransform>()->pivot = {0, 1};
  off->interactable = false;
  Label* clicks = UIFactory::CreateLabel(c, "clicks: 0", 34, {0, 1}, {700, -180}, {300, 110});
  clicks->GetComponent<RectTransform>()->pivot = {0, 1};
  clicks->color = kInk;
  // The count lives inside the listener, which is why the lambda is mutable. It is raised before
  // it is printed, so the first click shows 1.
  play->onClick.AddListener(
      [clicks, n = 0]() mutable { clicks->text = "clicks: " + std::to_string(++n); });

  GameObject* groupGo = GameObject::Create("Toggles");
  groupGo->transform()->SetParent(c, false);
  groupGo->AddComponent<RectTransform>()->Place({0, 1}, {40, -320}, {940, 70});
  groupGo->GetComponent<RectTransform>()->pivot = {0, 1};
  auto* group = groupGo->AddComponent<ToggleGroup>();
  const char* names[] = {"Easy", "Hard", "Nightmare"};
  // Toggles start at 0, 310 and 620 and are 290 wide, which leaves gaps of 20 and ends at 910,
  // inside the 940 of the row.
  for (int i = 0; i < 3; ++i) {
    Toggle* t = UIFactory::CreateToggle(groupGo->transform(), names[i], {0, 0.5f},
                                        {static_cast<float>(i) * 310.f, 0}, {290, 64});
    t->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    // The state is set before the toggle joins the group, so the group receives a single toggle
    // that is on, "Hard".
    t->SetIsOn(i == 1, false);
    t->SetGroup(group);
  }

  Slider* slider = UIFactory::CreateSlider(c, {0, 1}, {40, -420}, {620, 70});
  slider->GetComponent<RectTransform>()->pivot = {0, 1};
  slider->SetValue(0.65f, false);
  // The text is written out to match the 0.65 set above, because the listener is added only
  // afterwards and has not filled it in. Change both together.
  Label* sv = UIFactory::CreateLabel(c, "volume 65%", 34, {0, 1}, {700, -420}, {300, 70});
  sv->GetComponent<RectTransform>()->pivot = {0, 1};
  sv->color = kInk;
  slider->onValueChanged.AddListener([sv](float v) {
    // Rounds instead of cutting off, so 0.656 reads 66% and not 65%.
    sv->text = "volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
  });

  Label* fillTitle = UIFactory::CreateLabel(c, "fills", 30, {0, 1}, {40, -520}, {300, 40});
  fillTitle->GetComponent<RectTransform>()->pivot = {0, 1};
  fillTitle->alignment = Label::Align::MiddleLeft;
  fillTitle->color = kInk;
  Image* barBg = UIFactory::CreateImage(c, "BarBack", Color::FromBytes(220, 224, 232), {0, 1},
                                        {40, -570}, {420, 44}, 0);
  barBg->GetComponent<RectTransform>()->pivot = {0, 1};
  // The zero size is only a start value; Stretch then fits the bar to its background.
  Image* bar = UIFactory::CreateImage(barBg->transform(), "HealthBar",
                                      Color::FromBytes(70, 200, 90), {0.5f, 0.5f}, {}, {0, 0});
  bar->GetComponent<RectTransform>()->Stretch(4);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->color = Color::FromBytes(70, 200, 90);
  Image* radial =
      UIFactory::CreateImage(c, "Cooldown", Color::white(), {0, 1}, {500, -520}, {130, 130});
  radial->GetComponent<RectTransform>()->pivot = {0, 1};
  radial->sprite = Sprite::Load("star.svg");
  radial->type = Image::Type::Filled;
  radial->fillMethod = Image::FillMethod::Radial360;
  // Sits on the card rather than on either image, so one component drives both fills.
  auto* sweep = card->gameObject()->AddComponent<FillSweep>();
  sweep->bar = bar;
  sweep->radial = radial;
  Image* icon = UIFactory::CreateImage(c, "Icon", Color::white(), {0, 1}, {660, -520}, {130, 130});
  icon->GetComponent<RectTransform>()->pivot = {0, 1};
  icon->sprite = Sprite::Load("gem.svg");
  icon->preserveAspect = true;
  Label* outlined = UIFactory::CreateLabel(c, "x2", 64, {0, 1}, {820, -520}, {160, 130});
  outlined->GetComponent<RectTransform>()->pivot = {0, 1};
  outlined->bold = true;
  outlined->color = Color::FromBytes(255, 210, 63);
  outlined->outline = true;
  outlined->outlineColor = Color::FromBytes(120, 60, 10);

  // Ten rows of 70 plus 10 make a content height of 710, against 290 visible, so 420 can be
  // scrolled. This 10 and the loop's limit must change together.
  ScrollView* list = UIFactory::CreateScrollView(c, {0, 1}, {40, -680}, {440, 290}, 10 * 70.f + 10);
  list->GetComponent<RectTransform>()->pivot = {0, 1};
  list->GetComponent<Image>()->color = Color::FromBytes(232, 236, 244);
  for (int i = 0; i < 10; ++i) {
    // Row i starts 10 + 70 × i down and is 60 high, which leaves gaps of 10. The last one covers
    // 640 to 700, so the margin at the bottom is 10 as well.
    Image* item = UIFactory::CreateImage(
        list->content->transform(), "Item",
        i % 2 ? Color::FromBytes(255, 255, 255) : Color::FromBytes(214, 230, 250), {0.5f, 1},
        {0, -10.f - 70.f * static_cast<float>(i)}, {400, 60}, 12);
    item->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    Label* l = UIFactory::CreateLabel(item->transform(), "Stage " + std::to_string(i + 1), 30,
                                      {0.5f, 0.5f}, {}, {360, 60});
    l->alignment = Label::Align::MiddleLeft;
    l->color = kInk;
  }

  InputField* name = UIFactory::CreateInputField(c, "your name", {0, 1}, {520, -680}, {460, 90});
  name->GetComponent<RectTransform>()->pivot = {0, 1};
  name->characterLimit = 16;
  Label* echo = UIFactory::CreateLabel(c, "type, then Enter", 30, {0, 1}, {520, -790}, {460, 60});
  echo->GetComponent<RectTransform>()->pivot = {0, 1};
  echo->color = Color(kInk.r, kInk.g, kInk.b, 0.7f);
  // Runs when editing ends, not at each key press; an empty name leaves just the greeting.
  name->onEndEdit.AddListener([echo](const std::string& s) { echo->text = "hello, " + s; });

  Label* wrapped = UIFactory::CreateLabel(
      c, "A plain label wraps its words inside its box and keeps line breaks.\nSecond line.", 26,
      {0, 1}, {520, -860}, {460, 110});
  wrapped->GetComponent<RectTransform>()->pivot = {0, 1};
  wrapped->alignment = Label::Align::UpperLeft;
  wrapped->color = kInk;
}

}  // namespace

void BuildGalleryScene() {
  GameObject* world = GameObject::Create("World");
  BuildWorld(world->transform());
  // The corner is given in world units as x, y, width and height, to the right of the fountain and
  // within the 2.7 units the camera shows on that side at 9:16.
  BuildPhysicsCorner(world->transform(), {1.1f, 0.45f, 1.5f, 1.7f});
  Canvas* canvas = UIFactory::CreateCanvas("Canvas");
  BuildUi(canvas->transform());
}

// Only stores the builder under its name; no object is made until the scene is loaded. Call it
// before a --scene name is checked, because that check knows only registered scenes.
void RegisterGalleryScene() {
  SceneManager::Register("gallery", [] { BuildGalleryScene(); });
}

}  // namespace app
