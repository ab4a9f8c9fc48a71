#pragma once
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "progression/HeroNew.hpp"

/// Every hero; the index is the hero id.
struct HeroCollection {
  std::vector<HeroNew> _listHero;

  /// The hero at `id`; the first hero for an id outside the list; null when there is none.
  const HeroNew* GetHero(int id) const;
  HeroNew* GetHero(int id);
  int Count() const { return static_cast<int>(_listHero.size()); }

  /// The catalogue table: "id" (must equal the row's position), "name", and optional
  /// "description", "bannerAva", "bannerOffAva", "slotCharImg", "fullBody", "hairList"
  /// (template paths joined by '~'). Level records are kept for heroes that stay.
  TableStatus LoadHeroes(std::string_view text);
};
