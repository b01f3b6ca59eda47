#pragma once
#include <string>

/// The system's on-screen text keyboard. On desktop an overlay text field over the game; in a phone's
/// browser the phone's own keyboard, typing into a hidden text field of the page (text_field_web.cpp).
struct KeyboardOptions {
  bool singleLine = true;
  int characterLimit = 0;  ///< 0 = no limit
};

enum class KeyboardStatus { Hidden, Visible, Done, Canceled, LostFocus };

namespace TextKeyboard {
/// Opens the keyboard holding `text` (cut to the limit).
void open(const std::string& text, KeyboardOptions options = {});
KeyboardStatus status();
bool visible();
const std::string& text();
const KeyboardOptions& options();
/// Closes it (status Hidden); the text stays readable.
void close();

// Backend and script: typing into the open keyboard.
void type(const std::string& utf8);
void backspace();
/// A system text field's whole line, as it stands after an edit there (typing, a word its keyboard
/// composed or corrected, a deletion): what differs after the common start is deleted and typed again,
/// so the one line and the limit hold as for typing.
void retype(const std::string& whole);
/// Ends the edit: done (Enter) or cancelled (Escape).
void finish(bool done);
/// The system's keyboard went away without done or cancel (status LostFocus).
void loseFocus();
void reset();
}  // namespace TextKeyboard
