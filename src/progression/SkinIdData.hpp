#pragma once

/// A hero's chosen skin.
struct SkinIdData {
  int heroId = -1;
  int skinId = 0;
};
