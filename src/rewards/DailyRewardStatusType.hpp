#pragma once

/// The state of one day of the daily gift. Stored as its number.
enum class DailyRewardStatusType : int { WAITING = 0, CAN_GET = 1, RECEIVED = 2 };
