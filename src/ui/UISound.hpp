#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The click of a UI button.
void PlayClickSound();
/// The sound of a purchase or a gain.
void PlayBuyPackageSound();
/// A scene change: the next scene's track becomes the music and the music stops.
void SetSceneMusic(std::shared_ptr<engine::AudioClip> clip);
