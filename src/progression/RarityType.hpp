#pragma once

/// Rarity of an accessory. Values are stored, keep them stable.
enum class RarityType : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
