/*
 * Checks how records become JSON text and come back. A record lists its members in a Fields
 * template, and the same list drives both ToJson and FromJson, so the order of its calls is the
 * order in the text. Reading lays the text over an existing record: what is absent or does not fit
 * keeps its value, while malformed text changes nothing. A second path through a value tree
 * (ParseJson, ToJsonValue, DumpJson) has to give the same bytes as the direct writer. Filled() and
 * kFilledText are the matching record and text that several tests share.
 */
#include "engine/store/Json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace {

using engine::FromJson;
using engine::JsonValue;
using engine::ParseJson;
using engine::ToJson;

// Enums are stored as their number, so None appears as 100 in the text; the gap after 2 shows that
// the value is written and not a position.
enum class Difficulty { Normal = 0, Hard = 1, Nightmare = 2, None = 100 };

struct Date {
  int Day = 0, Month = 0, Year = 0;
  // The visitor gets each name with a reference to its member, which lets one template serve both
  // writing and reading.
  template <class V>
  void Fields(V& v) {
    v("Day", Day);
    v("Month", Month);
    v("Year", Year);
  }
  bool operator==(const Date&) const = default;
};

// A record without members still has to appear, as {}.
struct Empty {
  template <class V>
  void Fields(V&) {}
  bool operator==(const Empty&) const = default;
};

struct Slot {
  int indexCreate = 0;
  std::string namePlayer;
  float _expPlayer = 0;
  // The default is not empty, so a test can tell a list that was absent (stays -1, -1) from one
  // that was read as [].
  std::vector<int> _idAccessory{-1, -1};
  template <class V>
  void Fields(V& v) {
    v("indexCreate", indexCreate);
    v("namePlayer", namePlayer);
    v("_expPlayer", _expPlayer);
    v("_idAccessory", _idAccessory);
  }
  bool operator==(const Slot&) const = default;
};

// The defaults here matter to the tests: a member missing from the text keeps them, for example
// ratioGold 1 and share 0.5.
struct Profile {
  int64_t _gold = 0;
  int ratioGold = 1;
  bool isHasDataAccount = false;
  double share = 0.5;
  std::string name;
  Difficulty difficult = Difficulty::Normal;
  engine::Vector2 bestTime;
  Date lastTimeLogin;
  Empty record;
  std::vector<Slot> listPlayerCreated;
  std::vector<std::vector<int>> droppedMap;  // lists of lists are not stored
  std::vector<bool> flags;
  std::vector<std::string> names;
  template <class V>
  void Fields(V& v) {
    v("_gold", _gold);
    v("ratioGold", ratioGold);
    v("isHasDataAccount", isHasDataAccount);
    v("share", share);
    v("name", name);
    v("difficult", difficult);
    v("bestTime", bestTime);
    v("lastTimeLogin", lastTimeLogin);
    v("record", record);
    v("listPlayerCreated", listPlayerCreated);
    v("droppedMap", droppedMap);
    v("flags", flags);
    v("names", names);
  }
  bool operator==(const Profile&) const = default;
};

// Apart from the member-less `record`, each field differs from its default, so a field that gets
// skipped or reset shows in a comparison.
Profile Filled() {
  Profile p;
  p._gold = 9007199254740993;  // 2^53 + 1: lost if it ever passes through a double
  p.ratioGold = -3;
  p.isHasDataAccount = true;
  p.share = 0.25;
  // Quotes, a newline, a two-byte UTF-8 character and a backslash: the character passes through as
  // it is, the others need escapes.
  p.name = "Ann \"the\" Archer\n\xC3\xBC\\";
  p.difficult = Difficulty::None;
  p.bestTime = {1.5f, -0.1f};
  p.lastTimeLogin = {7, 12, 2024};
  p.listPlayerCreated = {{0, "a", 0.1f, {3, -1}}, {1, "b", 12.75f, {}}};
  p.droppedMap = {{1, 2}, {3}};
  p.flags = {true, false, true};
  p.names = {"x", ""};
  return p;
}

// The two-byte character sits in an ordinary literal because raw literals do not process \x
// escapes. There is no "droppedMap" between the player list and the flags, since lists of lists
// are left out.
const char* const kFilledText =
    R"({"_gold":9007199254740993,"ratioGold":-3,"isHasDataAccount":true,"share":0.25,)"
    R"("name":"Ann \"the\" Archer\n)"
    "\xC3\xBC"
    R"(\\","difficult":100,"bestTime":{"x":1.5,"y":-0.1},)"
    R"("lastTimeLogin":{"Day":7,"Month":12,"Year":2024},"record":{},)"
    R"("listPlayerCreated":[{"indexCreate":0,"namePlayer":"a","_expPlayer":0.1,)"
    R"("_idAccessory":[3,-1]},{"indexCreate":1,"namePlayer":"b","_expPlayer":12.75,)"
    R"("_idAccessory":[]}],"flags":[true,false,true],"names":["x",""]})";

TEST(Json, WritesFieldsInDeclarationOrderCompactly) {
  EXPECT_EQ(ToJson(Filled()), kFilledText);
  // Default floats are written as 0.0 and ints as 0, and empty lists and texts are written rather
  // than left out.
  EXPECT_EQ(ToJson(Profile{}),
            R"({"_gold":0,"ratioGold":1,"isHasDataAccount":false,"share":0.5,"name":"",)"
            R"("difficult":0,"bestTime":{"x":0.0,"y":0.0},)"
            R"("lastTimeLogin":{"Day":0,"Month":0,"Year":0},"record":{},)"
            R"("listPlayerCreated":[],"flags":[],"names":[]})");
}

TEST(Json, RecordTextRoundTripsExactly) {
  const Profile original = Filled();
  const std::string text = ToJson(original);
  Profile back;
  std::string error;
  ASSERT_TRUE(FromJson(text, back, &error)) << error;
  Profile expected = original;
  expected.droppedMap.clear();  // never stored
  // The second slot's accessory list must come back empty, so a list in the text replaces the
  // default -1, -1 instead of adding to it.
  EXPECT_EQ(back, expected);
  EXPECT_EQ(ToJson(back), text);

  auto parsed = ParseJson(text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // The tree has to keep integers and reals apart: 9007199254740993 would change its last digit if
  // it were held as a double.
  EXPECT_EQ(engine::DumpJson(parsed.value), text);
}

TEST(Json, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Profile p;
  ASSERT_TRUE(FromJson(R"({"zzz":{"deep":[1,{"a":null}]},"_gold":7,)"
                       R"("listPlayerCreated":[{"namePlayer":"n","extra":true}],)"
                       R"("lastTimeLogin":{"Year":2020}})",
                       p));
  EXPECT_EQ(p._gold, 7);
  EXPECT_EQ(p.ratioGold, 1);
  EXPECT_EQ(p.share, 0.5);
  // Overlaying works at depth too: the text gives Year alone, and Day and Month keep their 0.
  EXPECT_EQ(p.lastTimeLogin, (Date{0, 0, 2020}));
  ASSERT_EQ(p.listPlayerCreated.size(), 1u);
  EXPECT_EQ(p.listPlayerCreated[0].namePlayer, "n");
  // New list elements start as default slots, so the absent accessory list holds its default pair.
  EXPECT_EQ(p.listPlayerCreated[0]._idAccessory, (std::vector<int>{-1, -1}));
  // Reading overlays: fields the text lacks keep what the record already held.
  Profile filled = Filled();
  ASSERT_TRUE(FromJson(R"({"ratioGold":4})", filled));
  Profile expected = Filled();
  expected.ratioGold = 4;
  EXPECT_EQ(filled, expected);
}

struct MemberCase {
  const char* text;
  // The check gets the profile after the text was read over Filled(), so "kept" means Filled()'s
  // value and not the type's default.
  std::function<bool(const Profile&)> check;
};

TEST(Json, MembersOfTheWrongTypeKeepTheirValue) {
  const Profile base = Filled();
  // Numbers are taken when they fit without loss. For the int, 2.5 is refused but 3.0 reads as 3,
  // and 4294967296 (2^32) is refused, where plain truncation to 32 bits would give 0. The double
  // takes the integer 2. 1e300 fits a double but not the float in bestTime, so that stays as it
  // was. A bool does not take 0, and an enum takes its number but not its name.
  const MemberCase cases[] = {
      {R"({"_gold":"500"})", [&](const Profile& p) { return p._gold == base._gold; }},
      {R"({"_gold":null})", [&](const Profile& p) { return p._gold == base._gold; }},
      {R"({"ratioGold":2.5})", [](const Profile& p) { return p.ratioGold == -3; }},
      {R"({"ratioGold":3.0})", [](const Profile& p) { return p.ratioGold == 3; }},
      {R"({"ratioGold":4294967296})", [](const Profile& p) { return p.ratioGold == -3; }},
      {R"({"isHasDataAccount":0})", [](const Profile& p) { return p.isHasDataAccount; }},
      {R"({"share":"0.1"})", [](const Profile& p) { return p.share == 0.25; }},
      {R"({"share":2})", [](const Profile& p) { return p.share == 2.0; }},
      {R"({"name":5})", [&](const Profile& p) { return p.name == base.name; }},
      {R"({"difficult":"Hard"})", [](const Profile& p) { return p.difficult == Difficulty::None; }},
      {R"({"difficult":1})", [](const Profile& p) { return p.difficult == Difficulty::Hard; }},
      {R"({"bestTime":[1,2]})", [&](const Profile& p) { return p.bestTime == base.bestTime; }},
      {R"({"bestTime":{"x":1e300}})",
       [&](const Profile& p) { return p.bestTime == base.bestTime; }},
      {R"({"lastTimeLogin":3})",
       [&](const Profile& p) { return p.lastTimeLogin == base.lastTimeLogin; }},
      {R"({"listPlayerCreated":{}})",
       [&](const Profile& p) { return p.listPlayerCreated == base.listPlayerCreated; }},
      // A misfit element reads as a default element, so positions stay meaningful.
      {R"({"names":[1,"b"],"flags":[true,"x"]})",
       [](const Profile& p) {
         // In names the 1 becomes "" and in flags the "x" becomes false, while their neighbours
         // are read as usual.
         return p.names == std::vector<std::string>{"", "b"} &&
                p.flags == std::vector<bool>{true, false};
       }},
      {R"({"listPlayerCreated":[7,{"indexCreate":2}]})",
       [](const Profile& p) {
         return p.listPlayerCreated.size() == 2 && p.listPlayerCreated[0] == Slot{} &&
                p.listPlayerCreated[1].indexCreate == 2;
       }},
      {R"({"droppedMap":[[5]]})", [](const Profile& p) { return p.droppedMap.size() == 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Profile p = Filled();
    std::string error;
    // A misfit member is not a failure: the call still returns true, and false is left for text
    // that cannot be read as a record.
    ASSERT_TRUE(FromJson(c.text, p, &error)) << error;
    EXPECT_TRUE(c.check(p)) << ToJson(p);
  }
}

TEST(Json, MalformedTextIsReportedAndLeavesTheRecordUntouched) {
  // 100000 nested arrays must end in an error and not in an exhausted stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // This text is balanced and has an object at the top, and its unknown member would otherwise be
  // ignored, so its depth of 5000 is the reason it must fail.
  const std::string deepObject = [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += R"({"a":)";
    return s + "1" + std::string(5000, '}');
  }();
  // Besides broken syntax, the list holds valid JSON whose top is no object: an array, a string
  // and null. The text with a zero byte passes its length of 12, as it would otherwise end at that
  // byte and test an unterminated object.
  const std::string texts[] = {
      "",
      "   ",
      "{",
      R"({"_gold":})",
      R"({"_gold":1,})",
      R"({"_gold":1} trailing)",
      R"({'_gold':1})",
      R"({"_gold":01})",
      R"({"name":"unterminated)",
      "{\"name\":\"bad \xFF utf8\"}",
      std::string("{\"_gold\":1\0}", 12),
      R"({/* note */"_gold":1})",
      R"([1,2])",
      R"("just text")",
      "null",
      deep,
      deepObject,
  };
  for (const std::string& text : texts) {
    // The nested texts run to many thousands of bytes, so the trace shows the first 40.
    SCOPED_TRACE(text.substr(0, 40));
    Profile p = Filled();
    std::string error;
    EXPECT_FALSE(FromJson(text, p, &error));
    EXPECT_FALSE(error.empty());
    // Several texts begin with a good member, such as {"_gold":1} followed by stray words. The
    // record must still hold its old _gold, so no member may be stored before the whole text has
    // been accepted.
    EXPECT_EQ(p, Filled());
  }
  std::string error;
  Profile p;
  EXPECT_FALSE(FromJson(R"({"_gold":})", p, &error));
  // Columns count from 1: the brace is 1, "_gold" with its quotes takes 2 to 8, the colon is 9,
  // and the fault is the closing brace at 10.
  EXPECT_NE(error.find("column 10"), std::string::npos) << error;
  // The message is meant for a log, so the JSON library's own exception tag must not show in it.
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

TEST(Json, AMemberThatCannotBeReadCostsOnlyThatMemberAndIsNamed) {
  // A number no double holds, wrong types, a list element of the wrong kind.
  const std::string text =
      R"({"_gold":1e400,"ratioGold":"7","name":"kept","share":-1e999,)"
      R"("listPlayerCreated":[{"indexCreate":4},5,{"indexCreate":2147483648}],"flags":[true,1]})";
  Profile p;
  std::string error;
  engine::JsonReadIssues issues;
  ASSERT_TRUE(FromJson(text, p, &error, &issues)) << error;
  EXPECT_EQ(p._gold, 0);
  EXPECT_EQ(p.ratioGold, 1);
  EXPECT_EQ(p.share, 0.5);
  EXPECT_EQ(p.name, "kept");
  // The 5 in the middle still takes a place, so the third element stays at index 2.
  ASSERT_EQ(p.listPlayerCreated.size(), 3u);
  EXPECT_EQ(p.listPlayerCreated[0].indexCreate, 4);
  // 2147483648 is one above the largest int, so the field keeps its default of 0.
  EXPECT_EQ(p.listPlayerCreated[2].indexCreate, 0);
  EXPECT_EQ(p.flags, (std::vector<bool>{true, false}));
  // Issues are named by path, with [i] for list elements and a dot for members inside them. "name"
  // was read and is not listed.
  EXPECT_EQ(issues.fields,
            (std::vector<std::string>{"_gold", "ratioGold", "share", "listPlayerCreated[1]",
                                      "listPlayerCreated[2].indexCreate", "flags[1]"}));
}

TEST(Json, ShortTextCutsLongStoredTextsForTheLog) {
  EXPECT_EQ(engine::ShortText("abc", 5), "abc");
  const std::string big(5'000'000, 'x');
  const std::string cut = engine::ShortText(big);
  // The default limit leaves room for a note with the full size, which is checked on the next
  // line.
  EXPECT_LT(cut.size(), 300u);
  EXPECT_NE(cut.find("5000000 bytes"), std::string::npos);
  // Never in the middle of a character.
  EXPECT_EQ(engine::ShortText("\xC3\xBC\xC3\xBC", 3).substr(0, 2), "\xC3\xBC");
  // Bytes that are no characters, and control bytes, do not reach the log.
  EXPECT_EQ(engine::ShortText(std::string("a\xff\x1b[2Jb\xC3", 8)), "a??[2Jb?");
  // A parse error quotes the text near the fault; it stays short too.
  std::string error;
  Profile p;
  EXPECT_FALSE(FromJson("{\"name\":" + big, p, &error));
  EXPECT_LT(error.size(), 400u);
}

// A single member keeps the expected text down to the number under test.
struct Single {
  float f = 0;
  template <class V>
  void Fields(V& v) {
    v("f", f);
  }
};

TEST(Json, FloatsAreWrittenInTheirShortestForm) {
  // Shortest means the fewest digits that read back as the same float: a third gives 0.33333334,
  // not the longer digits of its double value. Whole numbers keep ".0", which marks them as reals.
  const std::pair<float, const char*> cases[] = {
      {0.1f, R"({"f":0.1})"},
      {0.3f, R"({"f":0.3})"},
      {1.f, R"({"f":1.0})"},
      {-12.75f, R"({"f":-12.75})"},
      {1.f / 3, R"({"f":0.33333334})"},
      {16777216.f, R"({"f":16777216.0})"},
      {1e-7f, R"({"f":1e-07})"},
      {3.4028235e38f, R"({"f":3.4028235e+38})"},
  };
  for (const auto& [value, text] : cases) {
    Single s{value};
    EXPECT_EQ(ToJson(s), text);
  }
}

TEST(Json, EveryFloatReadsBackBitForBitAndRewritesIdentically) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 50000; ++i) {
    // Random bits instead of random values reach every range of exponents, with denormals and both
    // signs.
    float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    // NaN and the infinities have no form in JSON, so they cannot make the round trip.
    if (!std::isfinite(f)) continue;
    Single s{f};
    const std::string text = ToJson(s);
    // Starting at -1 makes a field that was never read stand out.
    Single back{-1};
    ASSERT_TRUE(FromJson(text, back)) << text;
    // Bits are compared because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::bit_cast<uint32_t>(back.f), std::bit_cast<uint32_t>(f)) << text;
    ASSERT_EQ(ToJson(back), text);
    // The tree path must print the same digits, not the longer ones of a float widened to double.
    ASSERT_EQ(engine::DumpJson(ParseJson(text).value), text);
  }
}

TEST(Json, ParsedObjectsKeepTextOrder) {
  auto r = ParseJson(R"({"b":1,"a":[true,null,"s",2.5],"c":{"z":{},"y":[]},"a":3})");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.value.isObject());
  // The repeated "a" is kept, so there are four members, with "a" at positions 1 and 3. Find must
  // answer with the later one.
  ASSERT_EQ(r.value.members().size(), 4u);
  EXPECT_EQ(r.value.members()[0].first, "b");
  EXPECT_EQ(r.value.members()[2].first, "c");
  // A repeated member: the last one counts, as in most readers.
  ASSERT_NE(r.value.Find("a"), nullptr);
  EXPECT_EQ(*r.value.Find("a"), JsonValue(3));
  EXPECT_EQ(engine::DumpJson(r.value.members()[2].second), R"({"z":{},"y":[]})");
  EXPECT_EQ(engine::DumpJson(r.value.members()[1].second), R"([true,null,"s",2.5])");
}

// The text a save writes straight from the fields must be the bytes the value tree gave:
// stored profiles are compared and reread as text.
struct Mixed {
  std::string text;
  double real = 0;
  float single = 0;
  int64_t big = 0;
  int16_t small = 0;
  uint32_t unsignedCount = 0;
  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("real", real);
    v("single", single);
    v("big", big);
    v("small", small);
    v("unsignedCount", unsignedCount);
  }
};

// The reference side of the comparison: it builds the value tree first and then dumps it.
std::string TreeText(const auto& record) {
  return engine::DumpJson(engine::ToJsonValue(record));
}

TEST(Json, TheDirectWriterGivesTheBytesOfTheValueTree) {
  const double inf = std::numeric_limits<double>::infinity();
  // Fields missing from a row stay zero. The third text passes its length of 13 because it starts
  // with a zero byte. The fourth holds valid characters up to two limits, the last one below the
  // surrogates and U+10FFFF. No expected text is spelled out for NaN and the infinities; the two
  // writers just have to agree.
  const Mixed cases[] = {
      {},
      {"plain", 0.25, 0.1f, INT64_MIN, INT16_MIN, UINT32_MAX},
      {std::string("\0\x01\x1f\x7f \b\t\n\f\r\"\\/", 13), -0.0, -0.f, INT64_MAX, 7, 0},
      {"\xC3\xBC \xE2\x82\xAC \xF0\x9F\x8E\xAF \xED\x9F\xBF \xF4\x8F\xBF\xBF", 1e300, 3e38f},
      // Bad UTF-8 of every kind: a lone continuation, an overlong form, a surrogate, a byte
      // that never starts a character, past U+10FFFF, cut short mid-text and at the end.
      {"a\x80z", 5e-324, 1e-45f},
      {"\xC0\x80|\xE0\x80\x80|\xED\xA0\x80|\xF5|\xF4\x90\x80\x80", 1e16, 16777216.f},
      {"\xE2\x82x\xE2\x82", 123456789012345678.0, 1e-7f},
      {"\xF0\x9F\x8E", 0.0001, -12.75f},
      {"ok", 0.00001, 1e21f},
      {"nan", std::nan(""), 1.f / 3},
      {"inf", inf, -std::numeric_limits<float>::infinity()},
      {"-inf", -inf, std::numeric_limits<float>::denorm_min()},
  };
  for (const Mixed& m : cases) EXPECT_EQ(ToJson(m), TreeText(m)) << TreeText(m);
  EXPECT_EQ(ToJson(Filled()), TreeText(Filled()));
  EXPECT_EQ(ToJson(Profile{}), TreeText(Profile{}));

  // Random texts biased to the bytes that matter, and random numbers of every size.
  std::mt19937 rng(7);
  const unsigned char bytes[] = {'a',  '"',  '\\', 0x01, 0x1f, 0x7f, 0x80, 0xbf, 0xc2, 0xc0,
                                 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff, 0x9f, 0xa0};
  for (int i = 0; i < 20000; ++i) {
    Mixed m;
    // Lengths from 0 to 8 leave room for whole multi-byte characters as well as ones cut off by
    // the end.
    const size_t len = rng() % 9;
    for (size_t k = 0; k < len; ++k) m.text += static_cast<char>(bytes[rng() % sizeof bytes]);
    // Two 32-bit draws fill the 64 bits, so denormals, NaN and infinities can turn up too.
    m.real = std::bit_cast<double>((static_cast<uint64_t>(rng()) << 32) | rng());
    m.single = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    m.big = static_cast<int64_t>((static_cast<uint64_t>(rng()) << 32) | rng());
    ASSERT_EQ(ToJson(m), TreeText(m));
  }
}

TEST(Json, WritingIntoAKeptBufferReplacesItsTextAndKeepsItsRoom) {
  // The buffer starts with text in it, so a writer that appends instead of replacing would fail
  // the first comparison.
  std::string buffer = "left over from before";
  ToJson(Filled(), buffer);
  EXPECT_EQ(buffer, kFilledText);
  const size_t room = buffer.capacity();
  // Room and address are taken after the long text was written, since that write may have to grow
  // the buffer. The shorter default profile then has to fit without a new allocation.
  const char* data = buffer.data();
  ToJson(Profile{}, buffer);
  EXPECT_EQ(buffer, ToJson(Profile{}));
  EXPECT_EQ(buffer.capacity(), room);
  EXPECT_EQ(buffer.data(), data);
}

}  // namespace
