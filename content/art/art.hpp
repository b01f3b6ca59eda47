#pragma once
// The game's pictures, all drawn in code at start as pixel art and added to a SpriteSheet.
//
// Sprite names (exact, case-sensitive):
//   block/<template>   a block template's tile, 16x16 px at 10 px/unit (one 1.6 u cell), pivot at the centre.
//                      Every block template of the catalogue except the placeholders, the empty `tree`
//                      container and the creatures (which use their animation frames below). Extra states:
//                      block/doorOpen, block/door2Open, block/trapdoorOpen, block/carrotRipe,
//                      block/psenicaRipe, block/pistonPlate (the piston's plate: a 16x16 tile, plank on its top
//                      rows, drawn over block/piston at the same place and pushed up). Special shapes:
//                      block/bed is 32x16 (two cells) with the pivot at the centre of its LEFT cell
//                      (pivotX 0.25), pillow on the left; block/stepenice(2) rise to the left;
//                      block/fence2, block/stoneFence2 are the pieces between two posts, drawn behind them.
//   item/<item name>   the icon of an item (drop and slot), 16x16 px at 22 px/unit (≈0.73 u), dark outline.
//                      One for each of the 61 item names of the catalogue.
//   stick1/, stick2/, stick3/ + stay0 stay1 run0..run5 fight0..fight3 jump0 fall0 sleep0 dead0, each also
//                      dressed in the four colours of the menu's choice under stickN/c1/ .. stickN/c4/
//                      (figureFrame() gives the names): the body and limbs take the colour, heads and hats
//                      stay, so the three stay apart. A pale rim round each figure keeps it readable on dark
//                      trunks, stone and the night. jump0 and fall0 are the poses in the air; dead0 lies on
//                      its back like sleep0, with crossed-out eyes.
//                      the three characters, facing right, pivot at the centre. stick1 is the classic black
//                      figure, stick2 navy with a red cap, stick3 purple with a top hat. Standing, running and
//                      fighting frames are 40x58 px (wide enough for an arm held out; the figure itself is about
//                      12 px wide, its feet on the bottom row); sleep0 is 62x22 px, lying on its back, head left.
//                      stick1 at 11 px/unit: at its object scale 0.55 a frame is 2.0 x 2.9 u and the figure
//                      ≈0.6 u wide, 2.65 u from the feet to the top of the head (the body collider ≈0.9 x 2.9 u).
//                      stick2 and stick3 at 22 px/unit, so that at their object scale 1.1 they are the same size.
//   sword/wood, sword/stone
//                      the sword held in the hand during the fight frames: 11x25 px at 11 px/unit, blade pointing
//                      up, pivot at the grip. It matches stick1 at scale 0.55; under stick2/stick3 (scale 1.1,
//                      22 px/unit) give the sword child scale 0.5. stickHand() says where the grip goes and how
//                      far to turn the sword in each fight frame.
//   zombie/walk0..walk3, zombie/stay0   facing left, arms held out, 40x58 px at 11 px/unit: at object scale
//                      0.55 it is stick1's size.
//   chicken/walk0..walk3, chicken/stay0 facing left, 12x12 px at 100 px/unit (object scale 10: 1.2 u).
//   pig/run0..run3, pig/stay0, sheep/run0..run3, sheep/stay0
//                      facing left, 16x12 px at 100 px/unit (scale 10: 1.6 x 1.2 u; young at scale 6).
//   sky                8x256 px vertical gradient (light blue, paler at the bottom), 8 px/unit; stretch and tint.
//   sun, moon          16x16 px at 5 px/unit (3.2 u). cloud0..cloud2: 48x16 px at 5 px/unit (9.6 x 3.2 u).
//   explosion0..explosion3  32x32 px at 10 px/unit (3.2 u), a growing then fading blast.
//   fx/glow            32x32 white round light, alpha fading to the rim (tint it; drawn additively at night).
//   fx/chip            2x2 white (0.2 u): a chip thrown by mining, tinted with the block's colours.
//   fx/cellOutline     16x16 frame (one cell, 1.6 u): light inside, dark outside; the target of a touch.
//   ui/...             screen-pixel pictures (1 px/unit): joystickBase (96x96), joystickKnob (48x48), jump,
//                      eat, throw, sleep, lighter, attack, pause, inventory (32x32 icons), slot (40x40 bevelled
//                      frame), slotSelect (44x44 highlight frame), blankTrans (16x16, fully transparent),
//                      panel (32x32 dark translucent with a light border; stretch it), button (32x16 rounded),
//                      heart (16x16), white (4x4 opaque white, for tinted rectangles); the menu's coin (16x16),
//                      lock (24x24 padlock), arrowLeft, arrowRight and video (32x32 icons).
#include <string>
#include <vector>

#include "engine/pixmap.hpp"
#include "engine/sprite.hpp"

/// The sprite name of a figure's frame dressed in colour `colour` of the menu's choice (1 to 4):
/// "stick2/c3/run3"; any other colour gives the figure's own look, "stick2/run3".
std::string figureFrame(const std::string& figure, int colour, const std::string& frame);

/// Adds every sprite listed above to `sheet` (replacing pictures of the same name). Does not pack.
void drawGameArt(SpriteSheet& sheet);

/// A grid of the named sprites, each zoomed to about 64 px on a checkerboard, its name written underneath.
/// A name without a sprite gets a red cross (and a log line).
Pixmap makeGallery(const SpriteSheet& sheet, const std::vector<std::string>& names);

/// Every sprite name of `sheet` in the order they were added (for a gallery of everything).
std::vector<std::string> spriteNames(const SpriteSheet& sheet);

/// Where the sword's grip sits in a fight frame: offset from the figure's pivot in the figure's pixels
/// (x to the right, y up, facing right; divide by the figure's pixels per unit for local units) and the
/// sword's turn in degrees, counter-clockwise from pointing straight up.
struct HandPose {
  float x = 0, y = 0, degrees = 0;
};
HandPose stickHand(int fightFrame);

/// Pixels per unit of a character's frames: 11 for "stick1", 22 for "stick2" and "stick3".
float stickPixelsPerUnit(const std::string& figure);
