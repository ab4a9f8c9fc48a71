/*
 * Looks heroes up by id and rebuilds the hero list from a table. An id doubles as the index in
 * _listHero, so LoadHeroes rejects rows out of order and GetHero can index directly.
 */
#include "progression/HeroCollection.hpp"

#include "gamedata/RowReader.hpp"

const HeroNew* HeroCollection::GetHero(int id) const {
  if (_listHero.empty()) return nullptr;
  if (id < 0 || id >= Count()) return &_listHero[0];
  return &_listHero[id];
}

// Shares the const overload's lookup and fallback; the cast is legal because this object is itself
// non-const.
HeroNew* HeroCollection::GetHero(int id) {
  return const_cast<HeroNew*>(static_cast<const HeroCollection*>(this)->GetHero(id));
}

TableStatus HeroCollection::LoadHeroes(std::string_view text) {
  // The old list is set aside because each hero's level records come from another table and must
  // survive a reload.
  std::vector<HeroNew> old = std::move(_listHero);
  _listHero.clear();
  return RowReader::EachRow(text, [this, &old](RowReader& r) {
    const int id = r.Int("id");
    // Count() grows with each stored row, so the third good row must carry id 2.
    if (r.ok() && id != Count())
      r.Fail("id", "hero id " + std::to_string(id) + " should be " + std::to_string(Count()) +
                       " (ids are the row positions)");
    // Starts from the old hero to carry over its _listDataLevel; the range test also covers an id
    // that failed to read.
    HeroNew h = id >= 0 && id < static_cast<int>(old.size()) ? old[id] : HeroNew{};
    h._name = r.Text("name");
    h._description = r.TextOr("description");
    h.bannerAva = r.TextOr("bannerAva");
    h.bannerOffAva = r.TextOr("bannerOffAva");
    h.slotCharImg = r.TextOr("slotCharImg");
    h.fullBody = r.TextOr("fullBody");
    h.hairList.clear();
    // The pieces view into this text, so it must outlive the loop.
    const std::string hair = r.TextOr("hairList");
    for (auto piece : RowReader::Split(hair, '~'))
      if (!piece.empty()) h.hairList.emplace_back(piece);
    if (r.ok()) _listHero.push_back(std::move(h));
  });
}
