#include "engine/store/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using ojson = nlohmann::ordered_json;

// Deeper texts are refused: no stored record nests anywhere near this, and it keeps the
// recursive conversions below far from the stack's end.
constexpr size_t kMaxDepth = 256;

// Builds a JsonValue straight from the parser's events, without an intermediate tree.
class Builder final : public nlohmann::json_sax<ojson> {
 public:
  JsonValue root;
  std::string error;

  bool null() override { return Add(JsonValue()); }
  bool boolean(bool b) override { return Add(JsonValue(b)); }
  bool number_integer(number_integer_t i) override { return Add(JsonValue(i)); }
  bool number_unsigned(number_unsigned_t u) override {
    if (u <= static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
      return Add(JsonValue(static_cast<int64_t>(u)));
    return Add(JsonValue(static_cast<double>(u)));
  }
  bool number_float(number_float_t d, const string_t&) override { return Add(JsonValue(d)); }
  bool string(string_t& s) override { return Add(JsonValue(std::move(s))); }
  bool binary(binary_t&) override {
    error = "binary values are not JSON";
    return false;
  }
  bool start_object(std::size_t) override { return Open(JsonValue::MakeObject()); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(JsonValue::MakeArray()); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
    std::string what = e.what();
    size_t tag = what.find("] ");
    error = tag == std::string::npos ? what : what.substr(tag + 2);
    return false;
  }

 private:
  std::vector<JsonValue*> stack_;
  std::string key_;

  // Parents never grow while a child is open, so the pointers on the stack stay valid.
  JsonValue* Place(JsonValue v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    JsonValue* top = stack_.back();
    if (top->isArray()) {
      top->items().push_back(std::move(v));
      return &top->items().back();
    }
    top->members().emplace_back(std::move(key_), std::move(v));
    return &top->members().back().second;
  }
  bool Add(JsonValue v) {
    Place(std::move(v));
    return true;
  }
  bool Open(JsonValue container) {
    if (stack_.size() >= kMaxDepth) {
      error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
};

ojson ToLibrary(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null:
      return nullptr;
    case JsonValue::Type::Bool:
      return v.asBool();
    case JsonValue::Type::Int:
      return v.asInt();
    case JsonValue::Type::Double:
      return v.asNumber();
    case JsonValue::Type::String:
      return v.asString();
    case JsonValue::Type::Array: {
      ojson a = ojson::array();
      for (const JsonValue& e : v.items()) a.push_back(ToLibrary(e));
      return a;
    }
    case JsonValue::Type::Object: {
      ojson o = ojson::object();
      for (const auto& [k, e] : v.members()) o[k] = ToLibrary(e);
      return o;
    }
  }
  return nullptr;
}

// Wraps every number that no double can hold (1e400) in quotes, leaving the rest as is,
// so the text parses and only the members holding such numbers are unreadable.
std::string QuoteHugeNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i + 1;
      while (end < text.size() &&
             ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == 'e' ||
              text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
      const std::string number(text.substr(i, end - i));
      const double d = std::strtod(number.c_str(), nullptr);
      if (std::isinf(d))
        out += '"' + number + '"';
      else
        out += number;
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

JsonParseResult ParseOnce(std::string_view text) {
  JsonParseResult out;
  Builder b;
  try {
    out.ok = ojson::sax_parse(text.begin(), text.end(), &b);
  } catch (const std::exception& e) {
    out.ok = false;
    b.error = e.what();
  }
  if (out.ok) {
    out.value = std::move(b.root);
  } else {
    out.error = b.error.empty() ? "malformed JSON" : std::move(b.error);
    // The parser quotes the text near the fault, which may be anything a file holds.
    out.error = ShortText(out.error, 300);
  }
  return out;
}

}  // namespace

std::string ShortText(std::string_view text, size_t limit) {
  // Only whole, valid UTF-8 characters and no control bytes reach a log line: a stored
  // text may hold anything.
  std::string out;
  out.reserve(std::min(text.size(), limit) + 32);
  size_t i = 0;
  while (i < text.size() && out.size() < limit) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    bool valid = len > 0 && i + len <= text.size();
    for (size_t k = 1; valid && k < len; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      out += '?';
      ++i;
    } else if (len == 1 && (c < 0x20 || c == 0x7F)) {
      out += c == '\n' || c == '\t' ? ' ' : '?';
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

JsonValue::JsonValue(float f) {
  // The float's shortest text read back as a double is the double whose shortest text is
  // that same text; writing the widened float would give 0.10000000149011612.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  v_ = d;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!isObject()) return nullptr;
  const Object& m = members();
  for (auto it = m.rbegin(); it != m.rend(); ++it)
    if (it->first == key) return &it->second;
  return nullptr;
}

void JsonValue::Set(std::string_view key, JsonValue value) {
  if (!isObject()) v_ = Object{};
  Object& m = members();
  for (auto& [k, v] : m) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  m.emplace_back(std::string(key), std::move(value));
}

JsonParseResult ParseJson(std::string_view text) {
  JsonParseResult out = ParseOnce(text);
  if (!out.ok && out.error.find("number overflow") != std::string::npos) {
    JsonParseResult again = ParseOnce(QuoteHugeNumbers(text));
    if (again.ok) return again;
  }
  return out;
}

namespace json_detail {

void AppendInteger(std::string& out, int64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void AppendDouble(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // The library's own number formatting, so the text is the one DumpJson writes.
  char buf[64];
  char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void AppendFloat(std::string& out, float v) {
  AppendDouble(out, JsonValue(v).asNumber());
}

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return len;
}

}  // namespace

void AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  const size_t start = out.size();
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t len = Utf8Length(s, i);
      if (len == 0) {
        // Bad UTF-8 is rare: the library replaces it, whatever the byte pattern.
        out.resize(start);
        out += ojson(std::string(s)).dump(-1, ' ', false, ojson::error_handler_t::replace);
        return;
      }
      out.append(s.data() + i, len);
      i += len;
      continue;
    }
    switch (c) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c <= 0x1F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

}  // namespace json_detail

std::string DumpJson(const JsonValue& value) {
  // Bad UTF-8 in a text becomes U+FFFD rather than an exception.
  return ToLibrary(value).dump(-1, ' ', false, ojson::error_handler_t::replace);
}

}  // namespace engine
