#pragma once
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "progression/BowData.hpp"

/// Every bow; the index is the bow id.
struct BowCollection {
  std::vector<BowData> _bowList;

  /// The bow at `id`; the first bow for an id outside the list; null when there is none.
  const BowData* GetBow(int id) const;
  /// The first bow whose `bowID` is `bowId`, or null.
  const BowData* FindBowById(int bowId) const;
  int Count() const { return static_cast<int>(_bowList.size()); }

  /// Row i sets "bowID" and "bowName" of bow i (a bow is added when the list is shorter) and,
  /// when present, "bowImage", "bowAvatarOnUI", "arrowImage".
  TableStatus LoadDataBow(std::string_view text);
};
