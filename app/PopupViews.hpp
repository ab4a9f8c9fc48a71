#pragma once

namespace app {

/// Views for screenshots: the game scene with a toast ("toast"), a notification
/// ("notification") or the received-items popup ("show-item") over it.
void RegisterPopupViews();

}  // namespace app
