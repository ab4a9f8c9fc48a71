/*
 * Parses one stage's wave file into rounds, turns and enemies, and finds the opening enemy of a
 * round. A line is split into fields, parsed, checked against the enemy and bow tables when
 * `check` supplies them, and appended to the current turn of the current round. Results gather in
 * locals and reach the members only after the whole text has passed, so a failed load leaves the
 * earlier waves in place. An enemy level outside its table is clamped with a warning, while a bow
 * level outside its table is a fault.
 */
#include "gamedata/SpawnPoint.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Log.hpp"
#include "gamedata/CampaignTables.hpp"
#include "gamedata/ContentReader.hpp"
#include "gamedata/RowReader.hpp"
#include "progression/BowCollection.hpp"

namespace {

constexpr size_t kFieldsNeeded = 8;

// "a" or "a~b", both whole numbers; anything else is no range.
std::optional<engine::Vector2Int> ReadRange(std::string_view text) {
  const auto parts = RowReader::Split(RowReader::Trim(text), '~');
  // Split returns at least one piece, so parts[0] exists even for blank text, which ParseInt then
  // refuses.
  if (parts.size() > 2) return std::nullopt;
  const auto a = RowReader::ParseInt(parts[0]);
  if (!a) return std::nullopt;
  // A single number becomes a range with equal ends: "3" gives 3~3.
  if (parts.size() == 1) return engine::Vector2Int{*a, *a};
  const auto b = RowReader::ParseInt(parts[1]);
  if (!b) return std::nullopt;
  // The numbers stay in the order written, because the bow field uses this reader too and takes
  // them as id and level.
  return engine::Vector2Int{*a, *b};
}

std::string Text(std::string_view v) {
  return RowReader::Quote(v);
}

// Pulls each level of the range into 0..last; says whether anything moved.
bool ClampLevels(engine::Vector2Int& range, int last) {
  // `last` must not be negative, since std::clamp needs its lower bound at or below the upper one.
  // With `last` 4, the range 3~9 becomes 3~4 and the result is true.
  const engine::Vector2Int before = range;
  range.x = std::clamp(range.x, 0, last);
  range.y = std::clamp(range.y, 0, last);
  return !(range == before);
}

std::string RangeText(engine::Vector2Int r) {
  return std::to_string(r.x) + "~" + std::to_string(r.y);
}

}  // namespace

TableStatus SpawnPoint::LoadDataSpawnPoint(std::string_view dataMap, const WaveCheck& check) {
  std::vector<DataSpawnEnemy> rounds;
  // The dump values hold the keys of the open round and turn, the index values their positions.
  // The starting zeros are not mistaken for keys, because the emptiness tests below open a group
  // first.
  int dumpSpawn = 0, indexSpawn = 0, dumpTurn = 0, indexTurn = 0;
  int clamped = 0;
  std::string firstClamp;

  auto fail = [&check](int line, int column, std::string message) {
    TableStatus status = TableStatus::Fail(line, column, std::move(message));
    status.error->file = check.file;
    return status;
  };

  const auto lines = ContentReader::ReadLineContent(dataMap);
  // Index 0 is the header line, so reading starts at 1, and `lineNo` adds one to count lines from
  // 1 as messages do.
  for (size_t i = 1; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    // Blank lines (the last one too) and "#" comments are no wave lines.
    const std::string_view trimmed = RowReader::Trim(lines[i]);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const auto f = ContentReader::ReadValInContent(lines[i]);
    // This must come before the reads of f[0] to f[7]. A line with five fields is reported at
    // column 6; fields past the eighth are ignored.
    if (f.size() < kFieldsNeeded)
      return fail(lineNo, static_cast<int>(f.size()) + 1,
                  "a wave line needs 8 fields (round,turn,enemy,special,level,count,obstacle,"
                  "bow), this one has " +
                      std::to_string(f.size()));

    const auto roundKey = RowReader::ParseInt(f[0]);
    const auto turnKey = RowReader::ParseInt(f[1]);
    const auto enemyId = RowReader::ParseInt(f[2]);
    const auto special = RowReader::ParseBool(f[3]);
    const auto obstacle = RowReader::ParseInt(f[6]);
    const auto level = ReadRange(f[4]);
    const auto count = ReadRange(f[5]);
    const auto bowAndLevel = ReadRange(f[7]);
    if (!roundKey) return fail(lineNo, 1, "round key " + Text(f[0]) + " is not an integer");
    if (!turnKey) return fail(lineNo, 2, "turn key " + Text(f[1]) + " is not an integer");
    if (!enemyId) return fail(lineNo, 3, "enemy id " + Text(f[2]) + " is not an integer");
    if (!special) return fail(lineNo, 4, "special flag " + Text(f[3]) + " is not true/false");
    if (!level) return fail(lineNo, 5, "level " + Text(f[4]) + " is not a number or a~b");
    if (!count) return fail(lineNo, 6, "count " + Text(f[5]) + " is not a number or a~b");
    // The range is tested before the cast below, so `obstacleType` only receives values the enum
    // names.
    if (!obstacle || *obstacle < 0 || *obstacle > static_cast<int>(ObstacleType::ROPE))
      return fail(lineNo, 7, "obstacle " + Text(f[6]) + " is not 0, 1, 2 or 3");
    if (!bowAndLevel) return fail(lineNo, 8, "bow " + Text(f[7]) + " is not bowId~level");

    DataEnemySpawn_Ele e;
    e.idE = *enemyId;
    e.isSpecial = *special;
    e.obstacleType = static_cast<ObstacleType>(*obstacle);
    e.randomLevel = *level;
    e.randNumEnemy = *count;
    e.bowIdAndLevel = *bowAndLevel;

    if (check.enemies) {
      const DataLevelConfig* config = check.enemies->GetLevelConfig(e.idE);
      // An empty level table is refused here, which also keeps the upper bound given to
      // ClampLevels at zero or more.
      if (!config || config->LastLevel() < 0)
        return fail(lineNo, 3, "enemy " + std::to_string(e.idE) + " has no level table");
      const engine::Vector2Int asked = e.randomLevel;
      // The counter rises only when a range moved, and the text is built for the first such line
      // alone. One warning at the end thus covers the whole file.
      if (ClampLevels(e.randomLevel, config->LastLevel()) && clamped++ == 0)
        firstClamp = "line " + std::to_string(lineNo) + ": enemy " + std::to_string(e.idE) +
                     " level " + RangeText(asked) + " -> " + RangeText(e.randomLevel);
    }
    if (check.bows) {
      const BowData* bow = check.bows->FindBowById(e.bowIdAndLevel.x);
      if (!bow)
        return fail(lineNo, 8, "bow " + std::to_string(e.bowIdAndLevel.x) + " does not exist");
      const int levels = static_cast<int>(bow->_listDataLevel.size());
      // Bow levels are positions in the list: with five levels, 0 to 4 pass and 5 is a fault.
      if (e.bowIdAndLevel.y < 0 || e.bowIdAndLevel.y >= levels)
        return fail(lineNo, 8,
                    "bow " + std::to_string(e.bowIdAndLevel.x) + " has no level " +
                        std::to_string(e.bowIdAndLevel.y) + " (it has " + std::to_string(levels) +
                        ")");
    }

    // Grouping follows runs of equal keys: a key that comes back later opens a new group.
    if (rounds.empty() || *roundKey != dumpSpawn) {
      // Round keys 1, 1, 2, 1 on successive lines give three rounds, the last with key 1 again.
      rounds.push_back(DataSpawnEnemy{*roundKey, {}});
      indexSpawn = static_cast<int>(rounds.size()) - 1;
      dumpSpawn = *roundKey;
    }
    // Taken after the push_back above, which may move the rounds in memory and would leave an
    // earlier reference dangling.
    DataSpawnEnemy& round = rounds[indexSpawn];
    // A new round has no turns yet, so its first line opens one even if the turn key equals the
    // last one of the previous round.
    if (round.dataSpawnPoint.empty() || *turnKey != dumpTurn) {
      round.dataSpawnPoint.emplace_back();
      indexTurn = static_cast<int>(round.dataSpawnPoint.size()) - 1;
      dumpTurn = *turnKey;
    }
    round.dataSpawnPoint[indexTurn].dataEnemyOfTurn.push_back(e);
  }

  // A stage without a round would be won before it starts.
  if (rounds.empty())
    return fail(std::max<int>(1, static_cast<int>(lines.size())), 1,
                "the wave file has no round (a header line, then round,turn,enemy,... lines)");
  if (clamped > 0)
    engine::Debug::LogWarning((check.file.empty() ? std::string("wave file") : check.file) + ": " +
                              std::to_string(clamped) +
                              " level range(s) beyond the enemy's table, clamped to its last "
                              "level (first at " +
                              firstClamp + ")");
  listDataSpawnEnemyRound = std::move(rounds);
  dump_spawn = dumpSpawn;
  index_spawn = indexSpawn;
  dump_turn = dumpTurn;
  index_turn = indexTurn;
  return TableStatus::Ok();
}

// Gives the first enemy of the round's first turn, or null when the round or that turn has none.
// The pointer refers into the stored rounds, so a later successful load makes it invalid.
const DataEnemySpawn_Ele* SpawnPoint::GetDataEnemyRound(int round) const {
  if (round < 0 || round >= RoundCount()) return nullptr;
  const DataSpawnEnemy& r = listDataSpawnEnemyRound[round];
  if (r.dataSpawnPoint.empty() || r.dataSpawnPoint.front().dataEnemyOfTurn.empty()) return nullptr;
  return &r.dataSpawnPoint.front().dataEnemyOfTurn.front();
}
