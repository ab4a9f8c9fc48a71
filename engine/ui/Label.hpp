#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RichText.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Sprite;

/// Text on a canvas. fontSize is in canvas units; the text sits in the rect by
/// `alignment` and wraps at the rect's width when `wrap` is on.
class Label : public Graphic {
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  std::string text;
  float fontSize = 48;
  bool bold = false;
  Align alignment = Align::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  bool outline = false;
  Color outlineColor = Color(0, 0, 0, 0.8f);
  float outlineWidth = 3;  // canvas units
  bool shadow = false;
  Color shadowColor = Color(0, 0, 0, 0.5f);
  Vector2 shadowOffset{4, -4};  // canvas units, y up

  Label() { raycastTarget = false; }
  void DrawGraphic(float alpha) override;
  /// The laid-out text for the current size (pixels, relative to the text block).
  const RichText::Layout& layout();
  /// Size the text needs, in canvas units.
  Vector2 preferredSize();
  /// For a label whose text changes now and then (a stat line): makes now the room its
  /// recent layouts will take, for texts of up to `pieces` pieces, so its first new texts
  /// take nothing from the heap when they show.
  void KeepRoomForTexts(size_t pieces);

 protected:
  virtual void BuildRuns(std::vector<RichRun>& out) const;
  virtual const std::vector<std::shared_ptr<Sprite>>& iconList() const;
  /// Whether the text's tags are read (a plain label shows them as written).
  virtual bool readsTags() const { return false; }

 private:
  /// Fits the layout to a new box width without laying it out again, when its lines
  /// stay as they are; false when it must be laid out.
  bool Rewrap(float wrapPx, float px);
  /// Lays out a plain one-word text (a counter, a price) in the kept layout, reusing its
  /// buffers, exactly as a full layout would; false for any other text.
  bool LayOneWord(float px, float wrapPx, int align, Color base);
  /// Swaps in the kept layout of a text shown before with these settings; false if none.
  bool TakeRecent(float px, float wrapPx, int align, Color base);
  /// Keeps the current layout among the recent ones before it is replaced.
  void KeepRecent();
  // The layouts of texts shown before (a round's title, a result's line), so a text that
  // comes back is not laid out again; only texts that needed a full layout are kept.
  static constexpr size_t kRecentLayouts = 4;
  struct Laid {
    std::string text;
    float px = -1, wrap = -1, spacing = -1;
    bool bold = false;
    int align = -1;
    Color color = Color::clear();
    int breaks = 0;
    RichText::Layout layout;
  };
  std::vector<Laid> recent_;   // oldest first
  std::vector<RichRun> runs_;  // kept for their storage between layouts
  Laid laid_;  // what is laid out now (its breaks: the explicit line breaks of its text)
};

}  // namespace engine
