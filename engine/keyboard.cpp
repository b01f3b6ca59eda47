/*
 * One text edit at a time lives here, as a status, a UTF-8 string and options that the functions
 * share. Opening starts it; typing, deleting and retyping act only while it is Visible and
 * otherwise do nothing. Ending the edit changes the status alone, so the text can still be read
 * until the next open or reset.
 */
#include "engine/keyboard.hpp"

#include <algorithm>

namespace TextKeyboard {
namespace {
KeyboardStatus state = KeyboardStatus::Hidden;
std::string value;
KeyboardOptions opts;

// A byte inside a UTF-8 character, after its first.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts UTF-8 code points, so the limit is in characters, not bytes.
size_t characters(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!continues(c)) ++n;
  return n;
}
void eraseLastCharacter() {
  // Needs a non-empty value, since size() - 1 would wrap at zero: backspace() checks for it, and
  // cutToLimit() calls only above a positive limit.
  size_t end = value.size() - 1;
  while (end > 0 && continues(value[end])) --end;
  value.erase(end);
}
void cutToLimit() {
  if (opts.characterLimit <= 0) return;
  while (characters(value) > size_t(opts.characterLimit)) eraseLastCharacter();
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
  // Cutting after each byte instead could drop a character's first byte and then append its later
  // ones.
  cutToLimit();
}
void backspace() {
  if (state != KeyboardStatus::Visible || value.empty()) return;
  eraseLastCharacter();
}
void retype(const std::string& whole) {
  if (state != KeyboardStatus::Visible) return;
  size_t same = 0;
  const size_t both = std::min(value.size(), whole.size());
  while (same < both && value[same] == whole[same]) ++same;
  // Back to the start of a character: "é" and "è" share their first byte.
  while (same > 0 && ((same < value.size() && continues(value[same])) || (same < whole.size() && continues(whole[same]))))
    --same;
  while (value.size() > same) backspace();
  // From "cat" to "cart" the common start is 2 bytes: one backspace removes "t", then "rt" is
  // typed.
  type(whole.substr(same));
}
void finish(bool done) {
  if (state != KeyboardStatus::Visible) return;
  state = done ? KeyboardStatus::Done : KeyboardStatus::Canceled;
}
void loseFocus() {
  if (state == KeyboardStatus::Visible) state = KeyboardStatus::LostFocus;
}
void reset() {
  state = KeyboardStatus::Hidden;
  value.clear();
  opts = {};
}
}  // namespace TextKeyboard
