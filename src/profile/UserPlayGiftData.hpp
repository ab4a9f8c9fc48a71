#pragma once

/// Whether a feature or event applies to this account. Values are stored.
enum class StateFeatureAndEvent : int { NONE = 0, INVALID = 1, VALID = 2 };

/// Where the play gift has got to. Saved with the account.
struct UserPlayGiftData {
  StateFeatureAndEvent state = StateFeatureAndEvent::NONE;
  int currentGift = 0;

  template <class V>
  void Fields(V& v) {
    v("state", state);
    v("currentGift", currentGift);
  }
};
