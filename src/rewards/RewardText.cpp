/*
 * Turns reward ids and amounts into text keys, picture paths and display lines. GainLine builds
 * one gift's line from NameKey and the localized name, and SpecialDayText joins such lines with
 * colour tags. The functions keep no state of their own.
 */
#include "rewards/RewardText.hpp"

#include <algorithm>

#include "foundation/UtilityGame.hpp"
#include "services/Localize.hpp"

namespace RewardText {

std::string NameKey(TypeResourcesValue id) {
  // The order must follow the numeric ids 0 to 7, because the id is used as the index.
  static const char* kNames[] = {"gold",
                                 "gem",
                                 "stamina",
                                 "spin_ticket",
                                 "fire_arrow_booster",
                                 "shield_booster",
                                 "healing_booster",
                                 "three_arrow_booster"};
  int i = static_cast<int>(id);
  // An id outside the table gives an empty key instead of reading past the array.
  return i >= 0 && i < 8 ? kNames[i] : "";
}

std::string IconPath(TypeResourcesValue id) {
  switch (id) {
    case TypeResourcesValue::Gem:
      return "gem.svg";
    case TypeResourcesValue::Stamina:
      return "rewards/stamina.svg";
    case TypeResourcesValue::SpinTicket:
      return "rewards/ticket.svg";
    case TypeResourcesValue::FireArrow_Booster:
      return "rewards/booster_fire.svg";
    case TypeResourcesValue::Shield_Booster:
      return "rewards/booster_shield.svg";
    case TypeResourcesValue::Healing_Booster:
      return "rewards/booster_heal.svg";
    case TypeResourcesValue::Three_Arrow_Booster:
      return "rewards/booster_triple.svg";
    // Gold comes here, as does any id not listed above.
    default:
      return "coin.svg";
  }
}

std::string GainLine(const DailyGiftCollectEle& gift) {
  return "+" + UtilityGame::formatMoney(static_cast<int64_t>(gift.quantity)) + " " +
         Localize::GetLocalizedStringOrKey(NameKey(gift.typeReward));
}

std::string SpecialDayText(const std::vector<DailyGiftCollectEle>& gifts) {
  static const char* kRarity[] = {"<color=#0000ff>", "<color=#00ff00>", "<color=#ffff00>",
                                  "<color=#00ffff>"};
  // gifts[0] is read next, so an empty list has to leave first.
  if (gifts.empty()) return "";
  std::string text = GainLine(gifts[0]);
  // Each pass wraps the whole text so far together with the next line, so the tags nest. Gifts A,
  // B and C give colour 1 around A and B, then colour 2 around that and C. From the fourth gift
  // on, the index stays at 3, the last colour.
  for (size_t i = 1; i < gifts.size(); ++i)
    text = std::string(kRarity[std::min<size_t>(i, 3)]) + text + "\n" + GainLine(gifts[i]) +
           "</color>";
  return text;
}

}  // namespace RewardText
