// The phone's own keyboard in the browser. SDL opens no on-screen keyboard in a page, so while the
// game's text keyboard is open on a touch screen a hidden text field of the page holds the focus: the
// device shows its keyboard for it, and what the field holds after each edit (keys, words composed or
// corrected by the keyboard, deletions) becomes the game's text. Enter is done, Escape cancels, and the
// field losing the focus (the keyboard put away, the page left) ends the edit as a phone's does.
//
// A browser shows its keyboard only for a focus that a touch asked for. Chrome counts a few seconds
// after a finger lifts; iOS Safari counts only what runs inside the touch's own handler. The game opens
// its keyboard when a finger goes down on the world (a sign placed), so the field takes the focus at
// once and again when that finger lifts, inside the touch's end: the second is the one iOS honours.
#include <emscripten.h>

#include <string>

#include "engine/keyboard.hpp"
#include "engine/log.hpp"
#include "engine/sdl_platform.hpp"

namespace {
enum FieldEnd { kDone = 0, kCanceled = 1, kLostFocus = 2 };

// 0: no touch screen (a physical keyboard types through SDL's events); 1: the field has the focus;
// 2: the field takes it when the finger lifts.
EM_JS(int, blockstrip_text_field_open, (const char* text), {
  if (!window.matchMedia || !window.matchMedia('(any-pointer: coarse)').matches) return 0;
  var f = Module.blockstripTextField;
  if (!f) {
    var el = document.createElement('input');
    f = Module.blockstripTextField = {element: el, open: false, composing: false, waitsForLift: false, keyboardSeen: false};
    el.id = 'textField';
    el.type = 'text';
    el.autocomplete = 'off';
    el.spellcheck = false;
    el.setAttribute('autocorrect', 'off');
    el.setAttribute('enterkeyhint', 'done');
    el.setAttribute('aria-label', 'Text');
    /* Invisible and out of the layout; 16 px so that no phone zooms the page to it. The page's
       no-selection rule would keep iOS from typing into it. */
    el.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
                       'outline:none;opacity:0;font-size:16px;color:transparent;background:transparent;' +
                       'caret-color:transparent;pointer-events:none;user-select:text;-webkit-user-select:text';
    document.body.appendChild(el);

    var edited = function() {
      if (!f.open) return;
      var kept = Module.ccall('blockstrip_text_field_input', 'string', ['string'], [el.value]);
      /* The game keeps one line within its limit; a composition in progress is left alone. */
      if (!f.composing && kept !== el.value) el.value = kept;
    };
    var end = function(how) {
      if (f.open) Module.ccall('blockstrip_text_field_end', null, ['number'], [how]);
    };
    el.addEventListener('input', edited);
    el.addEventListener('compositionstart', function() { f.composing = true; });
    el.addEventListener('compositionend', function() {
      f.composing = false;
      edited();
    });
    el.addEventListener('keydown', function(e) {
      /* The field types the key; SDL, listening on the window, must not type it a second time. */
      e.stopPropagation();
      if (e.isComposing) return;
      if (e.key === 'Enter' || e.keyCode === 13) {
        e.preventDefault();
        end(0);
      } else if (e.key === 'Escape' || e.keyCode === 27) {
        e.preventDefault();
        end(1);
      }
    });
    el.addEventListener('keypress', function(e) { e.stopPropagation(); });
    el.addEventListener('blur', function() { end(2); });
    document.addEventListener('touchend', function() {
      if (!f.open || !f.waitsForLift) return;
      f.waitsForLift = false;
      el.focus({preventScroll: true});
    }, true);
    /* Android's back key puts the keyboard away and leaves the field focused: the page sees its
       visible part grow back, and the edit ends as it does when the field loses the focus. */
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', function() {
        if (!f.open || document.activeElement !== el) return;
        var shown = window.visualViewport.height < document.documentElement.clientHeight * 0.85;
        if (shown) {
          f.keyboardSeen = true;
        } else if (f.keyboardSeen) {
          el.blur();
        }
      });
    }
  }
  f.element.value = UTF8ToString(text);
  f.composing = false;
  f.keyboardSeen = false;
  f.open = true;
  f.waitsForLift = true;
  f.element.focus({preventScroll: true});
  return document.activeElement === f.element ? 1 : 2;
});

EM_JS(void, blockstrip_text_field_close, (), {
  var f = Module.blockstripTextField;
  if (!f || !f.open) return;
  f.open = false;
  f.waitsForLift = false;
  if (document.activeElement === f.element) f.element.blur();
  f.element.value = "";
});
}  // namespace

/// The field's whole text after an edit; returns the game's text, which keeps one line and the limit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockstrip_text_field_input(const char* whole) {
  TextKeyboard::retype(whole ? whole : "");
  return TextKeyboard::text().c_str();
}

/// The field ended the edit: 0 done (Enter), 1 cancelled (Escape), 2 it lost the focus.
extern "C" EMSCRIPTEN_KEEPALIVE void blockstrip_text_field_end(int how) {
  if (how == kDone || how == kCanceled) {
    TextKeyboard::finish(how == kDone);
  } else {
    TextKeyboard::loseFocus();
  }
}

namespace SdlPlatform {
void textInput(bool open) {
  if (!open) {
    blockstrip_text_field_close();
    SDL_StopTextInput();
    return;
  }
  // SDL's own text input serves a desktop browser's keyboard, whose keys come to the window.
  SDL_StartTextInput();
  switch (blockstrip_text_field_open(TextKeyboard::text().c_str())) {
    case 1: Log::info("KEYBOARD", "the page's text field has the focus: the device shows its keyboard"); break;
    case 2: Log::info("KEYBOARD", "the page's text field takes the focus when the finger lifts"); break;
    default: break;
  }
}
}  // namespace SdlPlatform
