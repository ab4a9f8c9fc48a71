#pragma once
#include <string>

/// The start and end of a timed event, as texts. Saved with the account.
struct TimeEvent {
  std::string timeStart;
  std::string timeEnd;

  template <class V>
  void Fields(V& v) {
    v("timeStart", timeStart);
    v("timeEnd", timeEnd);
  }
};
