#pragma once
#include <array>

#include "gamedata/TypeLevelMap.hpp"

/// Bounds of the campaign the profile moves through.
struct CampaignLimits {
  static constexpr int MAX_STAGE_IN_MAP = 10;
  static constexpr int MAX_STAGE_ID = MAX_STAGE_IN_MAP - 1;
  static constexpr int MAX_MAP_VALUE = 7;  // highest map index the profile advances to
  static constexpr int MAX_STAR_OF_STAGE = 3;
  /// The difficulties in the order the queries walk them.
  static constexpr std::array<TypeLevelMap, 3> listTypeMap = {
      TypeLevelMap::Normal, TypeLevelMap::Hard, TypeLevelMap::Nightmare};
};
