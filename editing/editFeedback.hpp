#pragma once
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

class Particles;
class Object;
class display;
class stick;

/// On the main camera beside the world-touch handler: what mining and building look like. Mining
/// swings the character's arm and throws chips in the mined block's own colours; a new block pops into
/// place; the cell a touch would act on is outlined while the mouse rests over the world within reach
/// (a touch screen, with no resting pointer, flashes the touched cell instead). A touch on something
/// out of reach flashes its cell in the refusal colour, so that the player sees why nothing happened.
/// None of it changes what a touch does.
class editFeedback : public Component {
public:
  Ref<Particles> chips;   // content: the pool of chips
  Ref<Particles> pops;    // content: the pool of pops
  ObjectRef outline;      // content: the cell frame
  /// Chips thrown by a block that is mined away, and by one that resists (a missing pickaxe).
  int chipsPerBlock = 10;
  int chipsWhenRefused = 3;
  /// Seconds a touched cell's frame stays after the touch; one out of reach stays a little longer.
  float flashSeconds = 0.25f;
  float refusedSeconds = 0.45f;
  /// The frame's colour over a cell out of reach (within reach it keeps its own).
  Color refusedColor{1.0f, 0.32f, 0.26f, 1};

  const char* className() const override { return "editFeedback"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

  /// A touch was judged on `target` within reach (the mining sound played): the swing, and chips.
  void mined(display& d, stick& player, Object& target);
  /// `block` was just built: its pop.
  void built(Object& block);
  /// A touch went down on the world at `point`: flashes the cell it acts on, in the refusal colour
  /// when that lies out of reach.
  void touched(display& d, stick& player, Vec2 point);

  /// What a touch at a point would aim at: nothing (an empty cell with nothing to build), or a cell
  /// out of reach or within it.
  enum class Aim { Nothing, OutOfReach, InReach };
  /// The cell a point acts on: the object there (its position), else the empty cell's centre; and
  /// whether that lies within reach of the character.
  static Aim aimAt(display& d, stick& player, Vec2 point, Vec2& cell);
  /// True when `aimAt` finds a cell within reach.
  static bool targetCell(display& d, stick& player, Vec2 point, Vec2& cell) {
    return aimAt(d, player, point, cell) == Aim::InReach;
  }
  /// True while the frame shows a refused touch.
  bool showingRefusal() const { return flashLeft_ > 0 && flashRefused_; }

private:
  float random(float low, float high);
  void showOutline(Vec2 cell, float alpha, bool refused);
  uint32_t seed_ = 0x2545F491u;  // its own generator: the game's shared draws stay as they are
  float flashLeft_ = 0;
  bool flashRefused_ = false;
  Vec2 flashCell_;
};
