// Chicken, pig and sheep, facing left, a few pixels each (their objects are scaled up by 10).
// Each walk frame moves the legs in pairs and bobs the body; every frame gets a soft dark outline.
#include <cmath>
#include <string>

#include "content/art/art_parts.hpp"

namespace art {
namespace {

constexpr float kAnimalPixelsPerUnit = 100.0f;
const uint32_t kAnimalLine = rgba(52, 40, 36);

/// Foot offsets of the front and back leg pairs for walk frame `frame` (stay = -1): the legs of a
/// pair swing apart, come together, swing the other way, come together.
int legSwing(int frame) {
  static const int swing[4] = {1, 0, -1, 0};
  return frame < 0 ? 0 : swing[frame % 4];
}

Pixmap chicken(int frame) {
  Pixmap p(12, 12);
  int bob = frame == 1 || frame == 3 ? 1 : 0;  // the head dips as it steps
  uint32_t leg = rgba(238, 150, 40);
  int s = legSwing(frame);
  line(p, 5, 8, 5 - s, 10, leg);
  line(p, 7, 8, 7 + s, 10, leg);
  p.set(4 - s, 10, leg);  // toes point forward (left)
  p.set(6 + s, 10, leg);
  Ramp white{rgba(196, 194, 186), rgba(232, 232, 226), rgba(248, 248, 244), rgba(255, 255, 255)};
  // Tail feathers up at the back.
  fillRect(p, 9, 3, 2, 4, white.light);
  p.set(10, 2, white.high);
  shadedEllipse(p, 6.5f, 6.4f, 4.0f, 2.8f, white);
  fillRect(p, 6, 6, 3, 1, rgba(206, 204, 196));  // the wing
  p.set(8, 5, rgba(220, 218, 210));
  shadedEllipse(p, 3.3f, 3.4f + bob, 2.2f, 2.2f, white);
  fillRect(p, 2, 0 + bob, 2, 2, rgba(222, 40, 40));  // comb
  p.set(4, 1 + bob, rgba(222, 40, 40));
  fillRect(p, 0, 3 + bob, 2, 1, rgba(250, 190, 40));  // beak
  p.set(1, 4 + bob, rgba(220, 40, 40));              // wattle
  p.set(2, 3 + bob, rgba(20, 20, 20));               // eye
  outline(p, kAnimalLine);
  return p;
}

Pixmap pig(int frame) {
  Pixmap p(16, 12);
  Ramp pink{rgba(202, 118, 124), rgba(240, 164, 168), rgba(250, 190, 192), rgba(255, 218, 220)};
  int s = legSwing(frame), bob = frame == 1 || frame == 3 ? 1 : 0;
  uint32_t hoof = rgba(150, 84, 90);
  for (auto [x, d] : {std::pair{5, s}, {7, -s}, {11, -s}, {13, s}}) {
    fillRect(p, x, 7, 1, 3, pink.dark);
    fillRect(p, x + d, 9, 1, 1, pink.dark);
    p.set(x + d, 10, hoof);
  }
  float by = 5.0f - bob * 0.5f;
  shadedEllipse(p, 9.2f, by, 5.6f, 3.1f, pink);
  shadedEllipse(p, 4.6f, by - 0.4f, 3.0f, 2.8f, pink);
  int hy = int(by - 5.0f);
  fillRect(p, 1, 4 + hy, 2, 3, rgba(232, 132, 140));  // snout with nostrils
  p.set(1, 5 + hy, rgba(140, 60, 70));
  p.set(2, 5 + hy, rgba(190, 96, 104));
  fillRect(p, 4, 1 + hy, 2, 2, pink.dark);  // ear
  p.set(4, 1 + hy, pink.mid);
  p.set(4, 3 + hy, rgba(30, 20, 20));  // eye
  p.set(14, 2, pink.dark);  // curly tail
  p.set(14, 1, pink.dark);
  outline(p, kAnimalLine);
  return p;
}

Pixmap sheep(int frame) {
  Pixmap p(16, 12);
  int s = legSwing(frame), bob = frame == 1 || frame == 3 ? 1 : 0;
  uint32_t leg = rgba(70, 64, 60);
  for (auto [x, d] : {std::pair{5, s}, {7, -s}, {10, -s}, {12, s}}) line(p, x, 7, x + d, 10, leg);
  Ramp wool{rgba(190, 188, 180), rgba(226, 226, 220), rgba(244, 244, 240), rgba(255, 255, 255)};
  // A lumpy fleece: overlapping puffs.
  for (auto [cx, cy, r] : {std::tuple{6.0f, 3.6f, 2.5f}, {9.5f, 3.0f, 2.7f}, {12.4f, 4.0f, 2.3f},
                           {7.5f, 6.0f, 2.4f}, {11.2f, 6.0f, 2.4f}, {13.2f, 5.6f, 1.7f}})
    shadedEllipse(p, cx, cy + bob * 0.5f, r, r, wool);
  // The dark face, low at the front, with a white eye.
  Ramp face{rgba(40, 36, 34), rgba(74, 68, 64), rgba(100, 94, 88), rgba(130, 124, 118)};
  int hy = bob;
  shadedEllipse(p, 3.4f, 5.0f + hy, 2.4f, 2.2f, face);
  fillRect(p, 3, 2 + hy, 3, 1, wool.light);  // the fleece cap on its head
  p.set(2, 4 + hy, rgba(250, 250, 250));
  p.set(5, 4 + hy, face.dark);  // ear
  outline(p, kAnimalLine);
  return p;
}

}  // namespace

void addAnimals(SpriteSheet& sheet) {
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i);
    sheet.add("chicken/walk" + n, chicken(i), kAnimalPixelsPerUnit);
    sheet.add("pig/run" + n, pig(i), kAnimalPixelsPerUnit);
    sheet.add("sheep/run" + n, sheep(i), kAnimalPixelsPerUnit);
  }
  sheet.add("chicken/stay0", chicken(-1), kAnimalPixelsPerUnit);
  sheet.add("pig/stay0", pig(-1), kAnimalPixelsPerUnit);
  sheet.add("sheep/stay0", sheep(-1), kAnimalPixelsPerUnit);
}

}  // namespace art
