/*
 * Reads JSON text into a Json tree by recursive descent and looks things up in the result.
 * Json::parse makes a Reader for one text and calls document, which reads one value and insists
 * that nothing but white space follows. value picks a method by the first character, and array and
 * object call value again one level deeper. The reading methods share one cursor, pos_, and report
 * failure by returning false, which callers pass straight up, so a Reader serves a single parse. A
 * subscript that misses gives a shared default Json, while find gives nullptr.
 */
#include "tests/support/json.hpp"

#include <cstdlib>

namespace {
class Reader {
public:
  explicit Reader(const std::string& text) : s_(text) {}

  bool document(Json& out) {
    if (!value(out, 0)) return false;
    skipSpace();
    return pos_ == s_.size() || fail("text after the value");
  }
  // Meaningful only after a failure: without one the message is empty and the byte 0.
  std::string error() const { return error_ + " at byte " + std::to_string(errorAt_); }

private:
  static constexpr int kMaxDepth = 200;

  // Keeps the first failure alone, with the cursor's place at that moment, and returns false so
  // that callers can report and give up in one statement.
  bool fail(const char* what) {
    if (error_.empty()) {
      error_ = what;
      errorAt_ = pos_;
    }
    return false;
  }
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool literal(const char* word) {
    size_t n = std::char_traits<char>::length(word);
    // compare stops at the end of the text, so a cut-off "tru" is simply unequal and nothing
    // beyond the text is read.
    if (s_.compare(pos_, n, word) != 0) return fail("unknown word");
    pos_ += n;
    return true;
  }
  bool value(Json& out, int depth) {
    // The outermost value has depth 0 and each array or object adds 1, so a value at depth 201 is
    // refused. This bounds the recursion, and with it the stack a text can use.
    if (depth > kMaxDepth) return fail("nested too deep");
    skipSpace();
    if (pos_ >= s_.size()) return fail("unexpected end");
    char c = s_[pos_];
    if (c == '{') return object(out, depth);
    if (c == '[') return array(out, depth);
    if (c == '"') {
      out.type = Json::Type::String;
      return string(out.string);
    }
    if (c == 't' || c == 'f') {
      out.type = Json::Type::Bool;
      out.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      out.type = Json::Type::Null;
      return literal("null");
    }
    // Whatever starts no other kind lands here, so a stray character is reported as "bad number".
    return number(out);
  }
  bool number(Json& out) {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (!digits()) return fail("bad number");
    if (pos_ < s_.size() && s_[pos_] == '.' && (++pos_, !digits())) return fail("bad fraction");
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) return fail("bad exponent");
    }
    out.type = Json::Type::Number;
    out.number = std::strtod(s_.substr(start, pos_ - start).c_str(), nullptr);
    return true;
  }
  static void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      // For example 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  bool hex4(unsigned& out) {
    if (pos_ + 4 > s_.size()) return fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') out |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= unsigned(c - 'A' + 10);
      else return fail("bad \\u escape");
    }
    return true;
  }
  bool string(std::string& out) {
    ++pos_;  // the opening quote
    out.clear();
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return true;
      // Where char is signed, a UTF-8 byte of 0x80 or more is negative and would count as a
      // control character without the cast.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      // The text ends right after a backslash: this leaves the loop, unlike the breaks in the
      // switch below, and ends as "unterminated string".
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && s_.compare(pos_, 2, "\\u") == 0) {
            pos_ += 2;
            unsigned low = 0;
            if (!hex4(low)) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }
  bool array(Json& out, int depth) {
    out.type = Json::Type::Array;
    ++pos_;
    skipSpace();
    // An empty array is recognised only here, before the first item. After a comma a value must
    // follow, so "[1,]" fails when value meets the bracket.
    if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
    for (;;) {
      Json item;
      if (!value(item, depth + 1)) return false;
      out.items.push_back(std::move(item));
      skipSpace();
      if (pos_ >= s_.size()) return fail("unterminated array");
      char c = s_[pos_++];
      if (c == ']') return true;
      if (c != ',') return fail("expected , or ]");
    }
  }
  bool object(Json& out, int depth) {
    out.type = Json::Type::Object;
    ++pos_;
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
    for (;;) {
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
      std::string key;
      if (!string(key)) return false;
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_++] != ':') return fail("expected :");
      Json item;
      if (!value(item, depth + 1)) return false;
      // Members stay in text order and a repeated key is kept twice; find then returns the first.
      out.members.emplace_back(std::move(key), std::move(item));
      skipSpace();
      if (pos_ >= s_.size()) return fail("unterminated object");
      char c = s_[pos_++];
      if (c == '}') return true;
      if (c != ',') return fail("expected , or }");
    }
  }

  // Held by reference, so the text must outlive the Reader.
  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

const Json& nullValue() {
  static const Json none;
  return none;
}
}  // namespace

std::optional<Json> Json::parse(const std::string& text, std::string* error) {
  Json out;
  Reader reader(text);
  if (!reader.document(out)) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return out;
}

const Json* Json::find(const std::string& key) const {
  for (auto& [k, v] : members)
    if (k == key) return &v;
  return nullptr;
}

const Json& Json::operator[](const std::string& key) const {
  const Json* v = find(key);
  return v ? *v : nullValue();
}

const Json& Json::operator[](size_t i) const { return i < items.size() ? items[i] : nullValue(); }
