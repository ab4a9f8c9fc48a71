// The UtilityGame helpers whose texts come from the language tables.
#include <array>

#include "foundation/UtilityGame.hpp"
#include "services/Localize.hpp"

namespace {
std::string L(std::string_view key) {
  return Localize::GetLocalizedString(key);
}
}  // namespace

std::string UtilityGame::GemSymbol() {
  return L("gem_symbol");
}

std::string UtilityGame::GoldSymbol() {
  return L("gold_symbol");
}

std::string UtilityGame::NotificationComingSoon() {
  return L("coming_soon");
}

std::string UtilityGame::NotificationNotEnoughGold() {
  // Gold and gem share one sentence; only the localized symbol put into it differs.
  return Format(L("warning_not_enough_resource"), {GoldSymbol()});
}

std::string UtilityGame::NotificationNotEnoughGem() {
  return Format(L("warning_not_enough_resource"), {GemSymbol()});
}

std::string UtilityGame::NotificationNotEnoughRes(const std::vector<FormatArg>& args) {
  // Here the caller supplies the values, so they must match the places in the translated sentence.
  return Format(L("not_enough_res_value"), args);
}

std::string UtilityGame::GetLocalizeTypeResource(int typeRes) {
  // The position in the table is the resource type: 0 is "gold", 2 is "stamina", 7 is
  // "three_arrow_booster". Reordering the rows would rename resources for every caller.
  static constexpr std::array<const char*, 8> kKeys = {"gold",
                                                       "gem",
                                                       "stamina",
                                                       "spin_ticket",
                                                       "fire_arrow_booster",
                                                       "shield_booster",
                                                       "healing_booster",
                                                       "three_arrow_booster"};
  // The range is tested while the number is still signed; a negative one cast to size_t would
  // become a huge index.
  if (typeRes < 0 || typeRes >= static_cast<int>(kKeys.size())) return {};
  return L(kKeys[static_cast<size_t>(typeRes)]);
}

std::string UtilityGame::NoticationGetResource(int typeRes, int64_t value) {
  std::string amount;
  // Types 0 and 1 show a formatted amount and a sprite tag. Other types put the plain number
  // directly before the localized name, so type 2 with value 5 gives "5" followed by the text of
  // "stamina". A type outside the table adds no name and leaves just the number.
  if (typeRes == 0)
    amount = formatMoney(value) + " <sprite=0>";
  else if (typeRes == 1)
    amount = formatMoney(value) + " <sprite=1>";
  else
    amount = std::to_string(value) + GetLocalizeTypeResource(typeRes);
  return Format(L("get_resource_value"), {amount});
}

std::string UtilityGame::GetLocalizeRarity(int rarity) {
  static constexpr std::array<const char*, 4> kKeys = {"common", "rare", "epic", "legendary"};
  if (rarity < 0 || rarity >= static_cast<int>(kKeys.size())) return {};
  return L(kKeys[static_cast<size_t>(rarity)]);
}

std::string UtilityGame::GetLocalizeTypeLevelMap(int typeMap) {
  static constexpr std::array<const char*, 3> kKeys = {"normal", "hard", "nightmare"};
  if (typeMap < 0 || typeMap >= static_cast<int>(kKeys.size())) return {};
  return L(kKeys[static_cast<size_t>(typeMap)]);
}

std::string UtilityGame::GetLocalizeGloryHero(int gloryLevel) {
  // The key number is the level plus 20, so level 3 reads "achievement_title_23".
  return L("achievement_title_" + std::to_string(gloryLevel + 20));
}

std::string UtilityGame::GetLocalizeGloryBow(int gloryLevel) {
  // The 7 is part of the text and the level minus one is written after it: level 1 reads
  // "achievement_title_70" and level 10 reads "achievement_title_79".
  return L("achievement_title_7" + std::to_string(gloryLevel - 1));
}

// Returns eight hex digits without a leading '#'. Rarity 0 and unknown values get white.
std::string UtilityGame::GetStringColorRarity(int rarity) {
  switch (rarity) {
    case 1:
      return "00FF37FF";
    case 2:
      return "3176FFFF";
    case 3:
      return "FCFF42FF";
    default:
      return "FFFFFFFF";
  }
}

// This palette is separate from GetStringColorRarity and takes rarities 0 to 4. Out of range the
// result is empty, so the content is dropped too, not shown uncoloured.
std::string UtilityGame::GetStringRarityWithColor(std::string_view content, int rarity) {
  static constexpr std::array<const char*, 5> kTags = {"<color=#0000ff>", "<color=#00ff00>",
                                                       "<color=#ffff00>", "<color=#00ffff>",
                                                       "<color=#ff0000>"};
  if (rarity < 0 || rarity >= static_cast<int>(kTags.size())) return {};
  return kTags[static_cast<size_t>(rarity)] + std::string(content) + "</color>";
}

std::string UtilityGame::GetStringStatWithColor(std::string_view content, int stat) {
  std::string out;
  AppendStatWithColor(out, content, stat);
  return out;
}

// Adds to the end of `out` without clearing it, so a line can be built from several calls. Stat 1
// with "-5" adds "<color=#FF1C00>-5</color>"; a stat outside 0 to 4 adds nothing.
void UtilityGame::AppendStatWithColor(std::string& out, std::string_view content, int stat) {
  static constexpr std::array<const char*, 5> kColours = {"#00FF33", "#FF1C00", "#FF8400",
                                                          "#00B5FF", "#FFFF00"};
  if (stat < 0 || stat >= static_cast<int>(kColours.size())) return;
  // "<color={1}>{0}</color>" written piece by piece: the content is not copied on the way.
  out += "<color=";
  out += kColours[static_cast<size_t>(stat)];
  out += '>';
  out += content;
  out += "</color>";
}
