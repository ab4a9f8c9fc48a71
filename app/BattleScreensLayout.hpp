#pragma once

namespace app {

/// Registers the panel templates of the continue, arrow-offer and result screens
/// ("UI/ContinuePopup", "UI/BuyArrowPopup", "UI/GameResultPopup").
void RegisterBattleScreenTemplates();

/// Points the battle's screen entry points (BattleScreens) at the HUD and these screens
/// (the notice hook belongs to the services wiring).
/// `stageResult` is told of every result before its screen opens (the autoplay line).
void InstallBattleScreens(void (*stageResult)(bool victory));

/// The views for screenshots: "hud", "continue", "buy-arrow", "victory", "defeat".
void RegisterBattleScreenViews();

}  // namespace app
