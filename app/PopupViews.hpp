#pragma once

namespace app {

/// Views for screenshots: the game scene with a toast ("toast") or a notification
/// ("notification") over it.
void RegisterPopupViews();

}  // namespace app
