/*
 * Drives the UI widgets the way a player would and checks what they report and where they end up.
 * Pointer, key, text and wheel events are injected first and take effect when a frame runs, so the
 * tests alternate injection, Frame and expectations. Positions come in two spaces: screen pixels
 * for input and pixel reads, canvas units for layout. The last tests compare labels that reuse
 * their earlier layout with layouts made from scratch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/MediaTestFixture.hpp"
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

using namespace engine;

namespace {

// Gives the middle in screen pixels, the space that injected pointer positions use. The
// component's object must have a RectTransform.
Vector2 Centre(Component* c) {
  Rect r = c->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Adds a canvas to the media fixture and runs one frame, so each test starts with an empty canvas
// that has been through an update.
class WidgetTest : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    canvas = UIFactory::CreateCanvas("Canvas");
    Frame();
  }
  // Presses at the start, moves in equal steps with a frame for each, then releases. With six
  // steps the moves land at 1/6, 2/6 and so on up to 6/6, so the pointer has already reached the
  // end point before the release. The frame after the press lets a widget react to the press
  // alone.
  void Drag(Vector2 from, Vector2 to, int steps = 6) {
    Input::InjectPointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectPointerMove(from +
                               (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Input::InjectPointerUp(to);
    Frame();
  }
  Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, PopupBlocksTheButtonBelowButItsOwnButtonWorks) {
  int below = 0, onPopup = 0;
  Button* under =
      UIFactory::CreateButton(canvas->transform(), "Play", {0.5f, 0.5f}, {0, 300}, {400, 150});
  under->onClick.AddListener([&] { ++below; });
  Frame();
  Click(Centre(under));
  ASSERT_EQ(below, 1);  // reachable while nothing covers it

  GameObject* popup = GameObject::Create("Popup");
  popup->transform()->SetParent(canvas->transform(), false);
  popup->AddComponent<RectTransform>()->Stretch();
  // The blocker is created before the OK button, so the button comes later among the popup's
  // children and stays reachable above it.
  UIFactory::CreateBlocker(popup->transform());
  Button* ok =
      UIFactory::CreateButton(popup->transform(), "OK", {0.5f, 0.5f}, {0, -300}, {400, 150});
  ok->onClick.AddListener([&] { ++onPopup; });
  Frame();
  Click(Centre(under));
  Click(Centre(ok));
  // Still 1 from the first click: the click at the covered button's centre was swallowed by the
  // popup.
  EXPECT_EQ(below, 1);
  EXPECT_EQ(onPopup, 1);

  // Switching the popup off must take its blocker out of hit testing as well, so the button below
  // counts again.
  popup->SetActive(false);
  Frame();
  Click(Centre(under));
  EXPECT_EQ(below, 2);
}

TEST_F(WidgetTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  int a = 0, b = 0;
  Button* first =
      UIFactory::CreateButton(canvas->transform(), "A", {0.5f, 0.5f}, {0, 200}, {300, 120});
  Button* second =
      UIFactory::CreateButton(canvas->transform(), "B", {0.5f, 0.5f}, {0, -200}, {300, 120});
  first->onClick.AddListener([&] { ++a; });
  second->onClick.AddListener([&] { ++b; });
  Frame();

  // A disabled button must neither click nor remain in the pressed state.
  first->interactable = false;
  Click(Centre(first));
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(first->pressed());

  first->interactable = true;
  // Pressed on A, released on B: neither clicks.
  Input::InjectPointerDown(Centre(first));
  Frame();
  EXPECT_TRUE(first->pressed());
  Input::InjectPointerUp(Centre(second));
  Frame();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(first->pressed());

  // Press and release inside one frame still counts.
  Input::InjectPointerDown(Centre(first));
  // Both events are queued before a single frame, so the button has to handle them in order and
  // cannot rely on seeing the pointer held between frames.
  Input::InjectPointerUp(Centre(first));
  Frame();
  EXPECT_EQ(a, 1);
}

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* g = GameObject::Create("Group");
  g->transform()->SetParent(canvas->transform(), false);
  g->AddComponent<RectTransform>()->Stretch();
  auto* group = g->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The centres lie at 300, 0 and -300, far enough apart that toggles 100 high do not overlap
    // and a click reaches just one.
    t.push_back(UIFactory::CreateToggle(g->transform(), "t", {0.5f, 0.5f}, {0, 300.f - 300.f * i},
                                        {500, 100}));
    t.back()->SetGroup(group);
    // The index is captured by value because the loop variable changes and ends; the log is shared
    // by reference. An entry such as "2+" means that toggle 2 went on.
    t.back()->onValueChanged.AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
  }
  Frame();
  // None was on: the group turns the first on.
  EXPECT_TRUE(t[0]->isOn());
  // Drops what was logged while the group settled, so the next comparison covers the click alone.
  log.clear();

  Click(Centre(t[2]));
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(group->ActiveToggle(), t[2]);
  // The order matters: the old toggle reports off before the new one reports on, so a listener to
  // both does not hear of two being on.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));

  // Clicking the one that is on leaves it on.
  Click(Centre(t[2]));
  EXPECT_TRUE(t[2]->isOn());
  // The rule holds for changes made from code too, not just for clicks.
  t[2]->SetIsOn(false);
  EXPECT_TRUE(t[2]->isOn());
  int on = 0;
  // Each bool adds 0 or 1, so the sum counts the toggles that are on.
  for (Toggle* x : t) on += x->isOn();
  EXPECT_EQ(on, 1);

  // With this flag set, clicking the active toggle may leave the group with none on.
  group->allowSwitchOff = true;
  Click(Centre(t[2]));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderFollowsTheDragAndClampsAtItsEnds) {
  Slider* s = UIFactory::CreateSlider(canvas->transform(), {0.5f, 0.5f}, {}, {800, 80});
  // With a range of 10 to 20, a point at 0.1 of the width means 11 and one at 0.75 means 17.5, the
  // values expected below.
  s->minValue = 10;
  s->maxValue = 20;
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Frame();
  Rect r = s->GetComponent<RectTransform>()->screenRect();
  float y = r.y + r.height / 2;
  Drag({r.x + r.width * 0.1f, y}, {r.x + r.width * 0.75f, y});
  EXPECT_NEAR(s->value(), 17.5f, 0.05f);
  EXPECT_NEAR(s->normalizedValue(), 0.75f, 0.005f);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.front(), 11, 0.05f);  // the press itself sets the value
  EXPECT_NEAR(heard.back(), 17.5f, 0.05f);
  // The fill ends where the value is.
  EXPECT_NEAR(s->fillRect->anchorMax.x, 0.75f, 0.005f);

  // The drag ends 300 pixels beyond the right edge, so the value has to stop at the maximum
  // exactly.
  Drag({r.x + r.width * 0.5f, y}, {r.x + r.width + 300, y});
  EXPECT_EQ(s->value(), 20);
  s->wholeNumbers = true;
  // A third of the way gives about 13.3, which whole numbers round to 13.
  Drag({r.x + r.width * 0.5f, y}, {r.x + r.width * 0.33f, y});
  EXPECT_EQ(s->value(), 13);
}

TEST_F(WidgetTest, ScrollViewClampsContentToTheViewport) {
  // The content is 1500 units high in a viewport of 500, which leaves 1000 units to scroll.
  ScrollView* sv =
      UIFactory::CreateScrollView(canvas->transform(), {0.5f, 0.5f}, {}, {600, 500}, 1500);
  Button* item =
      UIFactory::CreateButton(sv->content->transform(), "Item", {0.5f, 1}, {0, -100}, {500, 120});
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  // Without inertia the content rests where the drag leaves it, so positions can be checked right
  // after the release.
  sv->inertia = false;
  Frame();
  Rect view = sv->GetComponent<RectTransform>()->canvasRect();
  // Canvas y grows upwards, so the top edge is y plus height. It is a lambda because the content
  // moves and the edge must be read anew for each check.
  auto top = [&] {
    Rect c = sv->content->canvasRect();
    return c.y + c.height;
  };
  EXPECT_NEAR(top(), view.y + view.height, 0.01);
  // The normalized position runs from 1 at the top of the content to 0 at its bottom.
  EXPECT_NEAR(sv->normalizedPosition().y, 1, 1e-3);

  // Dragging down at the top cannot pull the content off its top edge.
  Vector2 mid = Centre(sv);
  // Screen y grows downwards, opposite to canvas y, so adding to y drags down and subtracting
  // drags up.
  Drag(mid, mid + Vector2{0, 300});
  EXPECT_NEAR(top(), view.y + view.height, 0.01);
  // Dragging up (starting on the button) scrolls, and the button does not click.
  Drag(Centre(item), Centre(item) - Vector2{0, 100});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(top(), view.y + view.height + 200, 1);  // 100 px = 200 canvas units at 540×960
  // Far beyond the end: stops with the content's bottom on the viewport's bottom.
  Drag(mid, mid - Vector2{0, 2000}, 10);
  // The drag of 2000 pixels asks for about 4000 canvas units, far more than the 1000 there are, so
  // only the clamp can give this position.
  EXPECT_NEAR(sv->content->canvasRect().y, view.y, 0.01);
  EXPECT_NEAR(sv->normalizedPosition().y, 0, 1e-3);
  // The wheel scrolls back up and clamps too.
  Input::InjectPointerMove(mid);
  // All forty wheel events fall into one frame, so their sum has to be clamped, not just a single
  // step.
  for (int i = 0; i < 40; ++i) Input::InjectScroll({0, 1});
  Frame();
  EXPECT_NEAR(top(), view.y + view.height, 0.01);
  // Horizontal movement is ignored on a vertical list.
  EXPECT_NEAR(sv->content->canvasRect().x, view.x, 0.01);
}

TEST_F(WidgetTest, ScrollViewHidesWhatIsOutsideItsViewport) {
  ScrollView* sv =
      UIFactory::CreateScrollView(canvas->transform(), {0.5f, 0.5f}, {}, {600, 400}, 1500);
  // It hangs 900 units below the content's top while the viewport shows the first 400, yet it
  // still lies within the canvas. The pixel read below is therefore on screen, and only clipping
  // can keep it from being red.
  Image* far = UIFactory::CreateImage(sv->content->transform(), "Far", Color::red(), {0.5f, 1},
                                      {0, -900}, {500, 200});
  Frame();
  Vector2 c = Centre(far);
  // Red outside the viewport is clipped, and cannot be hit either.
  EXPECT_NE(R(Pixel(static_cast<int>(c.x), static_cast<int>(c.y))), 255);
  // Clipping must cover hit testing too, or hidden items would catch presses meant for what is
  // visible there.
  EXPECT_EQ(ui->Raycast(c), nullptr);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextAndReportsTheEndOfEditing) {
  InputField* f =
      UIFactory::CreateInputField(canvas->transform(), "name", {0.5f, 0.5f}, {}, {600, 100});
  // "Lê V" is four characters but five bytes in UTF-8, so a limit counted in bytes would already
  // be full. Counted in characters there is room for one more: of "ăn" the first letter is taken
  // and the second dropped.
  f->characterLimit = 5;
  std::string ended;
  f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  Frame();
  Input::InjectText("ignored");  // not focused yet
  Frame();
  EXPECT_EQ(f->text(), "");

  Click(Centre(f));
  ASSERT_TRUE(f->isFocused());
  Input::InjectText("Lê V");
  Frame();
  Input::InjectText("ăn");
  Frame();
  EXPECT_EQ(f->text(), "Lê Vă");  // five characters, not bytes
  // Backspace has to remove the whole two-byte letter; taking off one byte would leave broken
  // UTF-8.
  Input::InjectKeyDown(KeyCode::Backspace);
  Frame();
  EXPECT_EQ(f->text(), "Lê V");
  Input::InjectKeyDown(KeyCode::Return);
  Frame();
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "Lê V");

  // A press elsewhere ends editing too.
  Click(Centre(f));
  ASSERT_TRUE(f->isFocused());
  // Both endings report the same text, so without clearing, the check below would pass on the
  // value left from the first one.
  ended.clear();
  // This corner lies well outside the centred field.
  Click({10, 10});
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "Lê V");
}

// One placement: the RectTransform's inputs and the rectangle they must give, with its origin at
// the bottom left.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // canvas units inside a 1080×1920 parent
};

TEST_F(WidgetTest, RectTransformPlacesByAnchorsPivotAndOffsets) {
  // The anchors pick a point or span of the parent, sizeDelta adds to that span, and the pivot
  // says which point of the box sits at the anchored position. For "centre" the anchor is (540,
  // 960), and half of 200 by 100 is taken off to give (440, 910). For "top_left_pivot" it is 1920
  // - 30 - 100 = 1790. For "stretch_inset" the size is 1080 - 40 by 1920 - 60, centred, which
  // leaves margins of 20 and 30.
  const RectCase cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {440, 910, 200, 100}},
      {"top_left_pivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
      {"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
      {"bottom_band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 300}, {0, 50, 1080, 300}},
  };
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    // Read without running a frame, so the rectangle must follow the fields as soon as they are
    // set.
    Rect r = rt->canvasRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 0.01) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 0.01) << c.name;
  }
}

// Runs the same set-up on a screen 1080 wide and 2280 high. The width matches the canvas's 1080
// units, so the scale is 1 and pixels equal units.
class TallCanvasTest : public WidgetTest {
 protected:
  int width() const override { return 1080; }
  int height() const override { return 2280; }
};

TEST_F(TallCanvasTest, TallPhoneKeepsTheWidthAndSafeAreaInsetsTopLevelPanels) {
  // Extra screen height must make the canvas taller, not scale it up.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_EQ(canvas->size(), Vector2(1080, 2280));
  // In screen pixels from the top: 100 are cut off above, and 2280 - 100 - 2100 = 80 below.
  Canvas::SetSafeArea({0, 100, 1080, 2100});  // a notch on top, a bar below
  GameObject* go = GameObject::Create("Panel");
  go->transform()->SetParent(canvas->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  rt->fitSafeArea = true;
  Rect r = rt->screenRect();
  EXPECT_NEAR(r.y, 100, 0.01);
  EXPECT_NEAR(r.height, 2100, 0.01);
  rt->fitSafeArea = false;
  EXPECT_NEAR(rt->screenRect().height, 2280, 0.01);
}

// A label whose box changes width (a panel scaling in) keeps its lines when they still fit
// and moves them instead of laying the text out again: the result must be what a fresh
// layout at the new width gives, for every alignment, and a box too narrow breaks lines.
TEST_F(WidgetTest, ALabelInABoxThatChangesWidthLaysOutAsAFreshOneWould) {
  struct Case {
    const char* text;
    Label::Align align;
  };
  const Case cases[] = {
      {"Stage reward", Label::Align::MiddleCenter},
      {"Stage reward", Label::Align::UpperLeft},
      {"Two\nlines here", Label::Align::LowerRight},
      {"A longer text that the narrow box has to break", Label::Align::MiddleCenter},
  };
  // The widths shrink and then jump back to 900, so lines broken in the narrow box must be joined
  // again and not carried over.
  const float widths[] = {700, 640, 380, 120, 900};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label* moving = UIFactory::CreateLabel(canvas->transform(), c.text, 40, {0.5f, 0.5f}, {0, 0},
                                           {widths[0], 200});
    moving->alignment = c.align;
    // Lays the text out once before the loop, so the label has an earlier layout to start from
    // when its width changes.
    moving->layout();
    for (float w : widths) {
      SCOPED_TRACE(w);
      // The old label is only resized, while the fresh one is created at this width and has no
      // earlier layout to reuse.
      moving->rectTransform()->sizeDelta = {w, 200};
      Label* fresh =
          UIFactory::CreateLabel(canvas->transform(), c.text, 40, {0.5f, 0.5f}, {0, 0}, {w, 200});
      fresh->alignment = c.align;
      const RichText::Layout& a = moving->layout();
      const RichText::Layout& b = fresh->layout();
      EXPECT_EQ(a.lines, b.lines);
      EXPECT_NEAR(a.size.x, b.size.x, 0.01f);
      EXPECT_NEAR(a.size.y, b.size.y, 0.01f);
      // Must stop the test on a mismatch, because the loop below indexes both lists by the first
      // one's size.
      ASSERT_EQ(a.pieces.size(), b.pieces.size());
      for (size_t i = 0; i < a.pieces.size(); ++i) {
        EXPECT_EQ(a.pieces[i].text, b.pieces[i].text);
        EXPECT_NEAR(a.pieces[i].position.x, b.pieces[i].position.x, 0.01f);
        EXPECT_NEAR(a.pieces[i].position.y, b.pieces[i].position.y, 0.01f);
      }
      EXPECT_NEAR(moving->preferredSize().x, fresh->preferredSize().x, 0.01f);
      Destroy(fresh->gameObject());
    }
    Destroy(moving->gameObject());
  }
}

// Counters change a label's text every few frames and are laid out in the label's kept
// layout, and a text shown before gets its kept layout back: whatever the text was before
// (one word, several, several lines, one that comes back), the layout must be bit for bit
// the one a full layout of the same text gives, in every box and alignment, plain or rich.
TEST_F(WidgetTest, ALabelWhoseTextChangesLaysOutAsAFullLayoutWould) {
  // Several texts return after others have been shown in between, such as "Two\nlines", which
  // comes three times. The two "Round" texts differ in one digit, so a kept layout picked by a
  // loose match would show up.
  const char* texts[] = {"567",
                         "+25",
                         "A longer text that the narrow box has to break",
                         "Achievements",
                         "Two\nlines",
                         "A longer text that the narrow box has to break",
                         "x2",
                         "Round: 1 - <color=red>3</color>",
                         "Two\nlines",
                         "1,250,000",
                         "Round: 2 - <color=red>3</color>",
                         " padded ",
                         "Round: 1 - <color=red>3</color>",
                         "9",
                         "Two\nlines",
                         " padded ",
                         "A longer text that the narrow box has to break",
                         "Round: 1 - <color=red>3</color>"};
  struct Box {
    float width;
    bool wrap;
    Label::Align align;
    bool bold;
  };
  // The three boxes cover wrapping with room, wrapping in a tight box with bold text, and no
  // wrapping at all.
  const Box boxes[] = {{700, true, Label::Align::MiddleCenter, false},
                       {120, true, Label::Align::LowerRight, true},
                       {300, false, Label::Align::UpperLeft, false}};
  const float k = canvas->scaleFactor();
  // Six passes cover each box twice: the remainder picks the box, and the second half uses rich
  // labels. Pass 4, for example, is the 120-wide box with a rich label.
  for (int n = 0; n < 6; ++n) {
    const Box& box = boxes[n % 3];
    const bool rich = n >= 3;
    SCOPED_TRACE(box.width);
    SCOPED_TRACE(rich ? "rich" : "plain");
    Label* label = rich ? UIFactory::CreateRichLabel(canvas->transform(), texts[0], 40,
                                                     {0.5f, 0.5f}, {0, 0}, {box.width, 200})
                        : UIFactory::CreateLabel(canvas->transform(), texts[0], 40, {0.5f, 0.5f},
                                                 {0, 0}, {box.width, 200});
    label->wrap = box.wrap;
    label->alignment = box.align;
    label->bold = box.bold;
    label->color = Color(1, 0.8f, 0.2f);
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      // The same label takes all the texts in turn, so whatever the previous text left behind
      // could leak into the next layout.
      label->text = text;
      const RichText::Layout& a = label->layout();
      std::vector<RichRun> runs;
      if (rich) runs = RichText::Parse(text);
      // A plain label shows tags as ordinary text, so its expected runs are built by hand,
      // splitting at newlines only. "Two\nlines" becomes the run "Two", a break and the run
      // "lines". For a rich label the condition is false at once and the parsed runs stand.
      for (const char* at = text; !rich && *at;) {
        const char* nl = std::strchr(at, '\n');
        RichRun run;
        run.text.assign(at, nl ? static_cast<size_t>(nl - at) : std::strlen(at));
        // An empty stretch between newlines adds no text run, only its break.
        if (!run.text.empty()) runs.push_back(run);
        if (!nl) break;
        runs.push_back(RichRun{.kind = RichRun::Kind::Break});
        at = nl + 1;
      }
      RichText::Style st;
      // The layout works in whole pixels: at a scale of 0.5 the size of 40 becomes 20. The lower
      // bound keeps a tiny scale from rounding to 0.
      st.size = std::max(1.f, std::round(40 * k));
      st.unitScale = k;
      st.color = Color(1, 0.8f, 0.2f);
      st.bold = box.bold;
      // The width is in screen pixels to match the scaled text size; 0 stands for no wrapping.
      st.wrapWidth = box.wrap ? label->rectTransform()->screenRect().width : 0;
      // The remainder by three keeps the horizontal part of the alignment, so the vertical part
      // plays no role in this comparison.
      st.align = static_cast<int>(box.align) % 3;
      const RichText::Layout b = RichText::Arrange(runs, st);
      EXPECT_EQ(a.lines, b.lines);
      // Exact equality, unlike the tolerance in the test before: reusing a layout must not change
      // even the last bit.
      EXPECT_EQ(a.size.x, b.size.x);
      EXPECT_EQ(a.size.y, b.size.y);
      ASSERT_EQ(a.pieces.size(), b.pieces.size());
      for (size_t i = 0; i < a.pieces.size(); ++i) {
        const RichText::Piece &p = a.pieces[i], &q = b.pieces[i];
        EXPECT_EQ(p.kind, q.kind);
        EXPECT_EQ(p.text, q.text);
        EXPECT_EQ(p.position.x, q.position.x);
        EXPECT_EQ(p.position.y, q.position.y);
        EXPECT_EQ(p.size.x, q.size.x);
        EXPECT_EQ(p.size.y, q.size.y);
        EXPECT_TRUE(p.color == q.color);
        EXPECT_EQ(p.px, q.px);
        EXPECT_EQ(p.style, q.style);
        EXPECT_EQ(p.sprite, q.sprite);
      }
    }
    Destroy(label->gameObject());
  }
}

}  // namespace
