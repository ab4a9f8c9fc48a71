#pragma once

/// Where the online-time gift has got to. Saved with the account.
struct UserDataOnlineGift {
  int idOnlineGiftCurent = 0;
  int timeInGameFromLastReceive = 0;

  template <class V>
  void Fields(V& v) {
    v("idOnlineGiftCurent", idOnlineGiftCurent);
    v("timeInGameFromLastReceive", timeInGameFromLastReceive);
  }
};
