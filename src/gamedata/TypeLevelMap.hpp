#pragma once
#include <optional>
#include <string_view>

/// Difficulty of a map. Values are stored, keep them stable.
enum class TypeLevelMap : int { Normal = 0, Hard = 1, Nightmare = 2, None = 100 };

/// Exact match of "Normal", "Hard", "Nightmare" or "None".
std::optional<TypeLevelMap> ParseTypeLevelMap(std::string_view name);
