#pragma once

/// Book-keeping shared by every persistent singleton type.
struct SingletonQuitFlags {
  /// Remembers a type's quitting flag so tests can clear it.
  static void Track(bool* flag);
  /// Test-only: clears every persistent singleton's quitting flag, so a type whose instance
  /// was destroyed by a fixture teardown can be built again in the next test.
  static void ResetAllForTests();
};
