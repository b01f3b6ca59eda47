/*
 * Collects touch and key events as they arrive and gives the game a steady view of touches and key
 * presses for each frame. Touch events wait in a queue until beginFrame turns them into phases,
 * and new key presses are latched until then too. Held keys, sticks and the hover position change
 * at once.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <array>
#include <deque>

namespace Input {
namespace {
enum class EventKind { Down, Move, Up };
struct Event {
  EventKind kind;
  int id;
  Vec2 pos;
};
std::deque<Event> queue;
std::vector<Touch> current;
Vec2 pointer;
Vec2 hover;
bool hoverInside = false;
std::array<bool, size_t(Key::Count)> held{};
std::array<bool, size_t(Key::Count)> pressed{};
std::array<bool, size_t(Key::Count)> pressedQueued{};
Vec2 gamepadStick, scriptStick;
// Returned for an index out of range. Its phase reads Began, so check touchCount() before relying
// on it.
Touch none;

Touch* findTouch(int id) {
  for (auto& t : current)
    if (t.id == id) return &t;
  return nullptr;
}
}  // namespace

const std::vector<Touch>& touches() { return current; }
int touchCount() { return int(current.size()); }
const Touch& getTouch(int i) { return i >= 0 && i < int(current.size()) ? current[size_t(i)] : none; }
Vec2 pointerPosition() { return pointer; }
bool hovering() { return hoverInside; }
Vec2 hoverPosition() { return hover; }
void hoverMove(Vec2 screen, bool inside) {
  hover = screen;
  hoverInside = inside;
}
bool keyHeld(Key k) { return held[size_t(k)]; }
bool keyPressed(Key k) { return pressed[size_t(k)]; }

// Sources add up and each axis is clamped on its own: a gamepad at 0.5 with D held gives 1.5, cut
// to 1, while Left and Right cancel out. Up is positive y here, unlike touch positions.
Vec2 stickFromKeys() {
  Vec2 v = gamepadStick;
  if (held[size_t(Key::Left)] || held[size_t(Key::A)]) v.x -= 1;
  if (held[size_t(Key::Right)] || held[size_t(Key::D)]) v.x += 1;
  if (held[size_t(Key::Up)] || held[size_t(Key::W)]) v.y += 1;
  if (held[size_t(Key::Down)] || held[size_t(Key::S)]) v.y -= 1;
  v = v + scriptStick;
  return {clampf(v.x, -1, 1), clampf(v.y, -1, 1)};
}

void touchDown(int id, Vec2 p) { queue.push_back({EventKind::Down, id, p}); }
void touchMove(int id, Vec2 p) { queue.push_back({EventKind::Move, id, p}); }
void touchUp(int id, Vec2 p) { queue.push_back({EventKind::Up, id, p}); }
void keyDown(Key k) {
  // A repeated keyDown while the key is held is not a new press. A tap that ends before the next
  // frame still counts as pressed there, though keyHeld is already false.
  if (!held[size_t(k)]) pressedQueued[size_t(k)] = true;
  held[size_t(k)] = true;
}
void keyUp(Key k) { held[size_t(k)] = false; }
void setGamepadStick(Vec2 v) { gamepadStick = v; }
void setScriptStick(Vec2 v) { scriptStick = v; }

void markOverUi(int id) {
  if (Touch* t = findTouch(id)) t->overUi = true;
}

void beginFrame() {
  // Touches that ended last frame are gone; the rest are held until they move.
  std::erase_if(current, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : current) t.phase = TouchPhase::Stationary;
  pressed = pressedQueued;
  pressedQueued.fill(false);

  std::vector<int> touchedThisFrame;
  // A Down and Up queued together show as Began in one frame and Ended in the next. Stopping at
  // the waiting event also holds back those behind it, other fingers' included, which keeps their
  // order.
  while (!queue.empty()) {
    Event e = queue.front();
    Touch* t = findTouch(e.id);
    // A touch that began this frame is seen as began for one whole frame: its end waits a frame.
    if (e.kind != EventKind::Down && t && t->phase == TouchPhase::Began) break;
    queue.pop_front();
    pointer = e.pos;
    switch (e.kind) {
      case EventKind::Down:
        if (t) {
          t->position = e.pos;
          break;
        }
        current.push_back({e.id, TouchPhase::Began, e.pos, false});
        break;
      case EventKind::Move:
        if (t) {
          t->position = e.pos;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case EventKind::Up:
        if (t) {
          t->position = e.pos;
          t->phase = TouchPhase::Ended;
        }
        break;
    }
  }
}

// The pointer and hover positions keep their last values.
void reset() {
  queue.clear();
  current.clear();
  held.fill(false);
  pressed.fill(false);
  pressedQueued.fill(false);
  gamepadStick = scriptStick = {};
  hoverInside = false;
}
}  // namespace Input
