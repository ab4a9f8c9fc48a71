#pragma once

/// Progress of one daily quest. Saved with the account.
struct UserQuestState {
  int id = 0;
  int value = 0;
  int target = 0;
  bool wasClaim = false;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("value", value);
    v("target", target);
    v("wasClaim", wasClaim);
  }
};
