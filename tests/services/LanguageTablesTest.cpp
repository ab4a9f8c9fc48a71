// The shipped language tables: complete for every key the code and the data tables look
// up, alike in both languages, readable, and drawable by the game's font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Font.hpp"
#include "services/LanguageData.hpp"
#include "services/LanguageManager.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
  // Binary mode keeps carriage returns, so the table reader below trims them itself. A file that
  // cannot be opened gives an empty string.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path kRoot = STAIRSHOT_SOURCE_DIR;

struct Tables {
  LanguageData en, vi;
  // Every line logged above Info while the tables load, such as skipped lines or repeated keys.
  std::vector<std::string> complaints;
};

// Loads both tables on the first call and hands out the same copy afterwards, so the tests share
// one read of the files and must not depend on which of them runs first.
const Tables& Shipped() {
  static const Tables t = [] {
    Tables t;
    auto sink = engine::Debug::SetSink([&t](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) t.complaints.push_back(line);
    });
    const fs::path dir = kRoot / "assets/data/lang";
    LanguageTableImport::LoadFile((dir / "en.txt").string(), t.en);
    LanguageTableImport::LoadFile((dir / "vi.txt").string(), t.vi);
    // The former sink goes back before the lambda returns, because the temporary one refers to the
    // local t.
    engine::Debug::SetSink(std::move(sink));
    return t;
  }();
  return t;
}

TEST(LanguageTables, BothReadCleanlyWithTheSameKeysAndNoEmptyText) {
  const Tables& t = Shipped();
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(t.complaints.empty()) << t.complaints.front();
  EXPECT_GT(t.en.size(), 150u);
  // Compares order as well as content, so a key added to one table must go in the same place in
  // the other.
  EXPECT_EQ(t.en.keys, t.vi.keys) << "the two tables list different keys (or in another order)";
  for (const LanguageData* d : {&t.en, &t.vi})
    for (size_t i = 0; i < d->size(); ++i) EXPECT_FALSE(d->values[i].empty()) << d->keys[i];
}

// Placeholders and rich-text tags, which the code relies on, in the order they appear.
std::multiset<std::string> Markers(const std::string& text) {
  // Matches a numbered placeholder such as {0} or {0:N0}, a tag such as <color=#ff0000>, or a
  // backslash followed by n.
  static const std::regex kMarker(R"(\{\d+[^}]*\}|<[^>]+>|\\n)");
  // A multiset keeps repeats but not order: "{1} of {0}" matches "{0} of {1}", as a translation
  // may need to reorder, while a second {0} on one side does not match.
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarker);
       it != std::sregex_iterator(); ++it)
    out.insert(it->str() == "\\n" ? "" : it->str());
  // Line breaks were inserted as empty strings, and erasing by value removes all of them at once.
  out.erase("");  // line breaks may fall differently in each language
  return out;
}

TEST(LanguageTables, PlaceholdersAndTagsMatchBetweenLanguages) {
  const Tables& t = Shipped();
  for (size_t i = 0; i < t.en.size(); ++i) {
    const std::string* vi = t.vi.Find(t.en.keys[i]);
    // A key missing here is reported by the test that compares the key lists.
    if (!vi) continue;
    EXPECT_EQ(Markers(t.en.values[i]), Markers(*vi)) << t.en.keys[i];
  }
}

TEST(LanguageTables, VietnameseIsWrittenWithItsDiacritics) {
  const Tables& t = Shipped();
  // Counts the texts holding at least one byte from 0x80 up, which in UTF-8 means a character
  // outside ASCII. The check multiplies instead of dividing, to stay in whole numbers: of 160
  // texts, more than 128 must be marked.
  size_t marked = 0;
  for (const std::string& v : t.vi.values)
    marked += std::any_of(v.begin(), v.end(),
                          [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // Nearly every Vietnamese text carries a mark; only a few short ones ("Combo") need none.
  EXPECT_GT(marked * 10, t.vi.size() * 8) << marked << " of " << t.vi.size();
  // And the letters only Vietnamese has are there.
  std::string all;
  for (const std::string& v : t.vi.values) all += v;
  for (const char* letter : {"ư", "ơ", "đ", "ă", "ạ", "ấ", "ề", "ộ", "ủ", "ữ", "ả", "ế", "ị"})
    EXPECT_NE(all.find(letter), std::string::npos) << letter;
}

// Collects the distinct characters of all texts by decoding their UTF-8 by hand. The texts must be
// valid UTF-8, since the length of each character is taken from its first byte alone.
std::set<char32_t> CodePoints(const LanguageData& d) {
  std::set<char32_t> out;
  for (const std::string& v : d.values) {
    for (size_t i = 0; i < v.size();) {
      auto b = static_cast<unsigned char>(v[i]);
      int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      // The mask strips the length bits from the first byte. For "ư", bytes C6 B0, n is 2 and the
      // mask 0x1F leaves 6; adding the low six bits of B0 gives 0x1B0.
      char32_t cp = n == 1 ? b : b & (0x7F >> n);
      // The size check keeps a character cut off at the end of a text from being read past it.
      for (int k = 1; k < n && i + static_cast<size_t>(k) < v.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(v[i + static_cast<size_t>(k)]) & 0x3F);
      // Control characters such as line breaks are left out, as the font needs no glyph for them.
      if (cp >= 0x20) out.insert(cp);
      i += static_cast<size_t>(n);
    }
  }
  return out;
}

TEST(LanguageTables, TheGameFontDrawsEveryCharacterOfBothTables) {
  // SDL_ttf may already be running if another test in the same process started it.
  if (!TTF_WasInit()) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  // Regular and bold are separate font files, and a glyph present in one may be absent from the
  // other.
  for (int style : {engine::Font::Regular, engine::Font::Bold}) {
    const std::string& file = engine::Font::File(style);
    TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
    ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
    for (const LanguageData* d : {&Shipped().en, &Shipped().vi}) {
      std::set<char32_t> cps = CodePoints(*d);
      std::string all;
      for (char32_t cp : cps) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << file << " has no glyph for U+" << std::hex << static_cast<uint32_t>(cp);
        std::string one;
        // Turns the code point back into UTF-8 for the rendering below.
        if (cp < 0x80) {
          one = static_cast<char>(cp);
        } else if (cp < 0x800) {
          one = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
          // For "ạ", U+1EA1, the three parts are E1, BA and A1.
          one = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (cp & 0x3F))};
        }
        all += one;
      }
      // And the whole set renders as one line of text.
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, all.c_str(), SDL_Color{255, 255, 255, 255});
      ASSERT_NE(s, nullptr) << TTF_GetError();
      // A loose lower bound, an average of more than four pixels a character at size 32, which
      // catches a line that rendered as next to nothing.
      EXPECT_GT(s->w, static_cast<int>(cps.size()) * 4);
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
  }
}

// ---- Keys looked up anywhere ----

// The source with comments blanked out (strings kept).
std::string WithoutComments(const std::string& src) {
  // Comments are overwritten with spaces rather than cut out, so the length and the line breaks
  // stay as they were.
  std::string out = src;
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    // At the last character n is a null character, so looking ahead stays within the text.
    char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && n == '/') {
          state = Line;
          // Only the first slash is blanked here; the second is blanked on the next pass, in the
          // Line state.
          out[i] = ' ';
        } else if (c == '/' && n == '*') {
          state = Block;
          out[i] = ' ';
        } else if (c == '"') {
          state = Str;
        } else if (c == '\'') {
          // Character literals are followed too, because '"' would otherwise open a string that
          // never closes.
          state = Chr;
        }
        break;
      case Line:
        if (c == '\n')
          state = Code;
        else
          out[i] = ' ';
        break;
      case Block:
        if (c == '*' && n == '/')
          state = Code, out[i] = out[i + 1] = ' ', ++i;
        else if (c != '\n')
          out[i] = ' ';
        break;
      case Str:
        // Steps over the escaped character, so \" does not end the string.
        if (c == '\\')
          ++i;
        else if (c == '"')
          state = Code;
        break;
      case Chr:
        if (c == '\\')
          ++i;
        else if (c == '\'')
          state = Code;
        break;
    }
  }
  return out;
}

// Text keys written as literals in `text`: lower-case words with underscores. A literal
// followed by '+' starts a computed key and is left to the list of computed keys.
void KeysIn(const std::string& text, std::set<std::string>& out) {
  // Group 1 is the key and group 2 the plus sign after it. "play" is taken; "Play" and "two words"
  // do not match; "tip_" followed by + is dropped, and so is any literal ending in an underscore,
  // since that is a prefix rather than a key.
  static const std::regex kLiteral(R"re("([a-z][a-z0-9_]*)"(\s*\+)?)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kLiteral);
       it != std::sregex_iterator(); ++it)
    if (!(*it)[2].matched && it->str(1).back() != '_') out.insert(it->str(1));
}

// The argument list of the call whose '(' is at `open`.
std::string Arguments(const std::string& s, size_t open) {
  // Counts nested parentheses until the one at open is closed: from (f("a)"), b) it returns
  // f("a)"), b without the outer pair.
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return s.substr(open + 1, i - open - 1);
    // Text in quotes is skipped, so a parenthesis inside a string does not upset the depth.
    if (s[i] == '"')
      for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;
  }
  // Reached when the call is never closed.
  return {};
}

// Scans the C++ files under src and app for calls that take a text key, and maps each key to a
// file that uses it. Literals among the arguments are taken directly; failing that, the argument's
// name is traced back to the statement that gave it its value. A new lookup function has to be
// added to kCall, or its keys go unchecked.
std::map<std::string, std::string> LookedUpInSources() {
  static const std::regex kCall(
      R"(\b(GetLocalizedString|GetLocalizedStringOrKey|UIText|UITextOrEmpty|ServicePopups::Text|LocalizeHelper::Attach|SetKey|Localized|BuildPressButton|L)\s*\()");
  // Captures the name that holds the key, skipping one plain argument in front of it: both (key)
  // and (label, key) give key.
  static const std::regex kIdent(R"(^\s*(?:[\w:]+\s*,\s*)?([A-Za-z_]\w*))");
  std::map<std::string, std::string> found;  // key → where
  for (const char* dir : {"src", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      const std::string src = WithoutComments(ReadText(e.path()));
      const std::string where = fs::relative(e.path(), kRoot).string();
      for (auto it = std::sregex_iterator(src.begin(), src.end(), kCall);
           it != std::sregex_iterator(); ++it) {
        // The match ends with the opening parenthesis, so its last character is where Arguments
        // must start.
        size_t open = static_cast<size_t>(it->position()) + static_cast<size_t>(it->length()) - 1;
        std::string args = Arguments(src, open);
        std::set<std::string> keys;
        KeysIn(args, keys);
        std::smatch id;
        if (keys.empty() && std::regex_search(args, id, kIdent)) {
          // A named key: take the literals of the statement that gives it its value.
          const std::string name = id[1];
          // Accepts key =, key{ and an array such as keys[] = {, so tables of keys are found as
          // well.
          const std::regex def("\\b" + name + R"(\b(\s*\[[^\]]*\])?\s*(=|\{))");
          // Only the text before the call is searched, and the last match is kept, which picks the
          // nearest earlier definition when a name is used several times in a file.
          std::string before = src.substr(0, static_cast<size_t>(it->position()));
          std::smatch last;
          for (auto d = std::sregex_iterator(before.begin(), before.end(), def);
               d != std::sregex_iterator(); ++d)
            last = *d;
          if (!last.empty()) {
            size_t from = static_cast<size_t>(last.position());
            // Reads up to the semicolon, so both branches of ok ? "first" : "second" are
            // collected.
            KeysIn(before.substr(from, before.find(';', from) - from), keys);
          }
        }
        // emplace leaves an existing entry alone, so the first file found is the one named in a
        // failure.
        for (const std::string& k : keys) found.emplace(k, where);
      }
    }
  }
  return found;
}

// Keys the code builds from a prefix and a number.
std::set<std::string> ComputedKeys() {
  // The source scan drops literals followed by +, so these keys are listed by hand, and the loops
  // must be kept in step with the code that builds them. The titles come out as 20 to 39 for
  // heroes and 70 to 74 for bows.
  std::set<std::string> keys;
  for (int i = 0; i < 10; ++i) keys.insert("tip_" + std::to_string(i));
  // Hero glory 0..19 (level cap 99, a step every 5) and bow glory 1..5 (cap 25).
  for (int g = 0; g < 20; ++g) keys.insert("achievement_title_" + std::to_string(g + 20));
  for (int g = 0; g < 5; ++g) keys.insert("achievement_title_7" + std::to_string(g));
  return keys;
}

// Columns of the data tables that hold text keys.
std::map<std::string, std::string> LookedUpInData() {
  // Columns are recognised by their header, so a table that names its key column differently must
  // have that name added here.
  const std::set<std::string> kKeyColumns = {"bowName", "localizeName", "localize", "idString"};
  std::map<std::string, std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "assets/data")) {
    if (!e.is_regular_file() || e.path().extension() != ".csv") continue;
    std::istringstream in(ReadText(e.path()));
    std::string line;
    // The first line is the header; the positions found in it are used for every row after it.
    std::getline(in, line);
    std::vector<std::string> header;
    std::stringstream hs(line);
    for (std::string cell; std::getline(hs, cell, ',');) {
      while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' ')) cell.pop_back();
      header.push_back(cell);
    }
    std::vector<size_t> columns;
    for (size_t i = 0; i < header.size(); ++i)
      if (kKeyColumns.count(header[i])) columns.push_back(i);
    if (columns.empty()) continue;
    while (std::getline(in, line)) {
      std::vector<std::string> cells;
      std::stringstream ls(line);
      // Splits at every comma and gives quotes no meaning, so the cells in front of a key column
      // must not contain commas.
      for (std::string cell; std::getline(ls, cell, ',');) cells.push_back(cell);
      // A row whose first cell is empty is taken as blank and not searched.
      if (cells.empty() || cells[0].empty()) continue;
      for (size_t c : columns) {
        // A row may have fewer cells than the header.
        if (c >= cells.size()) continue;
        std::string v = cells[c];
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
        if (!v.empty()) found.emplace(v, fs::relative(e.path(), kRoot).string());
      }
    }
  }
  return found;
}

TEST(LanguageTables, EveryKeyLookedUpByCodeOrDataIsInBothTables) {
  std::map<std::string, std::string> wanted = LookedUpInSources();
  // A scan that found nothing would let the rest of the test pass without checking a thing, hence
  // the minimum count and the four known keys.
  ASSERT_GT(wanted.size(), 30u) << "the scan of the sources found too little";
  for (const char* k : {"gem_symbol", "gold_symbol", "get_resource_value", "notification"})
    EXPECT_TRUE(wanted.count(k)) << "the scan missed the key " << k;
  // Sources go in first and keep their entry, so a key used in both places is reported with its
  // source file.
  for (const auto& [k, where] : LookedUpInData()) wanted.emplace(k, where);
  for (const std::string& k : ComputedKeys()) wanted.emplace(k, "a key built from a number");
  const Tables& t = Shipped();
  for (const auto& [key, where] : wanted) {
    EXPECT_TRUE(t.en.Contains(key)) << "en.txt lacks '" << key << "' (" << where << ")";
    EXPECT_TRUE(t.vi.Contains(key)) << "vi.txt lacks '" << key << "' (" << where << ")";
  }
}

TEST(LanguageTables, TheScanFindsKeysInEveryFormTheCodeUses) {
  // Guard for the scanner itself, on a small made-up source.
  const std::string src = WithoutComments(R"(
    // UIText("commented_out")
    a = UIText("direct_key");
    const char* key = ok ? "first_choice" : "second_choice";
    b = Localize::GetLocalizedStringOrKey(key);
    c = Localize::GetLocalizedString("tip_" + std::to_string(n));
  )");
  EXPECT_EQ(src.find("commented_out"), std::string::npos);
  std::set<std::string> keys;
  // KeysIn gets the whole snippet, not one call's arguments, so this covers comment removal and
  // the choice of literals. "tip_" is absent from the result because a + follows it.
  KeysIn(src, keys);
  EXPECT_EQ(keys, (std::set<std::string>{"direct_key", "first_choice", "second_choice"}));
}

}  // namespace
