#pragma once
#include <string>

class GameNewManager;

namespace app {

/// When the game was first played (a date record, written on the first launch).
inline constexpr const char* kFirstPlayGameTimeKey = "FirstPlayGameTime";

/// Start-up after the tables are read, in the loader's order: the profile is loaded, the
/// asset records (game settings, hero points) are read back or first written, the first
/// launch is recorded, the stored hero is selected, the minutes-played timer starts and
/// the player is told what the load found. The test flag comes from --test-mode.
void RunStartUp();

/// The first-launch record: with "FirstTime" still 0 this is the first launch (the data
/// manager's isFirstGame), the first play time is recorded, the first hero and bow are made,
/// the lifetime counters' creation time is now, and "FirstTime" becomes 1. Then the stored hero is
/// selected and the minutes-played timer starts.
void LoadTapToScene(GameNewManager& manager);

/// Shows the player every notice the profile load queued, each once.
void ShowStartupNotices(GameNewManager& manager);

/// A notice of the game in the player's language: the game's own notice texts are shown
/// by their language keys; any other text as it is.
std::string NoticeText(const std::string& text);

/// Where a start-up notice reaches the player. Until the notification popup exists this
/// writes it to the log as a warning; the popup replaces this one body.
void ShowNotice(const std::string& text);

}  // namespace app
