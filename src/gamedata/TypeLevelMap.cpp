/*
 * Maps a difficulty name to its enum value; case matters, so "normal" gives nullopt.
 */
#include "gamedata/TypeLevelMap.hpp"

std::optional<TypeLevelMap> ParseTypeLevelMap(std::string_view name) {
  if (name == "Normal") return TypeLevelMap::Normal;
  if (name == "Hard") return TypeLevelMap::Hard;
  if (name == "Nightmare") return TypeLevelMap::Nightmare;
  if (name == "None") return TypeLevelMap::None;
  return std::nullopt;
}
