#pragma once
// The main menu's look: top bar, home group, tab bar and fade on the menu canvas, and the
// settings, rate and language popups. Behaviour lives in src/ui (MainMenuCanvas and its
// parts); this file lays them out and wires their buttons.
//
// A tab's screen plugs in with one registration; see ui/MainGroupAnimControl.hpp.

namespace engine {
class Canvas;
struct AppOptions;
}  // namespace engine

namespace app {

/// How the game scene opens: on the main menu (the game, --autoplay, --scene menu) or
/// straight into a battle, as if start was pressed (tests and views of a running battle
/// set this before loading "GamePlay").
enum class GameOpening { Menu, Battle };
GameOpening& GamePlayOpening();

/// Builds the main menu on the menu canvas (called by the game scene's menu layer).
void BuildMainMenu(engine::Canvas& canvas);

/// Registers the popup templates of the menu and the "menu" and "settings" views.
void RegisterMainMenuTemplates();

/// Connects the battle and the language manager to the menu: the battle's way home, the
/// stage the start button plays, the first-launch language question.
void WireMainMenu(const engine::AppOptions& options);

}  // namespace app
