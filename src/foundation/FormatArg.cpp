/*
 * Formats one value as text. Numbers first become a string of decimal digits with an exponent, so
 * rounding and layout work on characters instead of binary fractions. ToString answers text,
 * bools, NaN and infinities directly, then reads the specifier: empty gives the general form, a
 * letter with optional digits a standard format, and the rest is laid out as a custom pattern.
 * Integers keep all their digits; floating values are limited to 7 or 15 significant ones, except
 * in the general form, which takes the shortest digits that read back.
 */
#include "foundation/FormatArg.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A number as decimal digits: |value| = 0.d1d2d3... x 10^exp, no leading or trailing zeros.
struct Digits {
  // 1200 is held as "12" with exp 4, and 0.05 as "5" with exp -1.
  std::string d;  // empty for zero
  int exp = 0;
  bool neg = false;
  bool IsZero() const { return d.empty(); }
};

void Trim(Digits& x) {
  while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
  // Zero must have exp 0, or IntDigits would pad an empty d with zeros.
  if (x.d.empty()) x.exp = 0;
}

Digits FromUnsigned(uint64_t v, bool neg) {
  Digits x;
  if (v == 0) return x;
  x.d = std::to_string(v);
  // Taken before Trim, which drops trailing zeros but leaves the magnitude to exp.
  x.exp = static_cast<int>(x.d.size());
  x.neg = neg;
  Trim(x);
  return x;
}

// Parses "d.ddde+XX" into digits.
Digits FromScientific(const char* s, bool neg) {
  Digits x;
  int e = 0;
  for (; *s && *s != 'e' && *s != 'E'; ++s)
    if (*s >= '0' && *s <= '9') x.d += *s;
  if (*s) e = std::atoi(s + 1);
  size_t lead = x.d.find_first_not_of('0');
  if (lead == std::string::npos) return {};
  x.d.erase(0, lead);
  // One digit stands before the printed point, hence the + 1: "1.25e+03" gives "125" with exp 4.
  // Each leading zero removed lowers the exponent by one.
  x.exp = e + 1 - static_cast<int>(lead);
  x.neg = neg;
  Trim(x);
  return x;
}

// The value rounded to `precision` significant digits, the way custom formats see it.
Digits FromDouble(double v, int precision) {
  if (v == 0) return {};
  char buf[64];
  // %e counts only the digits after the point, so one is taken off for the digit before it.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
  return FromScientific(buf, v < 0);
}

// The shortest digits that read back as the same value.
Digits Shortest(double v, bool isFloat) {
  if (v == 0) return {};
  char buf[64];
  // A float is narrowed back first, so 0.1f gives 0.1 and not the longer digits of its double
  // value. to_chars writes no terminator, so one byte of the buffer is held back for it.
  auto res = isFloat ? std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(std::fabs(v)),
                                     std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v),
                                     std::chars_format::scientific);
  *res.ptr = '\0';
  return FromScientific(buf, v < 0);
}

// Rounds half away from zero to `decimals` digits after the point.
void Round(Digits& x, int decimals) {
  if (x.IsZero()) return;
  // Number of leading digits that survive. For 2.996 to 2 decimals, exp 1 gives keep 3; the 6
  // rounds up, the nines carry, and "300" trims to "3".
  int keep = x.exp + decimals;
  if (keep >= static_cast<int>(x.d.size())) return;
  // The first digit lies beyond the deciding place, so the result is zero: 0.004 to 1 decimal has
  // keep -1. With keep 0 the first digit still decides, and 0.06 becomes 0.1.
  if (keep < 0) {
    x = {};
    return;
  }
  bool up = x.d[static_cast<size_t>(keep)] >= '5';
  x.d.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && x.d[static_cast<size_t>(i)] == '9') x.d[static_cast<size_t>(i--)] = '0';
    // The carry ran past the first digit, or no digit was kept. A new leading 1 raises the
    // magnitude: 9.99 to 1 decimal becomes "100" with exp 2, which is 10.
    if (i < 0) {
      x.d.insert(x.d.begin(), '1');
      ++x.exp;
    } else {
      ++x.d[static_cast<size_t>(i)];
    }
  }
  bool neg = x.neg;
  Trim(x);
  // A value rounded away to zero drops its sign, so -0.001 under F2 prints 0.00.
  x.neg = x.IsZero() ? false : neg;
}

std::string IntDigits(const Digits& x) {
  // Below 1 there are no integer digits. Fixed and General put a "0" there themselves, while
  // Custom lets the pattern decide.
  if (x.exp <= 0) return {};
  auto n = static_cast<size_t>(x.exp);
  std::string s = x.d.substr(0, std::min(n, x.d.size()));
  if (s.size() < n) s.append(n - s.size(), '0');
  return s;
}

std::string FracDigits(const Digits& x, int count) {
  std::string s;
  for (int p = 0; p < count; ++p) {
    // Positions outside d read as '0'. For 0.05, exp -1 makes the first index -1, giving '0', and
    // the second 0, giving '5'.
    int idx = x.exp + p;
    s += idx >= 0 && idx < static_cast<int>(x.d.size()) ? x.d[static_cast<size_t>(idx)] : '0';
  }
  return s;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Digits still to come decide the comma, so groups count from the right: 1234567 breaks after
    // the 1 and the 4.
    size_t rem = digits.size() - 1 - i;
    if (rem > 0 && rem % 3 == 0) out += ',';
  }
  return out;
}

// "N" and "F": fixed decimals, with or without group separators.
std::string Fixed(Digits x, int decimals, bool group) {
  Round(x, decimals);
  std::string ip = IntDigits(x);
  if (ip.empty()) ip.push_back('0');
  std::string out;
  if (x.neg) out += '-';
  out += group ? Grouped(ip) : ip;
  if (decimals > 0) {
    out += '.';
    out += FracDigits(x, decimals);
  }
  return out;
}

// General form: plain digits, scientific only for very large or small magnitudes.
std::string General(const Digits& x) {
  if (x.IsZero()) return "0";
  std::string out;
  if (x.neg) out += '-';
  int e = x.exp - 1;
  if (e >= 15 || e < -5) {
    out += x.d[0];
    if (x.d.size() > 1) {
      out += '.';
      out.append(x.d, 1);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out + buf;
  }
  std::string ip = IntDigits(x);
  out += ip.empty() ? "0" : ip;
  // A negative exp adds the zeros after the point: 0.05 has one digit and exp -1, so two places.
  int fracCount = static_cast<int>(x.d.size()) - x.exp;
  if (fracCount > 0) {
    out += '.';
    out += FracDigits(x, fracCount);
  }
  return out;
}

// The views point into `f`. Semicolons inside quotes or after a backslash do not split, and at
// least one section comes back, which Custom relies on when it reads the first.
std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

// Custom formats: "0" and "#" digit places, ".", "," groups (or scales by 1000 before the
// point), "%", quoted and escaped literals, and up to three ";" sections.
std::string Custom(Digits x, std::string_view specifier) {
  auto sections = SplitSections(specifier);
  std::string_view fmt = sections[0];
  bool signInSection = false;
  // The negative section replaces the minus sign, so "0;(0)" shows -5 as (5). An empty section
  // falls back to the first one.
  if (sections.size() >= 2 && x.neg && !sections[1].empty()) {
    fmt = sections[1];
    signInSection = true;
  } else if (sections.size() >= 3 && x.IsZero() && !sections[2].empty()) {
    fmt = sections[2];
  }

  int intCount = 0, firstZero = -1, fracCount = 0, lastFracZero = 0, scale = 0, percent = 0;
  bool decimal = false, grouping = false, seenDigit = false;
  char quote = 0;
  // This pass only counts places and marks, because scaling, rounding and padding must be settled
  // before the second pass writes anything.
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '\\':
        ++i;
        break;
      case '\'':
      case '"':
        quote = c;
        break;
      case '0':
      case '#':
        if (!decimal) {
          // Places from the first '0' onward are mandatory: "#00" has three places and firstZero
          // 1, so at least two digits are shown and 5 prints as 05.
          if (c == '0' && firstZero < 0) firstZero = intCount;
          ++intCount;
        } else {
          ++fracCount;
          if (c == '0') lastFracZero = fracCount;
        }
        seenDigit = true;
        break;
      case '.':
        decimal = true;
        break;
      case ',':
        // A run of commas followed by another digit place turns on grouping, as in "0,0".
        // Otherwise each comma divides by 1000, so "0,," shows 5000000 as 5. Commas before the
        // first place have no effect.
        if (!decimal && seenDigit) {
          size_t j = i;
          while (j < fmt.size() && fmt[j] == ',') ++j;
          if (j < fmt.size() && (fmt[j] == '0' || fmt[j] == '#'))
            grouping = true;
          else
            scale += static_cast<int>(j - i);
          i = j - 1;
        }
        break;
      case '%':
        ++percent;
        break;
      default:
        break;
    }
  }

  // Scaling only moves the exponent, so no precision is lost, and it must come before rounding:
  // 0.125 under "0.0%" gets exp 2 and prints 12.5%. Zero is left alone to keep its exp at 0.
  if (!x.IsZero()) x.exp += 2 * percent - 3 * scale;
  Round(x, fracCount);
  std::string ip = IntDigits(x);
  int minInt = firstZero < 0 ? 0 : intCount - firstZero;
  if (static_cast<int>(ip.size()) < minInt)
    ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
  // Trailing zeros are then cut back to the last '0' place: under "0.0#", 1.5 stays 1.5 and 2
  // prints as 2.0.
  std::string frac = FracDigits(x, fracCount);
  while (static_cast<int>(frac.size()) > lastFracZero && frac.back() == '0') frac.pop_back();

  std::string out;
  if (x.neg && !signInSection) out += '-';
  const int len = static_cast<int>(ip.size());
  auto emitInt = [&](int idx) {
    out += ip[static_cast<size_t>(idx)];
    int rem = len - 1 - idx;
    if (grouping && rem > 0 && rem % 3 == 0) out += ',';
  };
  int place = 0, fracPos = 0;
  bool inFrac = false;
  quote = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
      continue;
    }
    switch (c) {
      case '\\':
        if (i + 1 < fmt.size()) out += fmt[++i];
        break;
      case '\'':
      case '"':
        quote = c;
        break;
      case '0':
      case '#':
        if (!inFrac) {
          // Digits beyond the places all go where the first place is.
          if (place == 0)
            for (int k = 0; k < len - intCount; ++k) emitInt(k);
          // Aligns the digits with the rightmost place. For 5 under "###" the index runs -2, -1,
          // 0, so only the last place writes. For 1234 under "0" the loop above writes 123 and
          // this place the 4.
          int idx = len - intCount + place;
          if (idx >= 0) emitInt(idx);
          ++place;
        } else {
          if (fracPos < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracPos)];
          ++fracPos;
        }
        break;
      case '.':
        if (!inFrac) {
          // A pattern such as ".00" has no integer place to write the digits, so they go before
          // the point: 12.5 prints as 12.50.
          if (intCount == 0)
            for (int k = 0; k < len; ++k) emitInt(k);
          inFrac = true;
          // The point goes too when no decimals remain: 3 under "0.#" is just 3.
          if (!frac.empty()) out += '.';
        }
        break;
      case ',':
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
  // Ten characters leave at most nine digits, so the precision below cannot overflow an int. It
  // stays -1 when no digits follow the letter.
  if (specifier.empty() || specifier.size() > 10) return false;
  char c = specifier[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (specifier.size() > 1) {
    precision = 0;
    for (char ch : specifier.substr(1)) {
      if (ch < '0' || ch > '9') return false;
      precision = precision * 10 + (ch - '0');
    }
  }
  letter = c;
  return true;
}

std::string Hex(uint64_t v, int precision, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  // Runs at least once, so zero gives "0".
  do {
    s.insert(s.begin(), digits[v & 15]);
    v >>= 4;
  } while (v);
  if (static_cast<int>(s.size()) < precision)
    s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
  return s;
}

}  // namespace

std::string FormatArg::ToString(std::string_view specifier) const {
  switch (kind_) {
    case Kind::Text:
      return text_;
    case Kind::Bool:
      return i_ ? "True" : "False";
    default:
      break;
  }
  const bool integral = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  if (!integral) {
    if (std::isnan(d_)) return "NaN";
    if (std::isinf(d_)) return d_ < 0 ? "-Infinity" : "Infinity";
  }
  Digits exact;
  // The magnitude is negated as unsigned, because that of the smallest int64_t does not fit the
  // signed type.
  if (kind_ == Kind::Signed)
    exact =
        FromUnsigned(i_ < 0 ? 0 - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_), i_ < 0);
  else if (kind_ == Kind::Unsigned)
    exact = FromUnsigned(u_, false);

  char letter = 0;
  int precision = -1;
  if (!ParseStandard(specifier, letter, precision)) {
    if (specifier.empty()) return General(integral ? exact : Shortest(d_, kind_ == Kind::Float));
    return Custom(integral ? exact : FromDouble(d_, kind_ == Kind::Float ? 7 : 15), specifier);
  }
  const Digits num = integral ? exact : FromDouble(d_, kind_ == Kind::Float ? 7 : 15);
  switch (letter) {
    case 'D':
    case 'd': {
      if (!integral) throw FormatError("D needs an integer");
      std::string s = exact.IsZero() ? "0" : IntDigits(exact);
      if (static_cast<int>(s.size()) < precision)
        s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
      // Added after the padding, so the precision counts digits only: -5 under D3 is -005.
      if (exact.neg) s.insert(s.begin(), '-');
      return s;
    }
    case 'X':
    case 'x': {
      if (!integral) throw FormatError("X needs an integer");
      uint64_t bitsValue = u_;
      if (kind_ == Kind::Signed) {
        // Negative values show their two's complement at the value's own width.
        bitsValue = static_cast<uint64_t>(i_);
        // Widening copied the sign bit upward; the mask cuts it back, so an 8-bit -1 shows FF.
        // Full-width values skip it because shifting a uint64_t by 64 is undefined.
        if (bits_ < 64) bitsValue &= (uint64_t{1} << bits_) - 1;
      }
      return Hex(bitsValue, precision, letter == 'X');
    }
    case 'N':
    case 'n':
      return Fixed(num, precision < 0 ? 2 : precision, true);
    case 'F':
    case 'f':
      return Fixed(num, precision < 0 ? 2 : precision, false);
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      return General(integral ? exact : Shortest(d_, kind_ == Kind::Float));
    default:
      throw FormatError("unsupported format " + std::string(specifier));
  }
}
