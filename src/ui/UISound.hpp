#pragma once

/// The click of a UI button.
void PlayClickSound();
/// The sound of a purchase or a gain.
void PlayBuyPackageSound();
