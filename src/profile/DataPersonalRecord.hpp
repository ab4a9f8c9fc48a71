#pragma once

/// A hero's personal records. Nothing is kept in it yet; stored as an empty object.
struct DataPersonalRecord {
  template <class V>
  void Fields(V&) {}
};
