#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class Label;
class RectTransform;
class RichLabel;
class ScrollView;
class Slider;
class Sprite;
class Toggle;
class Transform;

/// Builds common widgets with sensible looks, so scenes read as layout rather than wiring.
/// Every function returns the main component; positions use RectTransform::Place terms
/// (anchor = pivot, position and size in canvas units).
class UIFactory {
 public:
  static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
  /// An empty object with a RectTransform under `parent`.
  static RectTransform* CreateRect(Transform* parent, const std::string& name, Vector2 anchor,
                                   Vector2 position, Vector2 size);
  static Image* CreateImage(Transform* parent, const std::string& name, Color color, Vector2 anchor,
                            Vector2 position, Vector2 size, float cornerRadius = 0);
  static Label* CreateLabel(Transform* parent, const std::string& text, float fontSize,
                            Vector2 anchor, Vector2 position, Vector2 size);
  static RichLabel* CreateRichLabel(Transform* parent, const std::string& text, float fontSize,
                                    Vector2 anchor, Vector2 position, Vector2 size);
  static Button* CreateButton(Transform* parent, const std::string& text, Vector2 anchor,
                              Vector2 position, Vector2 size,
                              Color color = Color::FromBytes(255, 176, 59));
  static Toggle* CreateToggle(Transform* parent, const std::string& text, Vector2 anchor,
                              Vector2 position, Vector2 size);
  static Slider* CreateSlider(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size);
  /// A vertical list viewport; add items under scrollView->content.
  static ScrollView* CreateScrollView(Transform* parent, Vector2 anchor, Vector2 position,
                                      Vector2 size, float contentHeight);
  static InputField* CreateInputField(Transform* parent, const std::string& placeholder,
                                      Vector2 anchor, Vector2 position, Vector2 size);
  /// A full-screen dimmer that takes every press (what sits under a popup).
  static Image* CreateBlocker(Transform* parent, Color color = Color(0, 0, 0, 0.55f));
};

}  // namespace engine
