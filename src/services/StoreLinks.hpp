#pragma once

/// This app's pages on the platform store; both addresses are settings with the app's
/// identifier appended.
struct StoreLinks {
  /// The store app's page, for rating. False when no address is set or the system refused.
  static bool RequestStoreLink();
  /// The store's web page, for updating.
  static bool OpenUpdatePage();
};
