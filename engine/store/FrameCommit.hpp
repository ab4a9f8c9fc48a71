#pragma once
#include "engine/core/Application.hpp"

namespace engine {

/// Batches the preference store by frame: while it is added to the main loop, writes made
/// during a frame wait in memory and are committed together, in one transaction, at the
/// frame's end, before the next frame starts. A crash loses at most the frame in flight.
class FrameCommit final : public Subsystem {
 public:
  FrameCommit();
  ~FrameCommit() override;
  FrameCommit(const FrameCommit&) = delete;
  FrameCommit& operator=(const FrameCommit&) = delete;
  void EndFrame() override;
};

/// Groups the writes of a scope into one transaction (committed when it ends). Inside a
/// frame that already batches, it leaves the commit to the frame's end.
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  bool owner_ = false;
};

}  // namespace engine
