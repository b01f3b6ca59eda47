// The three stick figures (facing right), their swords and the zombie (facing left), posed from a
// small skeleton: limb angles in degrees (0 = straight down, 90 = forward, 180 = straight up) are
// turned into joints, the lowest foot is put on the ground, and the limbs are stroked far side first.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/art.hpp"
#include "content/art/art_parts.hpp"
#include "game/stick_colors.hpp"

namespace art {
namespace {

constexpr int kFrameW = 40, kFrameH = 58;  // wide enough for an arm held out in front
constexpr float kGround = 57.3f;  // the lowest foot's y
constexpr float kPi = 3.14159265f;

struct Vec {
  float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(float k, Vec a) { return {k * a.x, k * a.y}; }
Vec dir(float degrees) { return {std::sin(degrees * kPi / 180), std::cos(degrees * kPi / 180)}; }

/// A pose: the body's lean (forward positive), each thigh's angle and knee bend (the shin folds back
/// by that much), each upper arm's angle and elbow bend (the forearm turns forward by that much).
struct Pose {
  float lean = 0;
  float nearThigh = 0, nearKnee = 0, farThigh = 0, farKnee = 0;
  float nearUpper = 0, nearElbow = 0, farUpper = 0, farElbow = 0;
  float drop = 0;  // the upper body sinks by this much (breathing out)
};

struct Skeleton {
  Vec head, neck, shoulder, hip;
  Vec nearKnee, nearFoot, farKnee, farFoot;
  Vec nearElbow, nearHand, farElbow, farHand;
  float nearShin = 0, farShin = 0, nearForearm = 0, farForearm = 0;
};

// Body measures in pixels.
constexpr float kThigh = 12, kShin = 11.5f, kUpperArm = 8, kForearm = 7.5f, kTorso = 19, kHeadRadius = 5;

Skeleton solve(const Pose& p) {
  Skeleton s;
  s.hip = {kFrameW / 2.0f, 34};
  Vec up = dir(180 - p.lean);
  s.neck = s.hip + kTorso * up;
  s.shoulder = s.hip + (kTorso - 2) * up;
  s.head = s.hip + (kTorso + kHeadRadius) * up;
  for (Vec* v : {&s.neck, &s.shoulder, &s.head}) v->y += p.drop;
  s.nearShin = p.nearThigh - p.nearKnee;
  s.farShin = p.farThigh - p.farKnee;
  s.nearKnee = s.hip + kThigh * dir(p.nearThigh);
  s.nearFoot = s.nearKnee + kShin * dir(s.nearShin);
  s.farKnee = s.hip + kThigh * dir(p.farThigh);
  s.farFoot = s.farKnee + kShin * dir(s.farShin);
  s.nearForearm = p.nearUpper + p.nearElbow;
  s.farForearm = p.farUpper + p.farElbow;
  s.nearElbow = s.shoulder + kUpperArm * dir(p.nearUpper);
  s.nearHand = s.nearElbow + kForearm * dir(s.nearForearm);
  s.farElbow = s.shoulder + kUpperArm * dir(p.farUpper);
  s.farHand = s.farElbow + kForearm * dir(s.farForearm);
  float dy = kGround - std::max(s.nearFoot.y, s.farFoot.y);
  for (Vec* v : {&s.head, &s.neck, &s.shoulder, &s.hip, &s.nearKnee, &s.nearFoot, &s.farKnee, &s.farFoot,
                 &s.nearElbow, &s.nearHand, &s.farElbow, &s.farHand})
    v->y += dy;
  return s;
}

enum class Hat { None, Cap, TopHat };

/// How a figure is painted.
struct Look {
  uint32_t limb, farLimb;    // near and far side limbs
  uint32_t torso, legs, farLegs, sleeve, farSleeve;
  uint32_t head, headRim, eye, hat, hatBand;
  float limbRadius = 1.2f, torsoRadius = 1.2f, legRadius = 1.2f;
  Hat hatKind = Hat::None;
  bool skinHead = false;     // a face colour inside a rim (else the head is one colour with a white eye)
  bool zombieFace = false;
  bool outlined = false;
  uint32_t rim = 0;          // the outline's colour
};

void limb(Pixmap& p, Vec a, Vec b, float r, uint32_t c) { stroke(p, a.x, a.y, b.x, b.y, r, c); }

enum class Eyes { Open, Shut, Crossed };

void drawHead(Pixmap& p, const Skeleton& s, const Look& k, Eyes eyes) {
  Vec h = s.head;
  if (k.skinHead) {
    disc(p, h.x, h.y, kHeadRadius, k.headRim);
    disc(p, h.x, h.y, kHeadRadius - 1.1f, k.head);
    p.set(int(h.x) - 2, int(h.y) - 2, shade(k.head, 1.1f));
  } else {
    disc(p, h.x, h.y, kHeadRadius, k.head);
    p.set(int(h.x) - 2, int(h.y) - 3, shade(k.head, 2.6f) | 0xFF000000);  // a glint on the top-left
    p.set(int(h.x) - 3, int(h.y) - 2, shade(k.head, 2.0f) | 0xFF000000);
  }
  int ex = int(h.x) + 2, ey = int(h.y) - 1;
  if (eyes == Eyes::Shut) {
    p.set(ex, ey, k.eye);
    p.set(ex, ey + 1, k.eye);
  } else if (eyes == Eyes::Crossed) {
    for (int d = -1; d <= 1; ++d) {
      p.set(ex + d, ey + d, k.eye);
      p.set(ex + d, ey - d, k.eye);
    }
  } else if (k.zombieFace) {
    fillRect(p, ex - 3, ey - 1, 2, 2, k.eye);
    fillRect(p, ex + 1, ey - 1, 2, 2, k.eye);
    fillRect(p, ex - 2, ey + 3, 4, 1, shade(k.headRim, 0.9f));
  } else if (k.skinHead) {
    fillRect(p, ex, ey, 1, 2, k.eye);  // below a hat's brim
  } else {
    fillRect(p, ex, ey - 1, 2, 2, k.eye);
  }
  if (k.hatKind == Hat::Cap) {
    for (int y = int(h.y - kHeadRadius - 1); y <= int(h.y - 1); ++y)
      for (int x = int(h.x - kHeadRadius - 1); x <= int(h.x + kHeadRadius + 1); ++x) {
        float dx = x + 0.5f - h.x, dy = y + 0.5f - h.y;
        if (dx * dx + dy * dy <= (kHeadRadius + 0.4f) * (kHeadRadius + 0.4f) && dy < -0.6f) p.set(x, y, k.hat);
      }
    fillRect(p, int(h.x) + 1, int(h.y) - 2, 6, 1, shade(k.hat, 0.7f));  // the visor, to the front
    p.set(int(h.x) - 2, int(h.y) - 4, shade(k.hat, 1.35f));
    p.set(int(h.x) - 1, int(h.y) - 5, shade(k.hat, 1.35f));
  } else if (k.hatKind == Hat::TopHat) {
    int top = int(h.y - kHeadRadius) - 3, x0 = int(h.x) - 4;  // the brim sits low on the head
    fillRect(p, x0, top, 9, 6, k.hat);
    fillRect(p, x0, top + 3, 9, 2, k.hatBand);
    fillRect(p, x0 - 2, top + 5, 13, 2, k.hat);
    fillRect(p, x0 + 1, top, 1, 3, shade(k.hat, 2.2f) | 0xFF000000);
  }
}

Pixmap drawFigure(const Skeleton& s, const Look& k, Eyes eyes = Eyes::Open) {
  Pixmap p(kFrameW, kFrameH);
  // Far side first, so the near limbs cross in front of the body.
  limb(p, s.shoulder, s.farElbow, k.limbRadius, k.farSleeve);
  limb(p, s.farElbow, s.farHand, k.limbRadius, k.farLimb);
  limb(p, s.hip, s.farKnee, k.legRadius, k.farLegs);
  limb(p, s.farKnee, s.farFoot, k.legRadius, k.farLegs);
  limb(p, s.farFoot, s.farFoot + 2.2f * dir(s.farShin + 90), k.legRadius * 0.8f, k.farLegs);
  limb(p, s.hip, s.neck, k.torsoRadius, k.torso);
  limb(p, s.hip, s.nearKnee, k.legRadius, k.legs);
  limb(p, s.nearKnee, s.nearFoot, k.legRadius, k.legs);
  limb(p, s.nearFoot, s.nearFoot + 2.2f * dir(s.nearShin + 90), k.legRadius * 0.8f, k.legs);
  drawHead(p, s, k, eyes);
  limb(p, s.shoulder, s.nearElbow, k.limbRadius, k.sleeve);
  limb(p, s.nearElbow, s.nearHand, k.limbRadius, k.limb);
  if (k.outlined) {
    outline(p, k.rim);
    // The rim of a hat's top or an outstretched hand may reach the frame's edge, where a scaled sprite
    // would show it as a cut: keep the edge clear (the feet stand on the bottom row).
    for (int y = 0; y < p.h; ++y) p.set(0, y, 0), p.set(p.w - 1, y, 0);
    for (int x = 0; x < p.w; ++x) p.set(x, 0, 0);
  }
  return p;
}

/// Dresses a figure's body and limbs in `dress` (near side) with a darker far side; head and hat stay.
void dressIn(Look& k, uint32_t dress) {
  k.limb = k.torso = k.legs = k.sleeve = dress;
  k.farLimb = k.farLegs = k.farSleeve = shade(dress, 0.62f);
  if (k.skinHead) k.headRim = shade(dress, 0.8f);  // a face's rim matches the dress; a plain head stays
}

uint32_t packed(Color c) {
  auto ch = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return rgba(ch(c.r), ch(c.g), ch(c.b));
}

Look stickLook(int which, int colour) {
  Look k;
  if (which == 1) {  // the classic: all black, round head, a white eye
    k.limb = k.torso = k.legs = k.sleeve = k.head = k.headRim = rgba(22, 22, 26);
    k.farLimb = k.farLegs = k.farSleeve = rgba(78, 78, 88);
    k.eye = rgba(255, 255, 255);
  } else if (which == 2) {  // navy with a red cap
    k.limb = k.torso = k.legs = k.sleeve = k.headRim = rgba(28, 50, 128);
    k.farLimb = k.farLegs = k.farSleeve = rgba(84, 104, 170);
    k.head = rgba(240, 204, 164);
    k.eye = rgba(20, 20, 40);
    k.hat = rgba(212, 40, 36);
    k.hatKind = Hat::Cap;
    k.skinHead = true;
  } else {  // purple with a black top hat
    k.limb = k.torso = k.legs = k.sleeve = k.headRim = rgba(96, 36, 128);
    k.farLimb = k.farLegs = k.farSleeve = rgba(150, 100, 176);
    k.head = rgba(232, 190, 150);
    k.eye = rgba(30, 16, 40);
    k.hat = rgba(26, 24, 30);
    k.hatBand = rgba(214, 172, 52);
    k.hatKind = Hat::TopHat;
    k.skinHead = true;
  }
  if (auto dress = stick_colors::colorOf(colour)) dressIn(k, packed(*dress));
  // Thick enough to read on a phone, with a pale rim that keeps the figure apart from dark trunks,
  // stone and the night sky.
  k.limbRadius = k.legRadius = 1.75f;
  k.torsoRadius = 1.95f;
  k.outlined = true;
  k.rim = rgba(250, 248, 232, 215);
  return k;
}

Look zombieLook() {
  Look k;
  k.limb = k.head = rgba(104, 168, 84);
  k.farLimb = rgba(76, 130, 62);
  k.headRim = rgba(58, 100, 46);
  k.torso = rgba(40, 128, 150);
  k.sleeve = rgba(40, 128, 150);
  k.farSleeve = rgba(30, 96, 114);
  k.legs = rgba(62, 56, 120);
  k.farLegs = rgba(44, 40, 88);
  k.eye = rgba(16, 20, 12);
  k.limbRadius = 1.3f;
  k.torsoRadius = 2.7f;
  k.legRadius = 1.6f;
  k.skinHead = true;
  k.zombieFace = true;
  k.outlined = true;
  k.rim = shade(k.headRim, 0.5f);
  return k;
}

Pose standing(bool breathing) {
  Pose p;
  p.nearThigh = 4;
  p.farThigh = -4;
  p.nearKnee = p.farKnee = 3;
  p.nearUpper = breathing ? 15 : 13;
  p.nearElbow = breathing ? 8 : 6;
  p.farUpper = breathing ? -14 : -12;
  p.farElbow = 12;
  p.drop = breathing ? 1 : 0;
  return p;
}

/// One frame of the walk: legs swing opposite to each other, arms opposite to the legs, the knee
/// folds as the leg swings through.
Pose walking(int frame, int frames) {
  float phase = 2 * kPi * float(frame) / float(frames);
  // The knee folds most just after the toe leaves the ground and is straight again before the heel lands.
  auto knee = [](float ph) { return 5 + 44 * std::max(0.0f, std::cos(ph + kPi / 6)); };
  Pose p;
  p.lean = 5;
  p.nearThigh = 27 * std::sin(phase);
  p.farThigh = 27 * std::sin(phase + kPi);
  p.nearKnee = knee(phase);
  p.farKnee = knee(phase + kPi);
  p.nearUpper = -40 * std::sin(phase);
  p.farUpper = 40 * std::sin(phase);
  p.nearElbow = 18 + 30 * std::max(0.0f, -std::sin(phase));  // the forward arm bends more
  p.farElbow = 18 + 30 * std::max(0.0f, std::sin(phase));
  return p;
}

/// The overhead swing: wind up behind the head, over the top, forward, follow through.
Pose fighting(int frame) {
  static const float upper[4] = {200, 160, 100, 60}, elbow[4] = {22, -6, -6, -16}, lean[4] = {-4, 2, 6, 9};
  Pose p;
  p.lean = lean[frame];
  p.nearThigh = 20;
  p.nearKnee = 14;
  p.farThigh = -18;
  p.farKnee = 8;
  p.nearUpper = upper[frame];
  p.nearElbow = elbow[frame];
  p.farUpper = 18 - 3 * frame;
  p.farElbow = 62;
  return p;
}

/// Leaving the ground: knees drawn up, arms thrown up and forward.
Pose jumping() {
  Pose p;
  p.lean = 4;
  p.nearThigh = 62;
  p.nearKnee = 78;
  p.farThigh = 30;
  p.farKnee = 62;
  p.nearUpper = 150;
  p.nearElbow = 10;
  p.farUpper = 120;
  p.farElbow = 20;
  return p;
}

/// Coming down: legs reaching for the ground, arms out to the sides for balance.
Pose falling() {
  Pose p;
  p.lean = -3;
  p.nearThigh = 22;
  p.nearKnee = 16;
  p.farThigh = -12;
  p.farKnee = 8;
  p.nearUpper = 118;
  p.nearElbow = -28;
  p.farUpper = 100;
  p.farElbow = 30;
  return p;
}

/// The sword's direction in each fight frame (same angle convention as the limbs).
float swordAngle(int frame) {
  static const float angle[4] = {226, 160, 96, 50};
  return angle[frame];
}

Pixmap rotatedToLying(const Pixmap& upright) {
  // Turn a quarter to the left: the head ends on the left, the face looks up; keep a 22 px band.
  Pixmap out(kFrameH + 4, 22);
  for (int y = 0; y < upright.h; ++y)
    for (int x = 0; x < upright.w; ++x) out.set(y + 2, (upright.w - 1 - x) - (upright.w - 22) / 2, upright.at(x, y));
  return out;
}

Pixmap swordPicture(const Ramp& blade, const Ramp& hilt) {
  Pixmap p(9, 23);  // the blade points up
  fillRect(p, 3, 2, 3, 14, blade.mid);
  fillRect(p, 3, 2, 1, 14, blade.light);
  fillRect(p, 5, 2, 1, 14, blade.dark);
  p.set(4, 1, blade.light);
  p.set(4, 4, blade.high);
  fillRect(p, 1, 16, 7, 2, hilt.dark);  // the cross guard
  fillRect(p, 1, 16, 7, 1, hilt.mid);
  fillRect(p, 4, 18, 1, 3, hilt.mid);   // the grip
  fillRect(p, 3, 18, 1, 3, hilt.light);
  fillRect(p, 3, 21, 3, 1, hilt.dark);  // the pommel
  outline(p, rgba(30, 22, 18));
  return padded(p, 1, 1, 1, 1);  // 11x25: nothing drawn on the border, which a turned sprite would show
}

void addFigure(SpriteSheet& sheet, int which, int colour) {
  std::string fig = "stick" + std::to_string(which);
  float ppu = stickPixelsPerUnit(fig);
  Look look = stickLook(which, colour);
  auto add = [&](const std::string& frame, Pixmap p) {
    sheet.add(figureFrame(fig, colour, frame), std::move(p), ppu);
  };
  add("stay0", drawFigure(solve(standing(false)), look));
  add("stay1", drawFigure(solve(standing(true)), look));
  for (int i = 0; i < 6; ++i) add("run" + std::to_string(i), drawFigure(solve(walking(i, 6)), look));
  for (int i = 0; i < 4; ++i) add("fight" + std::to_string(i), drawFigure(solve(fighting(i)), look));
  add("jump0", drawFigure(solve(jumping()), look));
  add("fall0", drawFigure(solve(falling()), look));
  Pose lying;  // on its back, arms along the body, one knee up
  lying.nearThigh = 30;
  lying.nearKnee = 56;
  lying.nearUpper = 14;
  lying.nearElbow = 10;
  lying.farUpper = -4;
  lying.farElbow = 4;
  add("sleep0", rotatedToLying(drawFigure(solve(lying), look, Eyes::Shut)));
  Pose dead;  // flat on its back, limbs splayed
  dead.nearThigh = 14;
  dead.farThigh = -10;
  dead.nearUpper = 22;
  dead.nearElbow = 8;
  dead.farUpper = -20;
  dead.farElbow = 6;
  add("dead0", rotatedToLying(drawFigure(solve(dead), look, Eyes::Crossed)));
}
}  // namespace

void addFigures(SpriteSheet& sheet) {
  for (int which = 1; which <= 3; ++which)
    for (int colour = 0; colour <= stick_colors::kLast; ++colour) addFigure(sheet, which, colour);  // 0: own look

  // Swords at stick1's scale, pivot at the grip (4.5 px above the bottom).
  Ramp hilt{rgba(70, 46, 22), rgba(112, 76, 38), rgba(146, 104, 58), rgba(176, 134, 84)};
  sheet.add("sword/wood", swordPicture({rgba(120, 86, 44), rgba(178, 138, 80), rgba(206, 170, 110), rgba(230, 204, 150)}, hilt),
            11.0f, 0.5f, 4.5f / 25);
  sheet.add("sword/stone", swordPicture({rgba(84, 84, 90), rgba(140, 140, 146), rgba(184, 184, 190), rgba(226, 226, 232)}, hilt),
            11.0f, 0.5f, 4.5f / 25);

  // The zombie: drawn facing right like the sticks, then mirrored to face left. Each frame has its
  // flash ("/hit"), the same figure washed pale, shown for a moment when a blow lands.
  Look z = zombieLook();
  auto addZombie = [&sheet](const std::string& name, const Pixmap& frame) {
    sheet.add(name, frame, 11.0f);
    sheet.add(name + "/hit", washed(frame, rgba(255, 238, 230), 0.72f), 11.0f);
  };
  for (int i = 0; i < 4; ++i) {
    Pose p = walking(i, 4);
    float phase = 2 * kPi * float(i) / 4;
    p.lean = 4;
    p.nearThigh *= 0.7f;
    p.farThigh *= 0.7f;
    p.nearKnee *= 0.5f;
    p.farKnee *= 0.5f;
    p.nearUpper = 80 + 7 * std::sin(phase);  // arms held out, bobbing
    p.farUpper = 86 - 7 * std::sin(phase);
    p.nearElbow = p.farElbow = 4;
    addZombie("zombie/walk" + std::to_string(i), flippedX(drawFigure(solve(p), z)));
  }
  Pose zs = standing(false);
  zs.lean = 3;
  zs.nearUpper = 80;
  zs.farUpper = 86;
  zs.nearElbow = zs.farElbow = 6;
  addZombie("zombie/stay0", flippedX(drawFigure(solve(zs), z)));
}

}  // namespace art

HandPose stickHand(int fightFrame) {
  using namespace art;
  int f = std::clamp(fightFrame, 0, 3);
  Skeleton s = solve(fighting(f));
  return {s.nearHand.x - kFrameW / 2.0f, kFrameH / 2.0f - s.nearHand.y, swordAngle(f) - 180};
}

std::string figureFrame(const std::string& figure, int colour, const std::string& frame) {
  return stick_colors::frameName(figure, colour, frame);
}

float stickPixelsPerUnit(const std::string& figure) { return figure == "stick1" ? 11.0f : 22.0f; }
