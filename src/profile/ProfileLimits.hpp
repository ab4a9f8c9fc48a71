#pragma once
#include <string>

struct DataCreatePlayer;
struct DataPlayer;

/// The ranges stored progress must lie in. A value outside is pulled to the nearest end
/// when the profile is read, with one log line per field, so a damaged or hostile save
/// can neither overflow a counter, grow a list without end nor name a stage that is not
/// there.
struct ProfileLimits {
  int maps = 0;         // maps the campaign defines (0: not known, only the fixed caps hold)
  int stagesInMap = 0;  // stages of the map the profile is on (0: not known)
  int heroLevels = 0;   // stored hero levels 0 … heroLevels - 1
  int bowLevels = 0;    // stored bow levels 0 … bowLevels - 1

  /// The game's own caps, with the campaign's map count when a map manager knows it.
  static ProfileLimits Current();

  /// Pulls every index and amount of the account-wide record into range; returns how many
  /// fields moved. `stagesOfMap` gives the stage count of a map (after the map is fixed).
  int Clamp(DataCreatePlayer& profile, int (*stagesOfMap)(int mapId) = nullptr) const;
  /// The same for one hero's record.
  int Clamp(DataPlayer& hero, const std::string& key) const;
};
