/*
 * Ties the deferred mode of PlayerPrefs to the lifetime of scope objects.
 */
#include "engine/store/FrameCommit.hpp"

#include "engine/store/PlayerPrefs.hpp"

namespace engine {

FrameCommit::FrameCommit() {
  PlayerPrefs::SetDeferred(true);
}

FrameCommit::~FrameCommit() {
  PlayerPrefs::SetDeferred(false);
}

void FrameCommit::EndFrame() {
  PlayerPrefs::Commit();
}

// Nested in another batch, it owns nothing, so the outer deferral survives.
PrefsBatch::PrefsBatch() : owner_(!PlayerPrefs::deferred()) {
  if (owner_) PlayerPrefs::SetDeferred(true);
}

PrefsBatch::~PrefsBatch() {
  if (owner_) PlayerPrefs::SetDeferred(false);
}

}  // namespace engine
