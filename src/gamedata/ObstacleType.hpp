#pragma once

/// The obstacle placed between hero and enemy for a round. Written as numbers in wave files.
enum class ObstacleType : int { NONE = 0, SHAW = 1, WOOD = 2, ROPE = 3 };
