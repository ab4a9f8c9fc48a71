#pragma once

/// How often one exchange offer was taken. Saved with the account.
struct RewardedExchange {
  int id = 0;
  int times = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("times", times);
  }
};
