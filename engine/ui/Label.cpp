#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/Font.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextRoom.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Label::BuildRuns(std::vector<RichRun>& out) const {
  // Written over the runs `out` holds, so their text keeps its room.
  size_t used = 0;
  auto next = [&](RichRun::Kind kind) -> RichRun& {
    if (used == out.size()) RichText::Resize(out, used + 1);
    RichRun& r = out[used++];
    r.kind = kind;
    r.text.clear();
    r.color.reset();
    r.size = 0;
    r.scale = 1;
    r.bold = r.italic = false;
    r.sprite = -1;
    return r;
  };
  size_t start = 0;
  // Plain labels honour line breaks but show everything else as written.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view part = std::string_view(text).substr(
        start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!part.empty()) AssignText(next(RichRun::Kind::Text).text, part);
    if (nl == std::string::npos) break;
    next(RichRun::Kind::Break);
    start = nl + 1;
  }
  RichText::Resize(out, used);
}

const std::vector<std::shared_ptr<Sprite>>& Label::iconList() const {
  static const std::vector<std::shared_ptr<Sprite>> none;
  return none;
}

const RichText::Layout& Label::layout() {
  Canvas* cv = canvas();
  float k = cv ? cv->scaleFactor() : 1.f;
  float px = std::max(1.f, std::round(fontSize * k));
  RectTransform* rt = rectTransform();
  float wrapPx = wrap && rt ? rt->screenRect().width : 0.f;
  int align = static_cast<int>(alignment) % 3;
  Color base = color * tint;
  base.a = 1;  // alpha is applied when drawing, so fades do not lay out again
  // Laid out again only when something that changes the result changed.
  const bool same = text == laid_.text && px == laid_.px && bold == laid_.bold &&
                    lineSpacing == laid_.spacing && align == laid_.align && base == laid_.color;
  if (same && std::fabs(wrapPx - laid_.wrap) > 0.5f && Rewrap(wrapPx, px)) {
    // A box that scales (a panel popping in) changes only where the lines sit.
  } else if (!same && TakeRecent(px, wrapPx, align, base)) {
    // A text shown before: its layout was kept.
  } else if (!same || std::fabs(wrapPx - laid_.wrap) > 0.5f) {
    if (LayOneWord(px, wrapPx, align, base)) {
      laid_.breaks = 0;
    } else {
      BuildRuns(runs_);
      const int breaks =
          static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [](const RichRun& r) {
            return r.kind == RichRun::Kind::Break;
          }));
      RichText::Style st;
      st.size = px;
      st.unitScale = k;
      st.color = base;
      st.bold = bold;
      st.wrapWidth = wrapPx;
      st.lineSpacing = lineSpacing;
      st.align = align;
      if (!same) KeepRecent();  // before the new text's breaks are written over the old's
      RichText::Arrange(runs_, st, laid_.layout);
      laid_.breaks = breaks;
    }
    AssignText(laid_.text, text);
    laid_.px = px;
    laid_.wrap = wrapPx;
    laid_.bold = bold;
    laid_.spacing = lineSpacing;
    laid_.align = align;
    laid_.color = base;
  }
  return laid_.layout;
}

bool Label::TakeRecent(float px, float wrapPx, int align, Color base) {
  for (Laid& e : recent_) {
    if (e.text != text || e.px != px || std::fabs(e.wrap - wrapPx) > 0.5f || e.bold != bold ||
        e.spacing != lineSpacing || e.align != align || !(e.color == base))
      continue;
    // The current layout takes the kept one's place, so going back to it is free too.
    std::swap(e, laid_);
    return true;
  }
  return false;
}

void Label::KeepRecent() {
  if (laid_.px < 0 || laid_.text.empty()) return;
  if (recent_.size() < kRecentLayouts) {
    if (recent_.capacity() < kRecentLayouts) recent_.reserve(kRecentLayouts);
    recent_.emplace_back();
  } else {
    std::rotate(recent_.begin(), recent_.begin() + 1, recent_.end());
  }
  // Swapped, not moved: the layout laid out next is written over the oldest one's storage.
  std::swap(recent_.back(), laid_);
}

void Label::KeepRoomForTexts(size_t pieces) {
  if (recent_.capacity() < kRecentLayouts) recent_.reserve(kRecentLayouts);
  // Blank layouts ahead of the kept ones (the oldest go first): a new text is laid out into
  // one of them. They match no text (no size); their pieces, with room for words, are
  // written over.
  recent_.insert(recent_.begin(), kRecentLayouts - recent_.size(), Laid{});
  auto room = [pieces](Laid& e) {
    if (e.layout.pieces.size() < pieces) RichText::Resize(e.layout.pieces, pieces);
    for (RichText::Piece& p : e.layout.pieces) GrowText(p.text, kTextRoom);
    GrowText(e.text, 2 * kTextRoom);
  };
  for (Laid& e : recent_)
    if (e.px < 0) room(e);
  if (laid_.px < 0) room(laid_);
  if (runs_.size() < pieces) RichText::Resize(runs_, pieces);
  for (RichRun& r : runs_) GrowText(r.text, kTextRoom);
}

bool Label::LayOneWord(float px, float wrapPx, int align, Color base) {
  // Counters and prices change text every few frames; a full layout would build its
  // token and line lists each time. One word never wraps and makes a single piece.
  if (readsTags() || text.empty() || text.find_first_of(" \t\n") != std::string::npos) return false;
  const int size = std::max(1, static_cast<int>(std::lround(px)));
  const int style = bold ? Font::Bold : Font::Regular;
  const float width = Font::Measure(text, size, style).x;
  const float height = Font::LineHeight(size, style);
  const float ascent = Font::Ascent(size, style);
  const float box = wrapPx > 0 ? wrapPx : width;
  // The same sums as the full layout's, so the result is the same to the last bit.
  const float asc = std::max(0.f, ascent), desc = std::max(0.f, height - ascent);
  RichText::Resize(laid_.layout.pieces, 1);
  RichText::Piece& p = laid_.layout.pieces[0];
  p.kind = RichRun::Kind::Text;
  AssignText(p.text, text);
  p.position = {(box - width) * 0.5f * static_cast<float>(std::clamp(align, 0, 2)),
                0.f + asc - ascent};
  p.size = {width, height};
  p.color = base;
  p.px = size;
  p.style = style;
  p.sprite = -1;
  laid_.layout.size = {box, 0.f + (asc + desc)};
  laid_.layout.lines = 1;
  return true;
}

bool Label::Rewrap(float wrapPx, float px) {
  // Only a layout no line of which the box broke, in a box still wider than its widest
  // line by more than a space, keeps its lines: then the pieces just move with the box.
  if (laid_.wrap <= 0 || wrapPx <= 0 || laid_.layout.lines > laid_.breaks + 1) return false;
  float left = 0, right = 0;
  for (size_t i = 0; i < laid_.layout.pieces.size(); ++i) {
    const RichText::Piece& p = laid_.layout.pieces[i];
    left = i ? std::min(left, p.position.x) : p.position.x;
    right = i ? std::max(right, p.position.x + p.size.x) : p.position.x + p.size.x;
  }
  if (wrapPx < right - left + px) return false;
  const float shift =
      (wrapPx - laid_.wrap) * 0.5f * static_cast<float>(std::clamp(laid_.align, 0, 2));
  for (RichText::Piece& p : laid_.layout.pieces) p.position.x += shift;
  laid_.layout.size.x = wrapPx;
  laid_.wrap = wrapPx;
  return true;
}

Vector2 Label::preferredSize() {
  const auto& l = layout();
  Canvas* cv = canvas();
  float k = cv ? cv->scaleFactor() : 1.f;
  return l.size / k;
}

void Label::DrawGraphic(float alpha) {
  if (text.empty()) return;
  Color c = drawColor(alpha);
  if (c.a <= 0) return;
  const RichText::Layout& l = layout();
  Rect r = screenRect();
  int a = static_cast<int>(alignment);
  float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
  Vector2 origin{std::round(r.x + (r.width - l.size.x) * fx),
                 std::round(r.y + (r.height - l.size.y) * fy)};
  Canvas* cv = canvas();
  float k = cv ? cv->scaleFactor() : 1.f;
  const auto& icons = iconList();
  if (shadow) {
    Color sc = shadowColor;
    sc.a *= c.a;
    RichText::Draw(l, origin + Vector2{shadowOffset.x * k, -shadowOffset.y * k}, icons, 1, &sc);
  }
  if (outline) {
    Color oc = outlineColor;
    oc.a *= c.a;
    float w = std::max(1.f, outlineWidth * k);
    for (Vector2 d :
         {Vector2{-w, 0}, Vector2{w, 0}, Vector2{0, -w}, Vector2{0, w}, Vector2{-w, -w} * 0.7f,
          Vector2{w, -w} * 0.7f, Vector2{-w, w} * 0.7f, Vector2{w, w} * 0.7f})
      RichText::Draw(l, origin + d, icons, 1, &oc);
  }
  RichText::Draw(l, origin, icons, c.a);
}

}  // namespace engine
