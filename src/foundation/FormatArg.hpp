#pragma once
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Raised by FormatArg::ToString for a format it cannot apply; composite formatting turns it
/// into its fixed error text.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One value for composite formatting: a number, text or bool, formatted with the invariant
/// culture ("," groups, "." decimals). Floating values keep their width: a float shows at most
/// 7 significant digits under a custom format, a double 15.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Text, Bool };

  template <std::integral I>
  FormatArg(I v) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::same_as<I, bool>) {
      kind_ = Kind::Bool;
      i_ = v ? 1 : 0;
    } else if constexpr (std::same_as<I, char>) {
      kind_ = Kind::Text;
      text_ = std::string(1, v);
    } else if constexpr (std::is_signed_v<I>) {
      kind_ = Kind::Signed;
      i_ = v;
      bits_ = sizeof(I) * 8;
    } else {
      kind_ = Kind::Unsigned;
      u_ = v;
      bits_ = sizeof(I) * 8;
    }
  }
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}                     // NOLINT
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}                   // NOLINT
  FormatArg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}        // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}    // NOLINT

  Kind kind() const { return kind_; }
  /// The value under a format specifier such as "", "0.#", "00", "0,0", "n0", "D2", "X2",
  /// "F1"; throws FormatError when the specifier does not apply to the value.
  std::string ToString(std::string_view specifier) const;
  /// A text's own characters (whatever the specifier, as ToString gives them); null for
  /// other kinds. Lets formatting append a text without copying it first.
  const std::string* text() const { return kind_ == Kind::Text ? &text_ : nullptr; }

 private:
  Kind kind_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  unsigned bits_ = 64;
  std::string text_;
};
