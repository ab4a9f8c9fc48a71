#pragma once

/// The stock of one power-up kind in one game mode.
struct DataPowerUp {
  int total = 0;

  DataPowerUp() = default;
  explicit DataPowerUp(int t) : total(t) {}

  template <class V>
  void Fields(V& v) {
    v("total", total);
  }
};
