/*
 * Assembles widgets as small object trees. CreateRect makes and places an object, CreateImage and
 * CreateLabel add a graphic to it, and the larger builders combine these and wire the parts into
 * the main component's fields. Place makes the pivot equal to the anchor, so parts that must
 * stretch get their anchors overwritten afterwards. Many inner sizes are fractions of the height
 * given at creation, so a later resize does not rescale fonts or corner radii.
 */
#include "engine/ui/UIFactory.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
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

namespace engine {

namespace {
const Color kInk = Color::FromBytes(40, 44, 60);
}

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIFactory::CreateRect(Transform* parent, const std::string& name, Vector2 anchor,
                                     Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);
  return rt;
}

Image* UIFactory::CreateImage(Transform* parent, const std::string& name, Color color,
                              Vector2 anchor, Vector2 position, Vector2 size, float cornerRadius) {
  RectTransform* rt = CreateRect(parent, name, anchor, position, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

// Wrapping and centred alignment stay at the Label defaults; callers change them on the returned
// label.
Label* UIFactory::CreateLabel(Transform* parent, const std::string& text, float fontSize,
                              Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = CreateRect(parent, "Label", anchor, position, size);
  auto* l = rt->gameObject()->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  return l;
}

RichLabel* UIFactory::CreateRichLabel(Transform* parent, const std::string& text, float fontSize,
                                      Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = CreateRect(parent, "RichLabel", anchor, position, size);
  auto* l = rt->gameObject()->AddComponent<RichLabel>();
  l->text = text;
  l->fontSize = fontSize;
  return l;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& text, Vector2 anchor,
                                Vector2 position, Vector2 size, Color color) {
  // The corner radius follows the height up to a cap: 100 high gives 30, 200 high gives 40 rather
  // than 60.
  Image* bg =
      CreateImage(parent, "Button", color, anchor, position, size, std::min(size.y * 0.3f, 40.f));
  auto* b = bg->gameObject()->AddComponent<Button>();
  Label* l = CreateLabel(bg->transform(), text, size.y * 0.42f, {0.5f, 0.5f}, {}, size);
  // Replaces the fixed size just given, so the caption keeps filling the button if the button is
  // resized.
  l->GetComponent<RectTransform>()->Stretch();
  l->bold = true;
  l->color = Color::white();
  l->shadow = true;
  return b;
}

Toggle* UIFactory::CreateToggle(Transform* parent, const std::string& text, Vector2 anchor,
                                Vector2 position, Vector2 size) {
  RectTransform* rt = CreateRect(parent, "Toggle", anchor, position, size);
  // A clear hit area over the whole row, so the label is clickable too.
  auto* hit = rt->gameObject()->AddComponent<Image>();
  hit->color = Color::clear();
  auto* t = rt->gameObject()->AddComponent<Toggle>();
  // The box is a square as high as the row. For a 400 by 60 row it is 60 wide, the check mark is
  // 36, and the caption starts at 80 with 320 left for it.
  float box = size.y;
  Image* bg = CreateImage(rt->transform(), "Box", Color::FromBytes(222, 228, 238), {0, 0.5f},
                          {0, 0}, {box, box}, box * 0.2f);
  bg->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  Image* check = CreateImage(bg->transform(), "Checkmark", Color::FromBytes(60, 170, 90),
                             {0.5f, 0.5f}, {}, {box * 0.6f, box * 0.6f}, box * 0.12f);
  check->raycastTarget = false;
  t->graphic = check;
  // Set here because Start would otherwise pick the Graphic on the toggle's own object, the clear
  // hit image, and the press tint would not be seen.
  t->targetGraphic = bg;
  Label* l = CreateLabel(rt->transform(), text, size.y * 0.6f, {0, 0.5f}, {box + 20, 0},
                         {size.x - box - 20, size.y});
  l->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  l->alignment = Label::Align::MiddleLeft;
  l->color = kInk;
  return t;
}

Slider* UIFactory::CreateSlider(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = CreateRect(parent, "Slider", anchor, position, size);
  // This clear image covers the whole rect, so a press beside the thin track still counts; the
  // visible parts below opt out of raycasts.
  auto* hit = rt->gameObject()->AddComponent<Image>();
  hit->color = Color::clear();
  auto* s = rt->gameObject()->AddComponent<Slider>();
  // Pressing changes no tint or scale; the moving handle is the feedback.
  s->transition = Selectable::Transition::None;
  float track = size.y * 0.3f;
  Image* bg = CreateImage(rt->transform(), "Track", Color::FromBytes(210, 214, 224), {0.5f, 0.5f},
                          {}, {0, track}, track * 0.5f);
  auto* bgrt = bg->GetComponent<RectTransform>();
  // With the anchors spread from 0 to 1, the width of 0 passed above means exactly the parent's
  // width, and the track follows a resize.
  bgrt->anchorMin = {0, 0.5f};
  bgrt->anchorMax = {1, 0.5f};
  bg->raycastTarget = false;
  Image* fill = CreateImage(rt->transform(), "Fill", Color::FromBytes(80, 160, 240), {0, 0.5f}, {},
                            {0, track}, track * 0.5f);
  fill->raycastTarget = false;
  auto* frt = fill->GetComponent<RectTransform>();
  frt->anchorMin = {0, 0.5f};
  // A starting value only: Slider::UpdateVisuals rewrites the anchors' x, so the fill's width is
  // its share of the slider's width.
  frt->anchorMax = {0.5f, 0.5f};
  frt->pivot = {0, 0.5f};
  // A circle as wide as the slider is high. It is centred on the value's point, so at either end
  // half of it reaches past the slider's rect.
  Image* handle = CreateImage(rt->transform(), "Handle", Color::white(), {0.5f, 0.5f}, {},
                              {size.y, size.y}, size.y * 0.5f);
  handle->raycastTarget = false;
  s->fillRect = frt;
  s->handleRect = handle->GetComponent<RectTransform>();
  s->targetGraphic = handle;
  // Must come after fillRect and handleRect are set, since this call moves them to the middle. No
  // listener is told.
  s->SetValue(0.5f, false);
  return s;
}

ScrollView* UIFactory::CreateScrollView(Transform* parent, Vector2 anchor, Vector2 position,
                                        Vector2 size, float contentHeight) {
  Image* bg = CreateImage(parent, "ScrollView", Color(1, 1, 1, 0.85f), anchor, position, size, 24);
  auto* sv = bg->gameObject()->AddComponent<ScrollView>();
  RectTransform* content =
      CreateRect(bg->transform(), "Content", {0.5f, 1}, {}, {0, contentHeight});
  // Spans the viewport's width and hangs from its top edge. With the pivot at the top too, raising
  // sizeDelta.y for more items grows the content downward and leaves the first ones in place.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // ScrollView does not move anything until it has its content.
  sv->content = content;
  return sv;
}

InputField* UIFactory::CreateInputField(Transform* parent, const std::string& placeholder,
                                        Vector2 anchor, Vector2 position, Vector2 size) {
  Image* bg = CreateImage(parent, "InputField", Color::white(), anchor, position, size, 16);
  auto* f = bg->gameObject()->AddComponent<InputField>();
  f->transition = Selectable::Transition::None;
  f->SetPlaceholder(placeholder);
  // The typed text and the placeholder share one size, so the text does not jump when one replaces
  // the other: a field 80 high gives 36.
  f->textComponent()->fontSize = size.y * 0.45f;
  f->placeholder()->fontSize = size.y * 0.45f;
  return f;
}

Image* UIFactory::CreateBlocker(Transform* parent, Color color) {
  Image* img = CreateImage(parent, "Blocker", color, {0.5f, 0.5f}, {}, {0, 0});
  // Overrides the zero size above. It covers its parent's rect, so it fills the screen only under
  // a parent that does.
  img->GetComponent<RectTransform>()->Stretch();
  return img;
}

}  // namespace engine
