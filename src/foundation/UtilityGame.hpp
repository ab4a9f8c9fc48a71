#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/FormatArg.hpp"
#include "foundation/NumberLabel.hpp"

/// Number, time and colour texts shared by every screen, so amounts, countdowns and colour
/// tags look the same everywhere. Invariant culture throughout.
class UtilityGame {
 public:
  static constexpr const char* kFormatError = "Error Content!";

  /// Composite formatting ("{0}", "{1,5}", "{0:00}", "{0:n0}", "{{" for a brace);
  /// "Error Content!" for a malformed format or an index past the arguments.
  static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
  static std::string Format(std::string_view format, const std::vector<FormatArg>& args);
  /// Format appended to `out` (Error Content! appended in its place on a malformed format):
  /// a label's text made again in place allocates nothing once it has grown.
  static void FormatInto(std::string& out, std::string_view format,
                         std::initializer_list<FormatArg> args);

  /// Decimal text with "," before every group of three digits from the right (1,234,567);
  /// texts shorter than 4 characters are returned unchanged.
  static std::string formatMoney(std::string_view t);
  static std::string formatMoney(int64_t t) { return formatMoney(std::to_string(t)); }
  /// The inverse of formatMoney; 0 when the text is not a number.
  static int64_t formatMoneyBack(std::string_view t);
  /// Group separators and no decimals ("{0:n0}").
  static std::string FormatNumber(int64_t number);
  /// 9999, 10K, 12.3K, 1.2M, 2.1B: one decimal at most, truncated to the shown digit.
  static std::string ConvertKMT(int num);
  /// As ConvertKMT(int), with a further "T" tier from 10^12.
  static std::string ConvertKMT(float num);
  /// Below 1000 formatMoney; then whole K, then whole M; empty from 10^9.
  static std::string formatMoneyK(double t, bool isSpace);
  /// As formatMoneyK with a further whole-B tier; empty from 10^12.
  static std::string formatMoneyAuto(double t, bool isSpace);
  /// Below 1000 formatMoney; then thousands as "{0:0,0}" + K; empty from 10^9.
  static std::string formatMoneyD(double money, bool isSpace);
  /// The first characterNum characters and "..." when the name is longer.
  static std::string formatNickName(std::string_view t, int characterNum);
  /// "a.b.c" as a*10000 + b*100 + c; missing or unreadable parts count as 0.
  static int ConvertVersionToNumber(std::string_view version);
  static std::string GetVersion();

  /// "05H 03M 09S", "03M 09S" or "09S".
  static std::string GetTimeRemainCountDown(int64_t timeRemain);
  /// Total hours (past 24), minutes and seconds: "26:05:03".
  static std::string TimeSpanToString(std::chrono::milliseconds span);
  /// Time of day of `time` seconds as "HH:MM:SS".
  static std::string ConvertIntTimeToString(int64_t time);
  static std::string ConvertTimeSpawnToString(std::chrono::milliseconds span);
  static std::chrono::hh_mm_ss<std::chrono::seconds> ConvertIntTime(int64_t time);
  /// (minutes, seconds) of a count of seconds.
  static std::pair<int, int> ConvertTime(int countTime) { return {countTime / 60, countTime % 60}; }
  static int ConvertSecond(int x, int y) { return y + x * 60; }
  /// "yyyyMMddHHmmss".
  static std::string ConvertTimeToString(const std::tm& dateTime);
  /// Reads "yyyyMMddHHmmss" back; none for a text that is not a valid date and time.
  static std::optional<std::tm> ConvertStringTime(std::string_view text);
  /// A date from the 2nd, 3rd and 4th space-separated fields (day, month, year, as in
  /// "Thu, 05 Jun 2023 10:00:00 GMT"); the current local time when they do not make one.
  static std::tm GetTimeFromString(std::string_view text);
  /// The current local date and time.
  static std::tm LocalNow();

  /// Counts a label from fromNum to toNum: the number arrives after half of tweenTime while
  /// the label tweens its scale to scaleNum. Game time; the label ends on the target value.
  static engine::Routine IEChangeNumber(NumberLabel txt, double fromNum, double toNum,
                                        float tweenTime, float scaleNum, float delay);

  /// "<color=#hex>text</color>".
  static std::string SetColorString(std::string_view inputValue, std::string_view hexColorStr);
  /// The same appended to `out`.
  static void AppendColorString(std::string& out, std::string_view inputValue,
                                std::string_view hexColorStr);
  /// "#RRGGBB", "RRGGBBAA" or "0xRRGGBB"; opaque white for a text that is not a colour.
  static engine::Color HexToColor(std::string_view hex);
  /// The inline-sprite tag of a resource, ":gold:" for "Gold".
  static std::string ConvertToImageFont(std::string_view resourceName);
  /// Title case: each word's first letter upper, the rest lower; all-capital words stay.
  static std::string ToCamelCase(std::string_view input);
  /// Upper / lower case of UTF-8 text (Latin with Vietnamese, Greek, Cyrillic letters).
  static std::string ToUpper(std::string_view input);
  static std::string ToLower(std::string_view input);

  // Texts looked up in the current language (the quoted names are table keys).
  static std::string GemSymbol();                  // "gem_symbol"
  static std::string GoldSymbol();                 // "gold_symbol"
  static std::string NotificationComingSoon();     // "coming_soon"
  static std::string NotificationNotEnoughGold();  // "warning_not_enough_resource" with gold
  static std::string NotificationNotEnoughGem();   // ... with the gem symbol
  static std::string NotificationNotEnoughRes(const std::vector<FormatArg>& args);
  /// "gold", "gem", "stamina", "spin_ticket", "fire_arrow_booster", "shield_booster",
  /// "healing_booster", "three_arrow_booster" for ids 0..7; empty otherwise.
  static std::string GetLocalizeTypeResource(int typeRes);
  /// "get_resource_value" with the amount: gold and gem as money with their sprite tag.
  static std::string NoticationGetResource(int typeRes, int64_t value);
  static std::string GetLocalizeRarity(int rarity);         // common, rare, epic, legendary
  static std::string GetLocalizeTypeLevelMap(int typeMap);  // normal, hard, nightmare
  static std::string GetLocalizeGloryHero(int gloryLevel);  // achievement_title_<glory + 20>
  static std::string GetLocalizeGloryBow(int gloryLevel);   // achievement_title_7<glory - 1>
  static std::string GetStringColorRarity(int rarity);
  static std::string GetStringRarityWithColor(std::string_view content, int rarity);
  /// StatInfo: Level 0, GloryName 1, Damage 2, HP 3, EvolutionLevel 4.
  static std::string GetStringStatWithColor(std::string_view content, int stat);
  /// The same appended to `out`.
  static void AppendStatWithColor(std::string& out, std::string_view content, int stat);
};
