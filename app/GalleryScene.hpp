#pragma once

namespace app {

/// Registers "gallery": one of every renderer and widget, for looking at and for
/// screenshots (`stairshot --scene gallery`).
void RegisterGalleryScene();
/// Builds the gallery into the scene being built (the benchmark uses this directly).
void BuildGalleryScene();

}  // namespace app
