// The sign's text and its keyboard session.
#include "living/sign.hpp"

#include "engine/fields.hpp"
#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace {
// Numbers the keyboard openings, so a sign can tell that a later sign took the one keyboard over.
int lastOpening = 0;
}  // namespace

void sign::fields(Fields& f) const {
  f.add("key", key);
  f.add("text", text);
}

void sign::created() { showText(); }

void sign::openKeyboard() {
  TextKeyboard::open(text, KeyboardOptions{.singleLine = true, .characterLimit = kTextLimit});
  key = ++lastOpening;
}

void sign::setText(const std::string& newText) {
  text = newText;
  showText();
}

void sign::showText() {
  Object* label = object().child(0);
  TextLabel* shown = label ? label->get<TextLabel>() : nullptr;
  if (!shown) {
    Log::warn("SIGN", object().name + " has no text label as its child 0; its text is kept but not shown");
    return;
  }
  shown->text = text;
}

void sign::update() {
  if (key == 0) return;
  if (key != lastOpening) {
    // Another sign opened the keyboard: what is typed there is not ours.
    key = 0;
    return;
  }
  switch (TextKeyboard::status()) {
    case KeyboardStatus::Visible:
      return;
    case KeyboardStatus::Done:
    case KeyboardStatus::LostFocus:
    case KeyboardStatus::Canceled:  // a phone's back key cancels: what was typed stays on the sign
      setText(TextKeyboard::text());
      break;
    case KeyboardStatus::Hidden:  // closed by someone else: nothing was confirmed
      break;
  }
  TextKeyboard::close();
  key = 0;
}

void sign::detached() {
  // A sign removed while its keyboard is open closes it, so the typing has nowhere dangling to go.
  if (key != 0 && key == lastOpening && TextKeyboard::visible()) TextKeyboard::close();
  key = 0;
}

void addSignBehaviour(Object& signObject) {
  // The label first: on an object already shown, the sign's creation runs at once and shows its text.
  Object* label = signObject.child(0);
  if (!label) {
    signObject.scene().create("signText", &signObject).add<TextLabel>();
  } else if (!label->get<TextLabel>()) {
    label->add<TextLabel>();
  }
  signObject.add<sign>();
}
