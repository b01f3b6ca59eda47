// The saved game's text layout: numbers, splitting and the escaping of sign texts.
#include "game/saved_text.hpp"

#include <charconv>
#include <cmath>

namespace saved_text {
namespace {
constexpr int kDigits = 7;
constexpr float kFixedLimit = 1e7f;  // from here on the integer part alone has more than seven digits

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

/// The float nearest to `value` rounded to seven significant digits: what a reader of seven digits
/// gets back, so writing it again gives the same digits.
float roundedToDigits(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kDigits - 1);
  float v = value;
  std::from_chars(buf, r.ptr, v);
  return v;
}

/// Significant digits in a plain decimal text ("-0.00125" has 3).
int significantDigits(const char* from, const char* to) {
  int digits = 0, pendingZeros = 0;
  bool leading = true;
  for (const char* c = from; c < to; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (leading && *c == '0') continue;
    leading = false;
    if (*c == '0') {
      ++pendingZeros;  // trailing zeros of an integer part are not significant unless more digits follow
    } else {
      digits += pendingZeros + 1;
      pendingZeros = 0;
    }
  }
  return digits;
}

/// A large value as its seven digits followed by zeros: no exponent, and reading it back gives the
/// float nearest to those digits, which is `value` (already rounded to them).
void appendLarge(std::string& out, float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kDigits - 1);
  std::string_view s(buf, size_t(r.ptr - buf));  // "-d.dddddde+XX"
  if (s.front() == '-') {
    out += '-';
    s.remove_prefix(1);
  }
  size_t e = s.find('e');
  int exponent = 0;
  std::string_view ex = s.substr(e + 1);
  if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  out += s[0];
  out.append(s.substr(2, e - 2));
  out.append(size_t(exponent - (kDigits - 1)), '0');
}
}  // namespace

void appendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  if (value == 0) value = 0;  // no "-0"
  char buf[64];
  if (std::fabs(value) < kFixedLimit) {
    // Most values are short already: their shortest text is the answer.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (significantDigits(buf, r.ptr) <= kDigits) {
      out.append(buf, r.ptr);
      return;
    }
  }
  float v = roundedToDigits(value);
  if (v == 0) v = 0;
  if (std::fabs(v) >= kFixedLimit) {
    appendLarge(out, v);
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  out.append(buf, r.ptr);
}

std::string number(float value) {
  std::string s;
  appendNumber(s, value);
  return s;
}

void appendWhole(std::string& out, int value) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

bool parseNumber(std::string_view field, float& value) {
  std::string_view s = trimmed(field);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  float v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool parseWhole(std::string_view field, int& value) {
  std::string_view s = trimmed(field);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(from));
      return pieces;
    }
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::string escapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case '/': out += "%2F"; break;
      case '|': out += "%7C"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '%' && i + 2 < field.size()) {
      std::string_view code = field.substr(i + 1, 2);
      char decoded = 0;
      if (code == "25") decoded = '%';
      if (code == "2F" || code == "2f") decoded = '/';
      if (code == "7C" || code == "7c") decoded = '|';
      if (decoded) {
        out += decoded;
        i += 2;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace saved_text
