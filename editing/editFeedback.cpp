/*
 * Gives the player visible answers to editing: chips fly from a block that is hit, a new block
 * pops into place, and an outline marks the cell in question. Chips and pops are sent once to
 * particle pools, and are left out when the pool or the block's picture is absent. The outline is
 * decided anew in each lateUpdate, from the hovering pointer first and otherwise from the last
 * touch, whose cell and remaining time are kept between calls. Both ways use the same cell test,
 * so they agree on what is within reach.
 */
#include "editing/editFeedback.hpp"

#include <algorithm>
#include <cmath>

#include "editing/building.hpp"
#include "editing/world_edit.hpp"
#include "engine/Animator.hpp"
#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/Particles.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/display.hpp"
#include "game/soundEffects.hpp"
#include "player/stick.hpp"

namespace {
constexpr float kChipLife = 0.55f;
constexpr float kPopLife = 0.16f;
constexpr float kOutlineAlpha = 0.85f;

/// A few opaque colours of a sprite's picture, picked at random places (the block's own colours).
Color pixelColour(const SpriteInfo& info, float u, float v) {
  const Pixmap& p = info.pixels;
  if (p.w <= 0 || p.h <= 0) return {0.5f, 0.5f, 0.5f, 1};
  // The clamp matters at the far edge: in a picture 16 wide, u = 1 would give column 16 and is
  // held at 15.
  int x = std::clamp(int(u * float(p.w)), 0, p.w - 1), y = std::clamp(int(v * float(p.h)), 0, p.h - 1);
  uint32_t c = p.at(x, y);
  // A pixel holds alpha, red, green and blue from the top byte down, so 0xFF804020 gives about
  // 0.5, 0.25 and 0.13. The alpha is not read; a chip is always solid.
  auto unit = [&](int shift) { return float((c >> shift) & 255) / 255.0f; };
  return {unit(16), unit(8), unit(0), 1};
}

bool opaque(const SpriteInfo& info, float u, float v) {
  const Pixmap& p = info.pixels;
  // For an empty picture the upper bound is held at 0, because std::clamp needs bounds in order.
  // The size test then returns before any pixel is read.
  int x = std::clamp(int(u * float(p.w)), 0, std::max(0, p.w - 1)), y = std::clamp(int(v * float(p.h)), 0, std::max(0, p.h - 1));
  return p.w > 0 && p.h > 0 && (p.at(x, y) >> 24) > 128;
}

/// The sprite that shows an object: its own, or its first child's (a piston's body, a tree).
const SpriteRenderer* pictureOf(const Object& o) {
  if (const SpriteRenderer* r = o.get<SpriteRenderer>(); r && r->sprite.valid()) return r;
  // Only direct children are searched, and the first with a valid sprite wins.
  for (int i = 0; i < o.childCount(); ++i)
    if (const Object* c = o.child(i))
      if (const SpriteRenderer* r = c->get<SpriteRenderer>(); r && r->sprite.valid()) return r;
  return nullptr;
}
}  // namespace

void editFeedback::fields(Fields& f) const {
  f.add("chips", chips);
  f.add("pops", pops);
  f.add("outline", outline);
  f.add("chipsPerBlock", chipsPerBlock);
  f.add("chipsWhenRefused", chipsWhenRefused);
  f.add("flashSeconds", flashSeconds);
}

// A xorshift generator: the state must never be zero, or it would stay zero and each result would
// be `low`. The shift by 8 leaves 24 bits, which a float holds exactly, so half of that range in
// random(5, 9) gives 7.
float editFeedback::random(float low, float high) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return low + (high - low) * float(seed_ >> 8) / float(1u << 24);
}

// Call it after the blow is decided but while the target still exists: its removing state picks
// the number of chips, and its picture and position are read here. The arm swings even when no
// chips can be made.
void editFeedback::mined(display&, stick& player, Object& target) {
  // The swing of the arm, unless the character is busy with its sword, asleep or dead.
  if (Animator* a = player.anim.get(); a && player.live && !player.sleep && a->current() != "fight1") {
    a->setTrigger("stay");  // from the start again, even in the middle of a swing
    a->setTrigger(kMineTrigger);
  }
  Particles* pool = chips.get();
  const SpriteRenderer* picture = pictureOf(target);
  if (!pool || !picture) return;
  const SpriteInfo& info = SpriteSheet::global().info(picture->sprite);
  Vec2 centre = target.position().xy();
  int n = target.removing() ? chipsPerBlock : chipsWhenRefused;
  Vec2 towards = player.object().position().xy() - centre;
  float side = towards.x >= 0 ? 1.0f : -1.0f;  // chips fly out towards the character's side
  for (int i = 0; i < n; ++i) {
    float u = random(0.1f, 0.9f), v = random(0.1f, 0.9f);
    // Up to four new points are tried to avoid transparent spots. After that the last point is
    // used as it is, so a sparse picture cannot hold up the loop.
    for (int tries = 0; tries < 4 && !opaque(info, u, v); ++tries) u = random(0.1f, 0.9f), v = random(0.1f, 0.9f);
    Particles::Spark s;
    // v runs down the picture but world y runs up, hence 0.5 - v. The factor 0.8 keeps starts
    // within 0.32 of the width and height from the centre.
    s.at = centre + Vec2{(u - 0.5f) * info.widthUnits() * 0.8f, (0.5f - v) * info.heightUnits() * 0.8f};
    // The range is lopsided: with the character on the left, speeds run from 1.5 to the right to 5
    // to the left, so most chips fly towards the character.
    s.velocity = {side * random(-1.5f, 5.0f), random(5.0f, 9.0f)};
    s.color = pixelColour(info, u, v);
    s.life = kChipLife * random(0.7f, 1.2f);
    s.scaleFrom = random(1.4f, 2.0f);
    s.scaleTo = 0.7f;
    pool->emit(s);
  }
}

// A pale copy of the block's picture shrinks from 1.3 to its normal size on the spot, without
// falling.
void editFeedback::built(Object& block) {
  Particles* pool = pops.get();
  const SpriteRenderer* picture = pictureOf(block);
  if (!pool || !picture) return;
  Particles::Spark s;
  s.at = block.position().xy();
  s.sprite = picture->sprite;
  s.color = {1, 1, 1, 0.75f};
  s.life = kPopLife;
  s.scaleFrom = 1.3f;
  s.scaleTo = 1.0f;
  s.gravity = 0;
  pool->emit(s);
}

// False means no outline. `cell` may already be written when the reach test fails, so use it only
// after true.
bool editFeedback::targetCell(display& d, stick& player, Vec2 point, Vec2& cell) {
  Object* target = world_edit::touchedObject(d.object().scene(), point);  // as the touch will see it
  if (!target) {  // building: only with something in the selected slot
    int slot = d.globalItemSelected;
    if (slot < 0 || slot >= Inventory::kSlots || player.inventory.itemValue[size_t(slot)] == 0) return false;
  }
  cell = target ? building::cellCentreOf(target->position().xy()) : building::cellCentreOf(point);
  // An existing object is judged by its own position, which may lie off the cell's centre; an
  // empty cell is judged by its centre, as building does.
  Vec2 judged = target ? target->position().xy() : cell;
  return world_edit::withinReach(judged, player.object().position().xy());
}

// Only stores the flash; lateUpdate draws it. A touch that fails the test leaves a running flash
// alone.
void editFeedback::touched(display& d, stick& player, Vec2 point) {
  Vec2 cell;
  if (!targetCell(d, player, point, cell)) return;
  flashCell_ = cell;
  flashLeft_ = flashSeconds;
}

void editFeedback::showOutline(Vec2 cell, float alpha) {
  Object* o = outline.get();
  if (!o) return;
  o->setPosition({cell.x, cell.y, 0});
  if (auto* r = o->get<SpriteRenderer>()) r->color.a = alpha;
  o->show();
}

void editFeedback::lateUpdate() {
  Object* frame = outline.get();
  if (!frame) return;
  // Unscaled time lets the flash run out even when game time is slowed or stopped. It also counts
  // down while the outline may not be shown.
  flashLeft_ = std::max(0.0f, flashLeft_ - Time::unscaledDeltaTime());
  display* d = display::main();
  Scene& scene = object().scene();
  Object* hero = d ? d->player.get() : nullptr;
  stick* player = hero ? hero->get<stick>() : nullptr;
  bool acting = d && player && player->live && !(d->longInventory && d->longInventory->shown());
  Camera* camera = scene.mainCamera();
  // A hovering pointer wins over a flash, but if its cell fails the test the flash below still
  // gets its turn.
  if (acting && camera && Input::hovering() && !scene.uiBlocks(Input::hoverPosition())) {
    Vec2 cell;
    if (targetCell(*d, *player, camera->screenToWorld(Input::hoverPosition()), cell)) {
      showOutline(cell, kOutlineAlpha);
      return;
    }
  }
  if (acting && flashLeft_ > 0) {
    // Full strength for the first half, then a straight fade: with flashSeconds 0.4 and 0.1 left
    // the factor is 0.5 and the alpha 0.425.
    showOutline(flashCell_, kOutlineAlpha * std::min(1.0f, flashLeft_ / (flashSeconds * 0.5f)));
    return;
  }
  frame->hide();
}
