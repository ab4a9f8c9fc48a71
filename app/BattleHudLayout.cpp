#include "BattleHudLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "BattlePicturesAhead.hpp"
#include "HudLayerCache.hpp"
#include "HudPicturePrep.hpp"
#include "UITemplates.hpp"
#include "battle/BattleContext.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/HudFillImage.hpp"
#include "battle/HudNumber.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/SetSpriteHero.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gamedata/GameTables.hpp"
#include "services/Localize.hpp"
#include "ui/PanelTween.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::UIFactory;
using engine::Vector2;

namespace {

const Color kPanel(0.09f, 0.11f, 0.19f,
                   1);  // opaque: a software screen copies it instead of blending
const Color kBarBack(0.03f, 0.04f, 0.08f, 0.85f);
const Color kHeroFill = Color::FromBytes(88, 214, 96);

engine::RectTransform* Rect(engine::Transform* parent, const char* name, Vector2 anchor,
                            Vector2 pos, Vector2 size) {
  return UIFactory::CreateRect(parent, name, anchor, pos, size);
}

// A rounded shape drawn from a tinted picture: a software screen copies a cached
// picture far faster than it fills a rounded rect, and the HUD is drawn every frame.
Image* Box(engine::Transform* parent, const char* name, Color c, Vector2 anchor, Vector2 pos,
           Vector2 size, float radius) {
  Image* img = UIFactory::CreateImage(parent, name, c, anchor, pos, size);
  img->raycastTarget = false;
  if (radius <= 0) return img;
  float shortSide = std::min(size.x, size.y);
  const char* file = std::fabs(size.x - size.y) < 1 && radius >= shortSide * 0.5f - 1
                         ? "ui/hud_disc.svg"
                     : radius >= shortSide * 0.5f - 1 ? "ui/hud_pill.svg"
                                                      : "ui/hud_board.svg";
  img->sprite = engine::Sprite::Load(file);
  return img;
}

// A health fill: a full-size pill of which only the health's share draws.
HudFillImage* FillBar(engine::Transform* parent, const char* name, Color c, Vector2 anchor,
                      Vector2 pos, Vector2 size, bool fromRight) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  auto* img = go->AddComponent<HudFillImage>();
  img->color = c;
  img->raycastTarget = false;
  img->sprite = engine::Sprite::Load("ui/hud_pill.svg");
  img->fromRight = fromRight;
  return img;
}

Image* Picture(engine::Transform* parent, const char* file, Vector2 anchor, Vector2 pos,
               Vector2 size) {
  Image* img = UIFactory::CreateImage(parent, file, Color::white(), anchor, pos, size);
  img->sprite = engine::Sprite::Load(file);
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

PanelTween* SlideIn(GameObject* go, Vector2 slide, float duration = 0.35f) {
  go->AddComponent<engine::CanvasGroup>()->blocksRaycasts = true;
  auto* t = go->AddComponent<PanelTween>();
  t->duration = duration;
  t->fromScale = 1;
  t->slide = slide;
  t->ease = engine::Ease::OutCubic;
  return t;
}

engine::Label* Text(engine::Transform* parent, float size, Vector2 anchor, Vector2 pos, Vector2 box,
                    engine::Label::Align align, bool rich = false) {
  engine::Label* l = rich ? UIFactory::CreateRichLabel(parent, "", size, anchor, pos, box)
                          : UIFactory::CreateLabel(parent, "", size, anchor, pos, box);
  l->alignment = align;
  l->color = Color::white();
  l->bold = true;
  l->shadow = size >= 40;  // small texts read well on the dark boards; a shadow draws them twice
  l->shadowColor = Color(0, 0, 0, 0.45f);
  l->wrap = false;
  return l;
}

// One health bar: the avatar in a ring on the outer side, name and level, then the bar.
EleAvatarHPBar* BuildHpBar(engine::Transform* parent, bool hero) {
  float side = hero ? 1.f : -1.f;
  Vector2 anchor = hero ? Vector2{0, 1} : Vector2{1, 1};
  engine::RectTransform* root =
      Rect(parent, hero ? "HeroHPBar" : "EnemyHPBar", anchor, {side * 20, -96}, {496, 176});
  auto* bar = root->gameObject()->AddComponent<EleAvatarHPBar>();
  bar->isHero = hero;
  bar->boardAnim = SlideIn(root->gameObject(), {-side * 560, 0});
  Box(root->transform(), "Board", kPanel, {0.5f, 0.5f}, {side * 40, -6}, {416, 132}, 40);

  // Avatar: a ring, a backdrop and the head pictures.
  Vector2 ringAnchor = hero ? Vector2{0, 0.5f} : Vector2{1, 0.5f};
  // One picture for the ring and its backdrop: one draw a frame instead of two.
  Image* frame =
      Picture(root->transform(), hero ? "ui/avatar_ring_hero.svg" : "ui/avatar_ring_enemy.svg",
              ringAnchor, {0, 0}, {176, 176});
  Image* inner = frame;
  engine::RectTransform* headPos =
      Rect(inner->transform(), "headPos", {0.5f, 0.5f}, {0, -10}, {150, 150});
  bar->headPos = headPos->transform();
  Image* head = Picture(headPos->transform(), "placeholder.svg", {0.5f, 0.5f}, {}, {100, 100});
  head->gameObject()->set_name("head");
  auto* control = headPos->gameObject()->AddComponent<SetSpriteHero>();
  control->image = head;
  const BattleContext& ctx = BattleContext::Get();
  int heroes = ctx.tables ? ctx.tables->heroCollection.Count() : 1;
  for (int i = 0; i < heroes; ++i)
    control->sprs.push_back(engine::Sprite::Load("figure/hero_" + std::to_string(i) + "_head.svg"));
  bar->headSpriteControl = control;

  // Name and level over the bar.
  float textX = side * 196;
  engine::Label* name =
      Text(root->transform(), 32, anchor, {textX, -8}, {290, 44},
           hero ? engine::Label::Align::MiddleLeft : engine::Label::Align::MiddleRight);
  name->GetComponent<engine::RectTransform>()->pivot = anchor;
  bar->charName = name;
  auto* level = static_cast<engine::RichLabel*>(
      Text(root->transform(), 28, anchor, {textX, -56}, {290, 34},
           hero ? engine::Label::Align::MiddleLeft : engine::Label::Align::MiddleRight, true));
  bar->levelLabel = level;

  Vector2 barAnchor = hero ? Vector2{0, 0} : Vector2{1, 0};
  Box(root->transform(), "HPBack", kBarBack, barAnchor, {side * 186, 16}, {290, 46}, 23);
  if (!hero) {
    // The boss badge hangs under the avatar.
    Image* badge = Box(frame->transform(), "Boss", Color::FromBytes(140, 52, 200), {0.5f, 0},
                       {0, -26}, {150, 56}, 28);
    Picture(badge->transform(), "ui/icon_skull.svg", {0, 0.5f}, {8, 0}, {44, 44});
    engine::Label* boss = Text(badge->transform(), 30, {0.5f, 0.5f}, {18, 0}, {100, 50},
                               engine::Label::Align::MiddleCenter);
    boss->text = Localize::GetLocalizedStringOrKey("boss");
    bar->bossMark = badge->gameObject();
    badge->gameObject()->SetActive(false);
  }
  // All of the above changes with the enemy at most: one picture. The fill and its number
  // move with every hit and draw over it.
  CacheChildrenAsPicture(root->gameObject());
  engine::RectTransform* back =
      Rect(root->transform(), "HPLive", barAnchor, {side * 186, 16}, {290, 46});
  Vector2 fillAnchor = hero ? Vector2{0, 0.5f} : Vector2{1, 0.5f};
  // The enemy's bar empties towards its avatar.
  bar->sliderTrail = FillBar(back->transform(), "Trail", Color(1, 0.93f, 0.75f, 0.9f), fillAnchor,
                             {side * 4, 0}, {282, 38}, !hero);
  bar->sliderHP =
      FillBar(back->transform(), "Fill", hero ? kHeroFill : Color::FromBytes(232, 67, 79),
              fillAnchor, {side * 4, 0}, {282, 38}, !hero);
  GameObject* numGo = Rect(back->transform(), "HP", {0.5f, 0.5f}, {}, {290, 46})->gameObject();
  auto* num = numGo->AddComponent<HudNumber>();
  num->fontSize = 32;
  num->shadow = false;
  bar->hpLabel = num;
  return bar;
}

// One booster button: a round face with the icon, the count badge, the price pill.
ToolControl* BuildBooster(engine::Transform* parent, const char* icon, const char* face, float x) {
  Image* hit =
      UIFactory::CreateImage(parent, icon, Color::clear(), {0.5f, 0.5f}, {x, 20}, {210, 210});
  auto* tool = hit->gameObject()->AddComponent<ToolControl>();
  tool->look = hit->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* button = hit->gameObject()->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->pressedScale = 0.9f;
  tool->button = button;
  // Lip, face and shine are one picture per colour: one draw a frame instead of three.
  Image* body = Picture(hit->transform(), face, {0.5f, 0.5f}, {0, -5}, {190, 200});
  body->preserveAspect = false;
  button->targetGraphic = body;
  Picture(body->transform(), icon, {0.5f, 0.5f}, {0, 4}, {124, 124});

  Image* badge = Box(hit->transform(), "CountBadge", Color::FromBytes(232, 58, 64), {1, 1},
                     {-2, -2}, {76, 76}, 38);
  engine::Label* count =
      Text(badge->transform(), 38, {0.5f, 0.5f}, {}, {76, 76}, engine::Label::Align::MiddleCenter);
  tool->txtNum = count;

  Image* pill = Box(hit->transform(), "Price", Color(0.08f, 0.09f, 0.16f, 0.9f), {0.5f, 0},
                    {0, -30}, {176, 60}, 30);
  auto* price =
      static_cast<engine::RichLabel*>(Text(pill->transform(), 36, {0.5f, 0.5f}, {}, {176, 60},
                                           engine::Label::Align::MiddleCenter, true));
  price->icons = {engine::Sprite::Load("coin.svg"), engine::Sprite::Load("gem.svg")};
  tool->price = price;
  tool->valueObj = pill->gameObject();
  pill->gameObject()->SetActive(false);
  // Face, icon, badge and price change only with the count: one picture.
  CacheChildrenAsPicture(hit->gameObject());
  return tool;
}

}  // namespace

MainGameControl* BuildBattleHud() {
  engine::Canvas* canvas = UIFactory::CreateCanvas("BattleHud", 5);
  GameObject* root = canvas->gameObject();
  auto* hud = root->AddComponent<MainGameControl>();
  root->AddComponent<HudPicturePrep>();       // its pictures, while the menu shows
  root->AddComponent<BattlePicturesAhead>();  // the rounds' own, once a stage is planned
  engine::RectTransform* display = Rect(canvas->transform(), "Display", {0.5f, 0.5f}, {}, {});
  display->Stretch();
  hud->display = display->gameObject();

  hud->heroHPBar = BuildHpBar(display->transform(), true);
  hud->enemyHPBar = BuildHpBar(display->transform(), false);

  // Round and arrows, under the bars.
  engine::RectTransform* info =
      Rect(display->transform(), "GameInfo", {0.5f, 1}, {0, -300}, {560, 170});
  hud->gameInfo = info->gameObject();
  hud->arrowInfoBoardAnim = SlideIn(info->gameObject(), {0, 260});
  Box(info->transform(), "Board", kPanel, {0.5f, 0.5f}, {}, {560, 170}, 44);
  auto* round =
      static_cast<engine::RichLabel*>(Text(info->transform(), 44, {0.5f, 1}, {0, -14}, {540, 64},
                                           engine::Label::Align::MiddleCenter, true));
  hud->labelLevel = round;
  Picture(info->transform(), "ui/icon_arrow.svg", {0.5f, 0}, {-70, 14}, {78, 78});
  // The board and the round change once a round; the arrow count draws over them.
  CacheChildrenAsPicture(info->gameObject());
  GameObject* arrows =
      Rect(info->transform(), "Arrows", {0.5f, 0}, {40, 14}, {140, 80})->gameObject();
  auto* arrowCount = arrows->AddComponent<HudNumber>();
  arrowCount->fontSize = 58;
  arrowCount->alignment = HudNumber::Align::Left;
  arrowCount->color = Color::FromBytes(255, 226, 120);
  hud->arrowNumberValue = arrowCount;

  // Boosters at the bottom, in thumb reach.
  engine::RectTransform* bar =
      Rect(display->transform(), "ToolBar", {0.5f, 0}, {0, 70}, {1040, 260});
  hud->toolBar = bar->gameObject();
  hud->toolBarAnim = SlideIn(bar->gameObject(), {0, -360});
  hud->fireArrowBooster =
      BuildBooster(bar->transform(), "ui/booster_fire.svg", "ui/booster_face_fire.svg", -390);
  hud->shieldBooster =
      BuildBooster(bar->transform(), "ui/booster_shield.svg", "ui/booster_face_shield.svg", -130);
  hud->healingBooster =
      BuildBooster(bar->transform(), "ui/booster_heal.svg", "ui/booster_face_heal.svg", 130);
  hud->threeArrowBooster =
      BuildBooster(bar->transform(), "ui/booster_triple.svg", "ui/booster_face_triple.svg", 390);
  engine::Ref<MainGameControl> self(hud);
  hud->fireArrowBooster->button->onClick.AddListener([self] {
    if (self) self->OnClickIncreasePower();
  });
  hud->shieldBooster->button->onClick.AddListener([self] {
    if (self) self->OnClickShield();
  });
  hud->healingBooster->button->onClick.AddListener([self] {
    if (self) self->OnClickHealing();
  });
  hud->threeArrowBooster->button->onClick.AddListener([self] {
    if (self) self->OnClickThreeArrow();
  });
  return hud;
}

}  // namespace app
