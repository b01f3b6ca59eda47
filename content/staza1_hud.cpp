// The game screen's permanent controls, laid out for a landscape phone in reference pixels
// (1280 x 720): thumbs at the bottom corners, the short inventory bar at the top centre, health at the
// top left, the clock and the pause button at the top right.
#include <string>
#include <vector>

#include "content/characters.hpp"
#include "content/staza1_parts.hpp"
#include "content/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "inventory/inventoryUI.hpp"
#include "menus/handedLayout.hpp"
#include "player/buttonUI.hpp"
#include "player/selectedItemIcon.hpp"

using namespace ui_kit;

namespace {
using staza1_parts::kBarHeight, staza1_parts::kBarPad, staza1_parts::kBarTop, staza1_parts::kBarWidth,
    staza1_parts::kSlot, staza1_parts::kSlotStep, staza1_parts::kToggleSize;
constexpr int kShortSlots = 7;

Sprite uiSprite(const std::string& name) { return SpriteSheet::global().find("ui/" + name); }

/// A slot button of the short bar with its `inventoryUI`, bound to its handlers and its number key.
Object& shortSlot(Scene& s, Object& parent, int slot, const Place& at, Sprite blank) {
  Object& b = slotButton(s, parent, "invButton" + std::to_string(slot + 1), at, blank);
  auto& slotUi = b.add<inventoryUI>();
  slotUi.invNumber = slot;
  Button* button = b.get<Button>();
  button->onPointerDown = callOn(slotUi, &inventoryUI::OnButtonPressed);
  button->onClick = callOn(slotUi, &inventoryUI::onClickShortInventory);
  button->hotkeys = {Key(int(Key::Num1) + slot)};
  staza1_parts::lightsUpWhenFilled(s, b);
  return b;
}

std::string keyCaption(Key k) {
  switch (k) {
    case Key::E: return "E";
    case Key::Q: return "Q";
    case Key::B: return "B";
    case Key::L: return "L";
    case Key::F: return "F";
    default: return "";
  }
}

/// On desktop, the key that presses a button, in a small cap at its lower right corner.
void showKeyCap(Scene& s, Object& button, const std::string& caption) {
  if (Platform::kind() != PlatformKind::Other || caption.empty()) return;
  float width = 14 + 14 * float(caption.size());
  Object& cap = panel(s, button, "keyCap", {{1, 1}, {4, 4}, {width, 28}, {1, 1}}, palette::panelSolid, false);
  label(s, cap, "key", caption, 20, {{0.5f, 0.5f}, {0, 0}, {width, 28}}, palette::accent, TextAlign::Center, true);
}

}  // namespace

void staza1_ui::buildThumbControls(Scene& s, GameUi& ui) {
  Object& canvas = s.canvas();
  Object& base = picture(s, canvas, "joystick", uiSprite("joystickBase"), {{0, 1}, {150, -150}, {210, 210}}, true,
                          Color{1, 1, 1, 0.85f});
  auto& joy = base.add<Joystick>();
  joy.range = 80;
  ui.joy = &joy;

  Object& jump = iconButton(s, canvas, "jumpButton", uiSprite("jump"), {{1, 1}, {-110, -120}, {132, 132}});
  bindJumpButton(jump);
  jump.get<Button>()->hotkeys.push_back(Key::W);
  ui.jumpButton = &jump;

  // The action buttons round the jump button; only "throw" starts shown.
  struct Action {
    const char* name;
    const char* icon;
    Vec2 at;
    float size;
    void (buttonUI::*click)();
    std::vector<Key> keys;  // the first is shown on the button
    bool showsItem = false;  // the selected item's icon sits on the button, at `itemAt` of its size
    Vec2 itemAt{0, 0};
  };
  const Action actions[] = {
      {"eatButton", "eat", {-262, -255}, 100, &buttonUI::onClickEat, {Key::E}},
      {"throwButton", "throw", {-110, -278}, 96, &buttonUI::onClickThrow, {Key::Q}, true, {0.12f, -0.06f}},
      {"sleepButton", "sleep", {-404, -112}, 100, &buttonUI::onClickSleep, {Key::B}},
      {"lighterButton", "lighter", {-404, -255}, 100, &buttonUI::onClickLighter, {Key::L}},
      {"attackButton", "attack", {-262, -112}, 110, &buttonUI::onClickAttack, {Key::F, Key::PadX}, true}};
  for (const Action& a : actions) {
    Object& b = iconButton(s, canvas, a.name, uiSprite(a.icon), {{1, 1}, a.at, {a.size, a.size}});
    auto& handler = b.add<buttonUI>();
    Button* button = b.get<Button>();
    button->onClick = callOn(handler, a.click);
    button->hotkeys = a.keys;
    if (a.showsItem)
      picture(s, b, "item", Sprite{}, {{0.5f, 0.5f}, a.itemAt * a.size, {a.size * 0.56f, a.size * 0.56f}})
          .add<selectedItemIcon>();
    showKeyCap(s, b, keyCaption(a.keys.front()));
    if (std::string(a.name) != "throwButton") b.hide();
    ui.uiButtons.push_back(&b);
  }
  showKeyCap(s, jump, "Space");

  // For a left hand the joystick and the buttons change sides; the rest of the screen stays.
  auto& hands = canvas.add<handedLayout>();
  hands.controls = {ObjectRef(&base), ObjectRef(&jump)};
  for (Object* b : ui.uiButtons) hands.controls.emplace_back(b);
}

void staza1_parts::buildShortBar(Scene& s, GameUi& ui, Sprite blank) {
  Object& canvas = s.canvas();
  Object& bar = panel(s, canvas, "shortBar", {{0.5f, 0}, {0, kBarTop}, {kBarWidth, kBarHeight}, {0.5f, 0}});
  ui.shortBar = &bar;
  for (int i = 0; i < kShortSlots; ++i) {
    Place at{{0, 0.5f}, {kBarPad + kSlot / 2 + float(i) * kSlotStep, 0}, {kSlot, kSlot}};
    ui.slotButtons.push_back(&shortSlot(s, bar, i, at, blank));
  }
  // The selection frame takes the local position of the selected button, so it shares their anchor.
  ui.invSelect = &picture(s, bar, "invSelect", uiSprite("slotSelect"), {{0, 0.5f}, {kBarPad + kSlot / 2, 0}, {78, 78}});

  // The inventory toggle, right of the bar; a move dropped on it lands on slot 0.
  Object& toggle = iconButton(s, canvas, "inventoryButton", uiSprite("inventory"),
                              {{0.5f, 0}, {kBarWidth / 2 + 12, kBarTop + (kBarHeight - kToggleSize) / 2},
                               {kToggleSize, kToggleSize}, {0, 0}});
  auto& toggleUi = toggle.add<inventoryUI>();
  toggleUi.invNumber = 0;
  toggle.get<Button>()->onClick = callOn(toggleUi, &inventoryUI::onClickLongActive);
  // E eats: the long inventory opens with I, which is shown on it.
  toggle.get<Button>()->hotkeys = {Key::I, Key::Tab, Key::PadY};
  ui.inventoryButton = &toggle;
  showKeyCap(s, toggle, "I");
}

namespace {
void buildStatus(Scene& s, GameUi& ui) {
  Object& canvas = s.canvas();
  Object& health = group(s, canvas, "healthGroup", {{0, 0}, {22, 22}, {300, 44}, {0, 0}});
  picture(s, health, "heart", uiSprite("heart"), {{0, 0.5f}, {0, 0}, {40, 40}, {0, 0.5f}});
  panel(s, health, "healthBack", {{0, 0.5f}, {48, 0}, {240, 24}, {0, 0.5f}}, palette::healthBack, false);
  ui.healthBar = &panel(s, health, "healthBar", {{0, 0.5f}, {51, 0}, {234, 18}, {0, 0.5f}}, palette::health, false);

  Object& clock = panel(s, canvas, "clockGroup", {{1, 0}, {-104, 14}, {176, 72}, {1, 0}}, palette::panel, false);
  ui.clockText = label(s, clock, "clockText", "01:00 PM", 28, {{0.5f, 0}, {0, 4}, {176, 36}, {0.5f, 0}},
                       palette::text, TextAlign::Center, true)
                     .get<Text>();
  ui.dayText = label(s, clock, "dayText", "DAY 1", 22, {{0.5f, 1}, {0, -4}, {176, 28}, {0.5f, 1}}, palette::accent,
                     TextAlign::Center, true)
                   .get<Text>();

  Object& pause = group(s, canvas, "pauseGroup", {{1, 0}, {-16, 14}, {76, 76}, {1, 0}});
  Object& pauseButton = iconButton(s, pause, "pauseButton", uiSprite("pause"), {{0.5f, 0.5f}, {0, 0}, {76, 76}});
  pauseButton.get<Button>()->hotkeys = {Key::Escape, Key::PadStart};
  ui.pauseButton = &pauseButton;
  // Its paused marker ("pauseButton2") is made with the pause panel, so that it is drawn above it.
}
}  // namespace

namespace staza1_parts {
void buildHud(Scene& s, GameUi& ui, Sprite blank) {
  staza1_ui::buildThumbControls(s, ui);
  buildShortBar(s, ui, blank);
  buildStatus(s, ui);
}
}  // namespace staza1_parts
