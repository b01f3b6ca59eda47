#pragma once
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"
#include "game/character.hpp"
#include "game/saved_state.hpp"
#include "game/slot_record.hpp"

class BoxCollider;
class Collider;
class RigidBody;

/// The stick-figure character: walks, jumps and climbs ladders under the joystick and the jump button,
/// and carries the player's inventory. One of three character objects; the controller shows the chosen
/// one and keeps it in `display::player`.
///
/// Sources: stick.cpp (creation, movement, ground and ladder overlaps), stick_inventory.cpp (the
/// inventory operations), stick_contacts.cpp (the contact and overlap handlers), stick_health.cpp
/// (health, damage and death).
class stick : public Component, public Character, public SavedHealth {
public:
  // Fields in declaration order. `joy`, `healthBar` and `craftingInventorySelf` come from the content.
  Ref<Joystick> joy;
  Ref<Animator> anim;

private:
  bool left = false;   // walking to the left is latched
  bool right = false;  // walking to the right is latched
  bool down = false;   // cleared with the others, never set
  bool up = false;     // cleared with the others, never set

public:
  bool penjanje = false;  // overlapping a ladder: the joystick held up climbs
  bool tntButton = false;
  ObjectRef tntObject;

private:
  bool move = false;       // walking: set when a walk starts, cleared when the joystick comes back
  bool colGround = false;  // the feet overlap a block: jumping is allowed
  bool bedLeftAsleep = false;  // the bed contact ended during a sleep: waking lets go of the bed

public:
  ObjectRef chestCol;
  /// Made together with the component, filled in place by the saved game; never replaced.
  Inventory inventory;
  ObjectRef healthBar;
  ObjectRef craftingInventorySelf;
  float health = 0;
  float healthMax = 0;
  bool live = true;
  bool sleep = false;
  bool attack = false;
  ObjectRef bedToSleep;
  bool trapdoorOn = false;
  bool udaren = false;  // just hit: the walking force and the braking stand aside for the knock-back
  /// Where the character last stood on solid ground (never lava); what it carried is dropped there at a
  /// death that keeps the world.
  Vec2 lastFooting;
  bool hasFooting = false;
  /// Every sound channel of the object: 0 the footstep loop, 1 pickups, hits and sword blows.
  std::vector<Ref<AudioSource>> aSource;

  const char* className() const override { return "stick"; }
  void fields(Fields& f) const override;
  void created() override;
  void update() override;
  void fixedUpdate() override;
  void onContactBegin(const Contact& c) override;
  void onContactEnd(const Contact& c) override;
  void onTriggerBegin(const Contact& c) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerEnd(const Contact& c) override;
  void onAnimationEvent(const std::string& text) override { EndAnimation(text); }

  /// Jumps (vertical velocity 12) when the feet stand on a block; otherwise does nothing.
  void Jump();
  /// Starts a swing of the sword in hand: the "fight1" clip and `attack`. Until "attackEnd" the swing
  /// strikes every zombie the character's body touches, each once, also one that touched it before.
  void startSwing();

  // ---- inventory (stick_inventory.cpp) ----
  /// Adds one item of `name`: onto a slot of that name, else into the first empty slot. Plays the
  /// pickup sound when `playSound`. False (with the full-inventory message) when no slot fits.
  bool inputItemInInventory(const std::string& name, int index, bool playSound) override;
  /// The same without the sound (crafting).
  bool inputItemInInventory(const std::string& name, int index) override;
  /// Takes one item from the selected slot.
  void minusItemInInventory() override;
  /// Takes `size` items of `name`, spread over as many slots as needed, in slot order.
  void minusItemInInventory(const std::string& name, int size) override;
  /// Throws one item of the selected slot one unit in front of the character.
  void DropItem();
  /// Redraws a slot's button from the record (icon and count, or the blank icon and no text), for
  /// code that fills the record in place (the saved game, dragging between slots).
  void redrawSlot(int slot) override;
  /// Recounts the wood and draws the two recipes of the character's own crafting grid (children 0
  /// and 1 of `craftingInventorySelf`).
  void loadCraftingItemsSelf() override;

  // ---- health and death (stick_health.cpp) ----
  /// Damage of `amount` with a knock-back away from `source` (its object's position): the hurt sound,
  /// then the loss, or death when the loss would leave nothing.
  void minusHealthWithBounce(float amount, const Collider& source);
  /// The same for a source known only by its position.
  void minusHealthWithBounce(float amount, Vec2 sourcePosition) override;
  /// Healing, never above `healthMax`.
  void addHealth(float amount) override;
  /// Death: the saved game is erased (or, with "globalKeepWorld" on, the world is kept for the character
  /// to come back at its start), the controls go, the camera stays and the game-over panel shows.
  /// Safe to repeat.
  void playerDied();
  /// Shows the controller's game-over panel.
  void gameEnd();
  /// Animation event receiver: "attackEnd" ends a sword swing.
  void EndAnimation(const std::string& message);
  /// Shows or hides the lighter button and keeps the TNT block it would set off (none when hidden).
  void SetTntButton(bool shown, Object* tnt);

  // ---- the saved game (stick_health.cpp) ----
  float savedHealth() const override { return health; }
  void restoreHealth(float value) override;

  /// The keys that outlive a death: the player's purchases, coins and settings.
  static const std::vector<std::string>& keysKeptAtDeath();

  // ---- the character as other behaviours see it ----
  Inventory& carried() override { return inventory; }
  bool alive() const override { return live; }
  /// Ends sleeping: clears `sleep` and stands ("stay").
  void wakeUp() override;
  ObjectRef ownCraftingInventory() const override { return craftingInventorySelf; }
  ObjectRef chestAtHand() const override { return chestCol; }

  // ---- read-only views of the private latches (tests, other behaviours) ----
  bool walkingLeft() const { return left; }
  bool walkingRight() const { return right; }
  bool moving() const { return move; }
  bool onGround() const { return colGround; }
  /// Jumps made so far (each `Jump` that acted), and whether the last one met something solid right
  /// above the head: a jump that could not lift the character (the feel plays a bump for it).
  int jumpsMade() const { return jumps_; }
  bool lastJumpBumpedHead() const { return lastJumpBumped_; }
  /// The room above the head in which a solid object makes a jump a bump.
  static constexpr float kBumpHeadroom = 0.4f;

  /// The horizontal scale magnitude of a character: 0.55 for the object named "stick", 1.1 for others.
  static float facingScale(const std::string& objectName) { return objectName == "stick" ? 0.55f : 1.1f; }

private:
  // Frame handler steps.
  void keepInsideWorld();
  void goLeft();
  void goRight();
  void startWalk(bool toRight);
  void Penjanje();
  void ReleaseAllKey();
  /// Ends a walk at once: the latches, the run, and the footstep loop cut short.
  void stopWalking();
  RigidBody* body() const;
  AudioSource* channel(int i) const;
  /// Something solid lies within `kBumpHeadroom` above the body's top.
  bool headBlocked() const;
  int jumps_ = 0;
  bool lastJumpBumped_ = false;

  // Trigger overlaps, one concern each. The overlap handlers (stick_contacts.cpp) run "else if" chains
  // by the other object, in the order kill zone -> ground -> chest -> door -> ladder, with trapdoors and
  // TNT beside the chain.
  /// Returns true when `o` is ground (a "block"-tagged object) and was handled.
  bool groundOverlapLasts(Object& o);
  bool groundOverlapEnds(Object& o);
  /// Returns true when `o` is a ladder and was handled.
  bool ladderOverlapLasts(Object& o);
  bool ladderOverlapEnds(Object& o);

  // Solid contacts (stick_contacts.cpp): each returns true when `o` was its kind.
  bool trapdoorBumped(Object& o);
  bool doorBumped(Object& o);
  bool bedTouched(Object& o);
  /// No bed is touched any more: the sleep button goes and `bedToSleep` becomes none.
  void letGoOfBed();
  bool hurtByBlock(Object& o, const Contact& c);
  bool zombieTouched(Object& o, const Contact& c);
  /// The swing's blow on a zombie, once a swing, with the sword in hand; nothing with another item.
  void swordBlow(Object& zombie);
  /// Each physics step of a swing: the zombies already touching the body take the blow as well.
  void strikeTouchedZombies();
  bool pickupTouched(Object& o);
  // Overlaps beside the ground and ladder ones (stick_contacts.cpp).
  bool killZoneOverlapLasts(Object& o);
  bool chestOverlapLasts(Object& o);
  bool chestOverlapEnds(Object& o);
  bool doorOverlapEnds(Object& o);
  void trapdoorOverlapEnds(Object& o);
  void tntOverlapLasts(Object& o);
  void tntOverlapEnds(Object& o);
  void pistonOverlapBegins(Object& o);
  /// True while a collider of this character still covers a switched-on collider of `o`: a door or
  /// trapdoor stays open until the whole character has passed.
  bool stillInside(const Object& o) const;
  /// The colliders that overlap the world box of `box`, one of this character's, grown by `margin`.
  std::vector<Collider*> overlapping(const BoxCollider& box, float margin = 0) const;
  void switchTrapdoor(Object& trapdoor, bool open);
  void switchDoor(Object& door, bool open);

  // Health (stick_health.cpp).
  void showHealth();
  void eraseSavedGame();
  /// The death of a kept world: what the character carried is dropped where it last stood on solid
  /// ground, and the world is saved with the character back at its start, healthy and empty-handed.
  void keepWorldAtDeath();
  /// Where the character comes back in a kept world: the start column, standing free on its ground.
  Vec3 startPlace();
  /// The slow drain: 0.3 every 5 s until the health is gone, then death.
  Routine minusHealth();
  /// Ends the short spell of a zombie's hit.
  Routine WaitAndUdarenFalse();

  // Inventory helpers.
  void emptySlot(int slot);
  /// What shows the inventory follows a change of it: the action buttons and a shown recipe list.
  void inventoryChanged();

  std::vector<ObjectRef> struckThisSwing_;  // zombies the swing under way has already hit
};
