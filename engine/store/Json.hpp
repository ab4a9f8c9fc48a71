#pragma once
// JSON records: a record lists its fields once, in stored order, with a visitor:
//
//   struct Wallet {
//     int64_t _gold = 0;
//     std::vector<Hero> heroes;
//     template <class V> void Fields(V& v) { v("_gold", _gold); v("heroes", heroes); }
//   };
//
// ToJson writes the members in that order; FromJson takes the members it knows from the
// text and leaves every other field as it was (so a default record reads old texts).
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

/// A JSON value. Objects keep their members in the order they were added or parsed.
class JsonValue {
 public:
  enum class Type { Null, Bool, Int, Double, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Member = std::pair<std::string, JsonValue>;
  using Object = std::vector<Member>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool b) : v_(b) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) JsonValue(T i) : v_(static_cast<int64_t>(i)) {}
  JsonValue(double d) : v_(d) {}
  /// Keeps the float's shortest decimal form, so 0.1f is written as 0.1.
  JsonValue(float f);
  JsonValue(std::string s) : v_(std::move(s)) {}
  JsonValue(std::string_view s) : v_(std::string(s)) {}
  JsonValue(const char* s) : v_(std::string(s)) {}
  JsonValue(Array a) : v_(std::move(a)) {}
  JsonValue(Object o) : v_(std::move(o)) {}
  static JsonValue MakeArray() { return JsonValue(Array{}); }
  static JsonValue MakeObject() { return JsonValue(Object{}); }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Accessors for the held type; they must only be called on a value of that type.
  bool asBool() const { return std::get<bool>(v_); }
  int64_t asInt() const { return std::get<int64_t>(v_); }
  /// Either number kind as a double.
  double asNumber() const { return isInt() ? static_cast<double>(asInt()) : std::get<double>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }
  const Array& items() const { return std::get<Array>(v_); }
  Array& items() { return std::get<Array>(v_); }
  const Object& members() const { return std::get<Object>(v_); }
  Object& members() { return std::get<Object>(v_); }

  /// The member named `key` (the last one if the text repeats it), or null.
  const JsonValue* Find(std::string_view key) const;
  /// Replaces the member named `key`, or appends it.
  void Set(std::string_view key, JsonValue value);

  bool operator==(const JsonValue&) const = default;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> v_;
};

/// The outcome of ParseJson: a value, or a message saying where the text went wrong.
struct JsonParseResult {
  bool ok = false;
  JsonValue value;
  std::string error;
};

/// Parses one JSON text. Never throws; malformed text gives ok = false and an error. A
/// number too large for a double is kept as the text of its digits, so one bad number
/// costs only the member that holds it.
JsonParseResult ParseJson(std::string_view text);

/// Members a read found but could not take (wrong type, out of range), by path such as
/// "inventoryNew.resources[0].value". Their fields keep the values they had.
struct JsonReadIssues {
  std::vector<std::string> fields;
  bool empty() const { return fields.empty(); }
};

/// At most `limit` bytes of a stored text for a log line, with its full size when cut.
std::string ShortText(std::string_view text, size_t limit = 200);
/// Compact JSON text (no spaces). Non-finite numbers are written as null.
std::string DumpJson(const JsonValue& value);

namespace json_detail {

class Writer;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Record = requires(T& t, Writer& w) {
  t.Fields(w);
};

// Lists of lists are not stored: left out of the text, and left alone when reading.
template <class T>
constexpr bool Skipped() {
  if constexpr (IsVector<T>::value) return IsVector<typename T::value_type>::value;
  return false;
}

template <class>
constexpr bool kUnsupported = false;

// Where a read is in the record, so a member it cannot take is named by its path.
class ReadLog {
 public:
  explicit ReadLog(JsonReadIssues* issues) : issues_(issues) {}
  bool active() const { return issues_ != nullptr; }
  void Push(std::string_view name) {
    if (issues_) path_.emplace_back(name);
  }
  void PushIndex(size_t i) {
    if (issues_) path_.push_back("[" + std::to_string(i) + "]");
  }
  void Pop() {
    if (issues_) path_.pop_back();
  }
  void Note() {
    if (!issues_) return;
    std::string p;
    for (const std::string& part : path_) {
      if (!p.empty() && part.front() != '[') p += '.';
      p += part;
    }
    issues_->fields.push_back(std::move(p));
  }

 private:
  JsonReadIssues* issues_;
  std::vector<std::string> path_;
};

template <class T>
JsonValue Write(const T& v);
template <class T>
bool Read(const JsonValue& j, T& out, ReadLog* log = nullptr);

class Writer {
 public:
  explicit Writer(JsonValue::Object& members) : members_(members) {}
  template <class T>
  void operator()(std::string_view name, const T& field) {
    if constexpr (!Skipped<T>()) members_.emplace_back(std::string(name), Write(field));
  }

 private:
  JsonValue::Object& members_;
};

class Reader {
 public:
  Reader(const JsonValue& object, ReadLog* log) : object_(object), log_(log) {}
  template <class T>
  void operator()(std::string_view name, T& field) {
    if constexpr (!Skipped<T>()) {
      if (const JsonValue* m = object_.Find(name)) {
        if (log_) log_->Push(name);
        if (!Read(*m, field, log_) && log_) log_->Note();
        if (log_) log_->Pop();
      }
    }
  }

 private:
  const JsonValue& object_;
  ReadLog* log_;
};

template <class T>
bool ReadInteger(const JsonValue& j, T& out) {
  int64_t i = 0;
  if (j.isInt()) {
    i = j.asInt();
  } else if (j.isDouble()) {
    // Some writers give whole numbers a fraction part ("3.0"); take those, not 3.5.
    double d = j.asNumber();
    if (!(d >= -9.2e18 && d <= 9.2e18) || d != static_cast<double>(static_cast<int64_t>(d)))
      return false;
    i = static_cast<int64_t>(d);
  } else {
    return false;
  }
  if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
      i > static_cast<int64_t>(std::numeric_limits<T>::max()))
    return false;
  out = static_cast<T>(i);
  return true;
}

template <class T>
JsonValue Write(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return JsonValue(v);
  } else if constexpr (std::is_enum_v<T>) {
    return JsonValue(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_signed_v<T> || sizeof(T) < 8, "64-bit unsigned fields are not stored");
    return JsonValue(static_cast<int64_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return JsonValue(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return JsonValue(v);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return JsonValue(JsonValue::Object{{"x", JsonValue(v.x)}, {"y", JsonValue(v.y)}});
  } else if constexpr (IsVector<T>::value) {
    JsonValue::Array a;
    a.reserve(v.size());
    for (const auto& e : v) a.push_back(Write(static_cast<const typename T::value_type&>(e)));
    return JsonValue(std::move(a));
  } else if constexpr (Record<T>) {
    JsonValue::Object members;
    Writer w(members);
    // Fields() takes the record by reference for reading too; the writer only looks.
    const_cast<T&>(v).Fields(w);
    return JsonValue(std::move(members));
  } else {
    static_assert(kUnsupported<T>, "this field type cannot be stored as JSON");
  }
}

// Takes `j` into `out` when it has a fitting type; otherwise leaves `out` as it was and
// returns false. Elements of a list that do not fit become default elements.
template <class T>
bool Read(const JsonValue& j, T& out, ReadLog* log) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.isBool()) return false;
    out = j.asBool();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.isNumber()) return false;
    double d = j.asNumber();
    if (std::is_same_v<T, float> &&
        !(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
      return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.isString()) return false;
    out = j.asString();
    return true;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    if (!j.isObject()) return false;
    Reader r(j, log);
    r("x", out.x);
    r("y", out.y);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.isArray()) return false;
    T list;
    list.reserve(j.items().size());
    for (const JsonValue& item : j.items()) {
      typename T::value_type e{};
      if (log) log->PushIndex(list.size());
      if (!Read(item, e, log) && log) log->Note();
      if (log) log->Pop();
      list.push_back(std::move(e));
    }
    out = std::move(list);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.isObject()) return false;
    Reader r(j, log);
    out.Fields(r);
    return true;
  } else {
    static_assert(kUnsupported<T>, "this field type cannot be read from JSON");
  }
}

// The same text, written straight from the fields into a string (no value tree), so a
// save reusing its buffer allocates nothing once the buffer is big enough.
void AppendInteger(std::string& out, int64_t v);
/// Non-finite numbers as null, like DumpJson.
void AppendDouble(std::string& out, double v);
void AppendFloat(std::string& out, float v);
/// Quoted and escaped; bad UTF-8 becomes U+FFFD, like DumpJson.
void AppendString(std::string& out, std::string_view s);

template <class T>
void Append(std::string& out, const T& v);

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}
  template <class T>
  void operator()(std::string_view name, const T& field) {
    if constexpr (!Skipped<T>()) {
      if (!first_) out_ += ',';
      first_ = false;
      AppendString(out_, name);
      out_ += ':';
      Append(out_, field);
    }
  }

 private:
  std::string& out_;
  bool first_ = true;
};

template <class T>
void Append(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    AppendInteger(out, static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_signed_v<T> || sizeof(T) < 8, "64-bit unsigned fields are not stored");
    AppendInteger(out, static_cast<int64_t>(v));
  } else if constexpr (std::is_same_v<T, float>) {
    AppendFloat(out, v);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendDouble(out, static_cast<double>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendString(out, v);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    out += "{\"x\":";
    AppendFloat(out, v.x);
    out += ",\"y\":";
    AppendFloat(out, v.y);
    out += '}';
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      Append(out, static_cast<const typename T::value_type&>(e));
    }
    out += ']';
  } else if constexpr (Record<T>) {
    out += '{';
    TextWriter w(out);
    // Fields() takes the record by reference for reading too; the writer only looks.
    const_cast<T&>(v).Fields(w);
    out += '}';
  } else {
    static_assert(kUnsupported<T>, "this field type cannot be stored as JSON");
  }
}

}  // namespace json_detail

/// The record as a JSON value (an object for a record).
template <class T>
JsonValue ToJsonValue(const T& record) {
  return json_detail::Write(record);
}

/// The record's compact JSON text, members in declaration order: the bytes DumpJson
/// gives for ToJsonValue(record).
template <class T>
std::string ToJson(const T& record) {
  std::string out;
  json_detail::Append(out, record);
  return out;
}

/// ToJson into `out`, replacing what it held; its capacity is kept for the next call.
template <class T>
void ToJson(const T& record, std::string& out) {
  out.clear();
  json_detail::Append(out, record);
}

/// Takes the members of the JSON object `text` into `record`; fields the text lacks, and
/// members of the wrong type, keep the record's values (the latter are listed in
/// `issues`). On malformed text, or text that is not an object, returns false with a
/// message in `error` and leaves `record` as it was.
template <class T>
bool FromJson(std::string_view text, T& record, std::string* error = nullptr,
              JsonReadIssues* issues = nullptr) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.ok) {
    if (error) *error = std::move(parsed.error);
    return false;
  }
  if (!parsed.value.isObject()) {
    if (error) *error = "expected a JSON object";
    return false;
  }
  json_detail::ReadLog log(issues);
  json_detail::Read(parsed.value, record, &log);
  return true;
}

}  // namespace engine
