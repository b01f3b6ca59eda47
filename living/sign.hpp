#pragma once
#include <string>

#include "engine/component.hpp"
#include "game/saved_state.hpp"

class Object;

/// A placed sign: a line of text typed on the on-screen keyboard, shown by the world text label of the
/// sign's child 0. Placing a sign opens the keyboard for it; the sign takes the keyboard's text when the
/// keyboard closes with Done, is cancelled (a phone's back key) or loses focus.
class sign : public Component, public SavedText {
public:
  /// The keyboard opened for this sign: the number of that opening, 0 while none is open for it.
  /// Only one keyboard exists; a later opening (another sign) takes it over and this one lets go.
  int key = 0;
  /// The text shown on the sign, "" at first, at most `kTextLimit` characters when typed.
  std::string text;

  static constexpr int kTextLimit = 20;

  const char* className() const override { return "sign"; }
  void fields(Fields& f) const override;
  void created() override;
  void update() override;
  void detached() override;

  /// Opens the keyboard (one line, at most 20 characters) holding the current text.
  void openKeyboard();
  /// Sets the text and shows it on the label (the saved game restores signs through this).
  void setText(const std::string& newText);
  bool keyboardOpen() const { return key != 0; }

  // The saved game keeps the text as the fourth field of the sign's record.
  std::string savedText() const override { return text; }
  void restoreText(const std::string& saved) override { setText(saved); }

private:
  void showText();
};

/// Adds the sign behaviour to a sign template's object, and the world text label as its child 0 when the
/// template built none. Call it from the template's build, after its children are made.
void addSignBehaviour(Object& signObject);
