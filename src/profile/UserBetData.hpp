#pragma once

/// Stake totals of the duel feature. Saved with the account.
struct UserBetData {
  bool isEnable = true;
  int session = 0;
  int totalGoldBetWin = 0;
  int totalGoldBetLose = 0;
  int totalSoulBetWin = 0;
  int totalSoulBetLose = 0;

  /// A new session starts the four totals over.
  void ResetBetData(int newSession) {
    if (newSession == session) return;
    totalGoldBetWin = totalGoldBetLose = totalSoulBetWin = totalSoulBetLose = 0;
    session = newSession;
  }

  template <class V>
  void Fields(V& v) {
    v("isEnable", isEnable);
    v("session", session);
    v("totalGoldBetWin", totalGoldBetWin);
    v("totalGoldBetLose", totalGoldBetLose);
    v("totalSoulBetWin", totalSoulBetWin);
    v("totalSoulBetLose", totalSoulBetLose);
  }
};
