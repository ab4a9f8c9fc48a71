#pragma once
#include <string>

/// Kills of one enemy id (the id as decimal text). Saved with the account.
struct KilledEnemyCounter {
  std::string enemyId;
  int number = 0;

  void Add(int delta) { number += delta; }

  template <class V>
  void Fields(V& v) {
    v("enemyId", enemyId);
    v("number", number);
  }
};
