#pragma once

namespace app {

/// Points the battle's outside hooks at what the game has: the game settings save, the
/// lifetime kill counter, vibration (the "Vibrate" setting and the device's haptics) and
/// notices through the notification popup.
void WireBattleServices();

/// The player's vibration setting ("Vibrate", on unless set to 0).
bool VibrationOn();
/// A short rumble on the first haptic device (a gamepad with rumble, a phone's motor).
/// Does nothing where the machine has none, and in headless runs.
void Vibrate();

}  // namespace app
