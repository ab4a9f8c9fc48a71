/*
 * Reads the daily gift, wheel and shop tables from CSV text and draws wheel sectors by weight. A
 * loader fills a local table row by row, checks it as a whole and then moves it into its member,
 * so a failed load changes nothing. LoadAll extends that to the three files together by working on
 * a copy. For the wheel, BuildRanges must run after the weights are set, as TotalWeight and the
 * draws read only the ranges.
 */
#include "rewards/RewardTables.hpp"

#include <charconv>
#include <cmath>

#include "foundation/RandNumber.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/RowReader.hpp"

namespace {

// A resource id of the currencies and boosters (0..7).
TypeResourcesValue ResourceCell(RowReader& r, const std::string& column) {
  // After a failure the returned value means nothing; callers test r.ok() before they use it.
  int id = r.Int(column);
  if (r.ok() && (id < 0 || id > 7)) {
    r.Fail(column, "is " + std::to_string(id) + ", not a resource id from 0 to 7");
    return TypeResourcesValue::Gold;
  }
  return static_cast<TypeResourcesValue>(id);
}

int PositiveCell(RowReader& r, const std::string& column) {
  int n = r.Int(column);
  // Tests r.ok() first, so a cell that did not parse is not also reported as too small.
  if (r.ok() && n <= 0) r.Fail(column, "must be above 0");
  return n;
}

// For faults of the table as a whole, which belong to no column; 0 is passed in its place.
TableStatus AtLine(int line, std::string message) {
  return TableStatus::Fail(line, 0, std::move(message));
}

}  // namespace

// The upper end of the last range equals the running sum of the weights, even if the last weight
// is 0.
int SpinData::TotalWeight() const {
  return containRatioList.empty() ? 0 : containRatioList.back().aboveNumber;
}

int SpinData::RowOfDraw(int value) const {
  for (const ContainNumber& c : containRatioList)
    if (value >= c.belowNumber && value <= c.aboveNumber) return c.index;
  return -1;
}

// Returns -1 when there are no ranges or no weight. The bound is total + 1 so that the value total
// can be drawn too.
int SpinData::DrawRow() const {
  int total = TotalWeight();
  if (total <= 0) return -1;
  return RowOfDraw(RandNumber::Random(1, total + 1));
}

// Lays the weights end to end from 1. Weights 70, 0 and 30 give 1..70, 71..70 and 71..100, so a
// draw of 71 skips the empty row 1 and lands on row 2. The ranges do not overlap, so the first
// match in RowOfDraw is the sole one.
void SpinData::BuildRanges() {
  containRatioList.clear();
  int sum = 0;
  for (size_t k = 0; k < spinDataList.size(); ++k) {
    int w = spinDataList[k].ratio;
    // A weight of 0 gets an empty range (below > above): it is never drawn.
    containRatioList.push_back({static_cast<int>(k), sum + 1, sum + w});
    sum += w;
  }
}

// The one shared instance, created on the first call.
RewardTables& RewardTables::Get() {
  static RewardTables tables;
  return tables;
}

TableStatus RewardTables::LoadDailyGift(std::string_view text) {
  DailyGiftCollection out;
  // Starts at the header line, so the messages below point just past the last good row.
  int lastLine = 1;
  TableStatus status = RowReader::EachRequiredRow(text, [&](RowReader& r) {
    int day = r.Int("day");
    DailyGiftCollectEle e;
    e.typeReward = ResourceCell(r, "typeReward");
    e.quantity = PositiveCell(r, "quantity");
    if (!r.ok()) return;
    lastLine = r.row().line;
    if (day == 6) {
      // Day 6 may take several rows. Once one is stored, the condition below refuses days 0 to 5,
      // so a row order of 0, 1, 6, 2 fails at the last row.
      out.specialDayRewardList.push_back(e);
    } else if (day == static_cast<int>(out.dailyGiftList.size()) &&
               out.specialDayRewardList.empty()) {
      out.dailyGiftList.push_back(e);
    } else {
      r.Fail("day", "is " + std::to_string(day) + ", expected day " +
                        std::to_string(out.dailyGiftList.size()) +
                        " (days 0 to 5 once each in order, then the rows of day 6)");
    }
  });
  if (!status.ok()) return status;
  // The row checks prove the order but not that the days go on to 5; a table that ends early is
  // caught here.
  if (out.dailyGiftList.size() != 6)
    return AtLine(lastLine + 1, "has gifts for " + std::to_string(out.dailyGiftList.size()) +
                                    " ordinary days, needs 6 (days 0 to 5)");
  if (out.specialDayRewardList.empty())
    return AtLine(lastLine + 1, "has no gift for the seventh day (day 6)");
  dailyGift = std::move(out);
  return status;
}

TableStatus RewardTables::LoadSpin(std::string_view text) {
  SpinData out;
  int firstLine = 2, lastLine = 1;
  TableStatus status = RowReader::EachRequiredRow(text, [&](RowReader& r) {
    SpinElement e;
    e.id = r.Int("id");
    e.typeReward = ResourceCell(r, "typeReward");
    e.quantity = PositiveCell(r, "quantity");
    std::string ratio = r.Text("ratio");
    if (!r.ok()) return;
    // Kept for the all-zero message, which concerns the whole table and points at its first row.
    if (out.spinDataList.empty()) firstLine = r.row().line;
    lastLine = r.row().line;
    if (e.id != static_cast<int>(out.spinDataList.size())) {
      r.Fail("id", "is " + std::to_string(e.id) + ", expected " +
                       std::to_string(out.spinDataList.size()) + " (sectors 0 to 7 in order)");
      return;
    }
    std::string_view t = RowReader::Trim(ratio);
    double value = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole trimmed cell must be used up, so "0.7x" is refused. from_chars accepts "inf" and
    // "nan", and nan would pass both comparisons, hence isfinite. The upper limit keeps a weight
    // at 100000000 or less, and eight of those add up to 800000000, which fits an int.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(value) || value < 0 ||
        value > 1e6) {
      r.Fail("ratio", RowReader::Quote(ratio) + " is not a weight from 0 to 1000000");
      return;
    }
    // The weight is the ratio in hundredths, fraction dropped; the nudge keeps 0.7 at 70.
    e.ratio = static_cast<int>(std::floor(value * 100 + 1e-6));
    out.spinDataList.push_back(e);
  });
  if (!status.ok()) return status;
  if (out.spinDataList.size() != static_cast<size_t>(SpinData::kSectors))
    return AtLine(lastLine + 1, "has " + std::to_string(out.spinDataList.size()) +
                                    " sectors, the wheel needs " +
                                    std::to_string(SpinData::kSectors));
  // Has to come before the weight check, since TotalWeight reads the ranges.
  out.BuildRanges();
  if (out.TotalWeight() <= 0)
    return AtLine(firstLine, "every sector has weight 0: the wheel could never stop anywhere");
  spin = std::move(out);
  return status;
}

TableStatus RewardTables::LoadShop(std::string_view text) {
  std::vector<ShopItemValue> out;
  TableStatus status = RowReader::EachRequiredRow(text, [&](RowReader& r) {
    ShopItemValue s;
    s.id = r.Int("id");
    std::string type = r.Text("typeResource");
    s.value = PositiveCell(r, "originalValue");
    s.bonus = r.Int("bonusValue");
    s.percent = r.Int("percentBonus");
    s.price = r.Float("price");
    s.isSoul = r.Bool("isSoul");
    s.localizeName = r.Text("localizeName");
    if (!r.ok()) return;
    if (type == "Gem")
      s.typeBuy = TypeItemSell::Gem;
    else if (type == "Gold")
      s.typeBuy = TypeItemSell::Gold;
    else if (type == "Stamina")
      s.typeBuy = TypeItemSell::Stamina;
    else if (type == "Skip")
      s.typeBuy = TypeItemSell::Skip;
    else
      return r.Fail("typeResource", RowReader::Quote(type) + " is not Gem, Gold, Stamina or Skip");
    if (s.bonus < 0) return r.Fail("bonusValue", "must not be below 0");
    // Written as !(price > 0) so that a price that is not a number fails as well. Fractions are
    // refused: 4.5 differs from its floor 4.
    if (!(s.price > 0) || s.price > 1e6f || s.price != std::floor(s.price))
      return r.Fail("price", "must be a whole number of gems above 0");
    out.push_back(s);
  });
  if (!status.ok()) return status;
  shop = std::move(out);
  return status;
}

TableStatus RewardTables::LoadAll(const std::filesystem::path& dataDir) {
  // The loaders run on this copy. If the third file fails, the first two are dropped with it, and
  // the running tables do not mix old and new.
  RewardTables next = *this;
  struct File {
    const char* name;
    TableStatus (RewardTables::*load)(std::string_view);
  };
  for (File f :
       {File{kDailyGiftFile, &RewardTables::LoadDailyGift},
        File{kSpinFile, &RewardTables::LoadSpin}, File{kShopFile, &RewardTables::LoadShop}}) {
    std::string text;
    TableStatus status = CSVReader::LoadText(dataDir / f.name, text);
    if (status.ok()) status = (next.*f.load)(text);
    if (!status.ok()) {
      // The loaders get text without a name, so the error learns its file here.
      status.error->file = f.name;
      return status;
    }
  }
  *this = std::move(next);
  return TableStatus::Ok();
}

// Returns copies, which stay valid when the shop is loaded again.
std::vector<ShopItemValue> RewardTables::GoldOffers() const {
  std::vector<ShopItemValue> gold;
  for (const ShopItemValue& s : shop)
    if (s.typeBuy == TypeItemSell::Gold) gold.push_back(s);
  return gold;
}
