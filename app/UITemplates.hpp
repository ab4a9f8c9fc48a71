#pragma once
// The look of the menu and popup layers, built from the engine's widgets. A new panel is
// one registry entry here (RegisterPanel<Screen>(type, builder)) plus its builder; see
// PanelUGUIControl.hpp for the whole recipe.
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"
#include "ui/MainMenuPanelType.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
}  // namespace engine
class AnimatorUGUIPanel;
class PanelTween;

namespace app {

namespace ui_look {
/// Palette shared by every card.
inline const engine::Color kCard = engine::Color::FromBytes(255, 251, 243);
inline const engine::Color kInk = engine::Color::FromBytes(46, 52, 72);
inline const engine::Color kHeader = engine::Color::FromBytes(58, 96, 178);
inline const engine::Color kGreen = engine::Color::FromBytes(72, 182, 92);
inline const engine::Color kRed = engine::Color::FromBytes(228, 86, 78);
inline const engine::Color kOrange = engine::Color::FromBytes(255, 168, 48);
inline const engine::Color kBackdrop = engine::Color(0.04f, 0.06f, 0.12f, 0.62f);
}  // namespace ui_look

/// An SVG picture under assets/sprites, kept to its aspect, that lets presses through.
engine::Image* BuildIcon(engine::Transform* parent, const char* file, engine::Vector2 anchor,
                         engine::Vector2 position, float size);
/// A rounded card with a soft shadow, centred at `position`; the card takes presses.
engine::Image* BuildCard(engine::Transform* parent, const char* name, engine::Vector2 position,
                         engine::Vector2 size);
/// The coloured title band across the top of a card.
engine::Label* BuildCardTitle(engine::Image* card, const std::string& text,
                              engine::Color band = ui_look::kHeader);
/// A picture (an SVG under assets/sprites) `size` canvas units square, keeping its aspect;
/// it takes no presses.
engine::Image* BuildIcon(engine::Transform* parent, const char* file, engine::Vector2 anchor,
                         engine::Vector2 position, float size);
/// Shows the text of `key` and keeps it in the current language.
engine::Label* Localized(engine::Label* label, const std::string& key);
/// A raised button with a darker lip that sinks when pressed, labelled with the text of
/// `textKey`; `icon` (an SVG under assets/sprites) sits left of the text when given.
engine::Button* BuildPressButton(engine::Transform* parent, const std::string& textKey,
                                 engine::Vector2 anchor, engine::Vector2 position,
                                 engine::Vector2 size, engine::Color color,
                                 const char* icon = nullptr);
/// A panel root stretched over the canvas with a dimmed backdrop, and a card that
/// grows in with a show tween (also set as the panel's showAnim).
struct DialogParts {
  engine::Image* backdrop = nullptr;
  engine::Image* card = nullptr;
  PanelTween* board = nullptr;
};
DialogParts BuildDialog(engine::GameObject& root, engine::Vector2 cardSize);

/// The object's RectTransform, added when missing.
engine::RectTransform* PanelRect(engine::GameObject& go);

/// Registers "UI/<type name>" for a panel of class T laid out by `layout`.
template <class T>
void RegisterPanel(MainMenuPanelType type, void (*layout)(engine::GameObject&, T&)) {
  engine::Resources::Register("UI/" + ToString(type), [type, layout](engine::GameObject& root) {
    PanelRect(root);
    T* panel = root.AddComponent<T>();
    panel->windowType = type;
    layout(root, *panel);
  });
}

/// Registers the popup manager's template and the panels of the menu layer.
void RegisterUITemplates();

/// The menu layer of the game scene: the panel control on its canvas, the back key and,
/// in test mode, the button that opens the debug panel.
void BuildMenuLayer();

}  // namespace app
