#pragma once
#include <string>
#include <vector>

#include "rewards/RewardTables.hpp"

/// Names, pictures and gain texts of the currencies and boosters that rewards pay.
namespace RewardText {

/// The text key of a resource id 0..7 ("gold", "gem", "stamina", "spin_ticket", ...).
std::string NameKey(TypeResourcesValue id);
/// The picture of a resource id under assets/sprites.
std::string IconPath(TypeResourcesValue id);
/// "+" quantity " " name, in the current language.
std::string GainLine(const DailyGiftCollectEle& gift);
/// The seventh day's text: one line per reward, wrapped in the colour of its rarity.
std::string SpecialDayText(const std::vector<DailyGiftCollectEle>& gifts);

}  // namespace RewardText
