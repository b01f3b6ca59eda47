/*
 * Keeps the single text edit of the process: a status, the UTF-8 text and its options, shared by
 * the functions below. An edit starts with open; type and backspace change the text only while the
 * status is Visible, and finish ends it as Done or Canceled. The text outlives finish and close,
 * until the next open or reset.
 */
#include "engine/keyboard.hpp"

namespace TextKeyboard {
namespace {
KeyboardStatus state = KeyboardStatus::Hidden;
std::string value;
KeyboardOptions opts;

// Counts UTF-8 code points, so the limit is in characters, not bytes.
size_t characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
void cutToLimit() {
  if (opts.characterLimit <= 0) return;
  while (characters(value) > size_t(opts.characterLimit)) {
    size_t end = value.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    // Erases from the lead byte on, so a character is never split: in "aé" (61 C3 A9) end steps
    // from 2 back to 1.
    value.erase(end);
  }
}
}  // namespace

void open(const std::string& text, KeyboardOptions options) {
  opts = options;
  value = text;
  cutToLimit();
  state = KeyboardStatus::Visible;
}
KeyboardStatus status() { return state; }
bool visible() { return state == KeyboardStatus::Visible; }
const std::string& text() { return value; }
const KeyboardOptions& options() { return opts; }
void close() { state = KeyboardStatus::Hidden; }

void type(const std::string& utf8) {
  if (state != KeyboardStatus::Visible) return;
  for (char c : utf8) {
    if (opts.singleLine && (c == '\n' || c == '\r')) continue;
    value.push_back(c);
  }
  // Cut only after the whole input is in: cutting byte by byte would drop a lead byte and then
  // append its continuation bytes.
  cutToLimit();
}
void backspace() {
  if (state != KeyboardStatus::Visible || value.empty()) return;
  size_t end = value.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
  value.erase(end);
}
void finish(bool done) {
  if (state != KeyboardStatus::Visible) return;
  state = done ? KeyboardStatus::Done : KeyboardStatus::Canceled;
}
void reset() {
  state = KeyboardStatus::Hidden;
  value.clear();
  opts = {};
}
}  // namespace TextKeyboard
