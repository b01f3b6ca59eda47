// The three playable characters, the camera follower and the jump button's binding.
//
// A character object: the `stick` behaviour, a dynamic body with a solid box (collider 0) and a trigger
// sensor at the feet (collider 1), two sound channels and an animator. Child 0 draws the figure, child 14
// is the sword in the hand (shown only while swinging; the attack button sets its picture), and
// children 1 to 13 are spare attachment points that keep the sword at that position.
#include "content/characters.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/art.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/stick_colors.hpp"
#include "player/JumpButton.hpp"
#include "game/cameraFollow.hpp"
#include "player/stick.hpp"
#include "player/stickFeel.hpp"
#include "game/soundEffects.hpp"

namespace {

// World sizes, whatever the object's scale.
constexpr float kBodyWidth = 0.9f, kBodyHeight = 2.9f;  // passes under a tree crown two cells up
constexpr float kFeetWidth = 0.8f, kFeetHeight = 0.2f;  // narrower than the body: walls are not ground
constexpr int kFigureOrder = 20;                        // in front of blocks, drops and animals
constexpr int kSwordChild = 14;

// Frame rates: a brisk run at walking speed 8, a slow breath when standing.
constexpr float kRunFps = 14;
constexpr float kFightFps = 12;
constexpr float kBreathIn = 0.9f, kBreathOut = 0.7f;
constexpr float kMineSwingFps = 22;   // a quick chop: the fight frames without the sword
constexpr float kAirborneSpeed = 1.5f;  // vertical speed off the ground that shows the jump or fall pose
constexpr float kFallSeconds = 0.45f;  // dying: the figure tips over backwards, then lies still
// The character's own faint light at night, so that it and the blocks at hand stay readable.
constexpr float kOwnLightRadius = 4.5f, kOwnLightIntensity = 0.55f;

/// The sprites of one figure and how its pixels map to the object's local units.
struct Figure {
  std::string sheetName;  // "stick1"
  float pixelsPerUnit = 11;
  Sprite stay[2];
  std::vector<Sprite> run;
  std::vector<Sprite> fight;
  Sprite sleep;
  Sprite jump, fall, dead;
  Sprite sword;
  float swordScale = 1;   // the sword's pictures are drawn for stick1's pixel size
  float lyingDrop = 0;    // local units the lying picture moves down so that it rests where the feet were
  float tipDrop = 0;      // local units the upright picture sinks while it tips over
};

/// The clear pixel rows under a picture's lowest drawn row.
int clearRowsBelow(const Pixmap& p) {
  for (int y = p.h - 1; y >= 0; --y)
    for (int x = 0; x < p.w; ++x)
      if (p.at(x, y) >> 24) return p.h - 1 - y;
  return p.h;
}

Figure loadFigure(const std::string& sheetName, int colour) {
  const SpriteSheet& sheet = SpriteSheet::global();
  auto frame = [&](const std::string& name) { return sheet.find(figureFrame(sheetName, colour, name)); };
  Figure f;
  f.sheetName = sheetName;
  f.pixelsPerUnit = stickPixelsPerUnit(sheetName);
  f.stay[0] = frame("stay0");
  f.stay[1] = frame("stay1");
  for (int i = 0; i < 6; ++i) f.run.push_back(frame("run" + std::to_string(i)));
  for (int i = 0; i < 4; ++i) f.fight.push_back(frame("fight" + std::to_string(i)));
  f.sleep = frame("sleep0");
  f.jump = frame("jump0");
  f.fall = frame("fall0");
  f.dead = frame("dead0");
  f.sword = sheet.find("sword/wood");
  if (f.sword.valid()) f.swordScale = sheet.info(f.sword).pixelsPerUnit / f.pixelsPerUnit;
  if (f.stay[0].valid() && f.sleep.valid()) {
    const Pixmap &upright = sheet.info(f.stay[0]).pixels, &flat = sheet.info(f.sleep).pixels;
    float standing = float(upright.h), lying = float(flat.h);
    // The lying body's lowest drawn row comes down to the feet's: the lying picture is a band taller
    // than the body, which would otherwise hover over the bed or the ground.
    f.lyingDrop = ((standing - lying) / 2 + float(clearRowsBelow(flat) - clearRowsBelow(upright))) / f.pixelsPerUnit;
    // Turned a quarter round its centre, the upright picture lies half its width above the ground.
    float width = float(sheet.info(f.stay[0]).pixels.w);
    f.tipDrop = (standing - width) / 2 / f.pixelsPerUnit + f.lyingDrop * 0.5f;
  }
  return f;
}

/// Poses the figure (child 0) with `sprite` and puts the sword away: every clip but the swing.
void showPose(Object& character, Sprite sprite, float drop = 0, float degrees = 0) {
  if (Object* fig = character.child(0)) {
    if (auto* sr = fig->get<SpriteRenderer>()) sr->sprite = sprite;
    fig->setLocalPosition({0, -drop, 0});
    fig->setLocalRotation(degrees);
  }
  if (Object* sword = character.child(kSwordChild)) sword->hide();
}

/// Off the ground, the walk and the stand give way to the jump pose on the way up and the fall pose on
/// the way down; a dead character lies still whatever clip is asked for. True when it posed the figure.
bool showAirOrDeath(Object& character, const Figure& f) {
  const stick* s = character.get<stick>();
  if (!s) return false;
  if (!s->live) {
    // Tipping over backwards round the feet, then lying on the back.
    const stickFeel* feel = character.get<stickFeel>();
    float k = std::clamp((feel ? feel->secondsDead() : kFallSeconds) / kFallSeconds, 0.0f, 1.0f);
    if (k >= 1) showPose(character, f.dead, f.lyingDrop);
    else showPose(character, f.stay[0], f.tipDrop * k * k, 90 * k * k);  // slow to start: it falls
    return true;
  }
  const RigidBody* body = character.get<RigidBody>();
  if (s->onGround() || s->penjanje || s->sleep || !body) return false;
  float vy = body->velocity().y;
  if (vy > kAirborneSpeed) showPose(character, f.jump);
  else if (vy < -kAirborneSpeed) showPose(character, f.fall);
  else return false;
  return true;
}

/// The standing breath or the run cycle at clip time `t`, as the character is walking or not.
void showGroundPose(Object& character, const Figure& f, float t, bool running) {
  if (showAirOrDeath(character, f)) return;
  if (running) {
    float cycle = float(f.run.size()) / kRunFps;
    size_t i = std::min(f.run.size() - 1, size_t(std::fmod(std::max(0.0f, t), cycle) * kRunFps));
    showPose(character, f.run[i]);
  } else {
    showPose(character, std::fmod(std::max(0.0f, t), kBreathIn + kBreathOut) < kBreathIn ? f.stay[0] : f.stay[1]);
  }
}

std::vector<std::shared_ptr<const AnimationClip>> characterClips(const Figure& f) {
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  AnimationClip stay;
  stay.name = "stay";
  stay.loop = true;
  stay.length = kBreathIn + kBreathOut;
  stay.apply = [f](Object& o, float t) { showGroundPose(o, f, t, false); };
  clips.push_back(std::make_shared<const AnimationClip>(std::move(stay)));

  AnimationClip run;
  run.name = "run";
  run.loop = true;
  run.length = float(f.run.size()) / kRunFps;
  run.apply = [f](Object& o, float t) { showGroundPose(o, f, t, true); };
  clips.push_back(std::make_shared<const AnimationClip>(std::move(run)));

  // The swing: four frames with the sword in the hand, then one frame standing with it put away. The
  // clip holds its last pose after it ends, so it ends standing.
  AnimationClip fight;
  fight.name = "fight1";
  fight.loop = false;
  fight.endEvent = "attackEnd";
  fight.length = float(f.fight.size() + 1) / kFightFps;
  fight.apply = [f](Object& o, float t) {
    size_t i = size_t(std::max(0.0f, t) * kFightFps);
    if (i >= f.fight.size()) {
      showPose(o, f.stay[0]);
      return;
    }
    showPose(o, f.fight[i]);
    if (Object* sword = o.child(kSwordChild)) {
      HandPose hand = stickHand(int(i));
      sword->setLocalPosition({hand.x / f.pixelsPerUnit, hand.y / f.pixelsPerUnit, -0.01f});
      // The turn is given as for a character facing right; a left-facing parent mirrors it.
      sword->setLocalRotation(hand.degrees);
      sword->show();
    }
  };
  clips.push_back(std::make_shared<const AnimationClip>(std::move(fight)));

  AnimationClip sleep;
  sleep.name = "stickSleep";
  sleep.loop = true;
  sleep.length = 1;
  sleep.apply = [f](Object& o, float) { showPose(o, f.sleep, f.lyingDrop); };
  clips.push_back(std::make_shared<const AnimationClip>(std::move(sleep)));

  // Mining: the swing of the arm without a sword, then back to walking or standing as the character
  // is. It sends no event: the sword's "attackEnd" belongs to the fight.
  AnimationClip mine;
  mine.name = kMineTrigger;
  mine.loop = true;  // after the swing it carries on as the walk or the stand would
  mine.length = 1000;
  mine.apply = [f](Object& o, float t) {
    size_t i = size_t(std::max(0.0f, t) * kMineSwingFps);
    const stick* s = o.get<stick>();
    if (i < f.fight.size() && (!s || s->live)) showPose(o, f.fight[i]);
    else showGroundPose(o, f, t, s && s->moving());
  };
  clips.push_back(std::make_shared<const AnimationClip>(std::move(mine)));

  return clips;
}

Object& buildCharacter(Scene& scene, const std::string& name, const std::string& sheetName,
                       const CharacterLinks& links, int colour) {
  Figure f = loadFigure(sheetName, colour);
  float scale = stick::facingScale(name);

  Object& o = scene.create(name);
  o.hide();  // the controller shows the chosen one; creation handlers wait for that
  o.setLocalPosition({0, 0, 0});
  o.setLocalScale({scale, scale});

  auto& s = o.add<stick>();
  s.joy = links.joy;
  s.healthBar = links.healthBar;
  s.craftingInventorySelf = links.craftingInventorySelf;

  o.add<stickFeel>();

  auto& rb = o.add<RigidBody>();
  rb.mass = 1;
  rb.fixedRotation = true;
  // Collider sizes are local units: divide the world size by the object's scale.
  auto& bodyBox = o.add<BoxCollider>(Vec2{kBodyWidth / scale, kBodyHeight / scale});
  bodyBox.setFriction(0);  // no clinging to walls when jumping against them; braking stops the walk
  o.add<BoxCollider>(Vec2{kFeetWidth / scale, kFeetHeight / scale}, Vec2{0, -kBodyHeight / 2 / scale}, true);

  auto& light = o.add<PointLight>();
  light.radius = kOwnLightRadius;
  light.intensity = kOwnLightIntensity;
  light.color = {0.95f, 0.95f, 1, 1};

  o.add<AudioSource>();  // 0: the footstep loop
  o.add<AudioSource>();  // 1: pickups, hurts, sword blows

  auto& anim = o.add<Animator>();
  anim.clips = characterClips(f);
  anim.defaultClip = "stay";

  Object& figure = scene.create("figure", &o);
  figure.add<SpriteRenderer>(f.stay[0], kFigureOrder);
  for (int i = 1; i < kSwordChild; ++i) scene.create("part" + std::to_string(i), &o);
  Object& sword = scene.create("sword", &o);
  sword.setLocalScale({f.swordScale, f.swordScale});
  sword.add<SpriteRenderer>(f.sword, kFigureOrder + 1);
  sword.hide();
  return o;
}

}  // namespace

std::vector<Object*> buildCharacters(Scene& scene, const CharacterLinks& links) {
  if (!links.joy) Log::warn("CHARACTERS", "no joystick given: the characters will stand still");
  // The colour chosen in the menu dresses every character.
  int colour = stick_colors::fromSetting(store().getInt(stick_colors::kSetting, stick_colors::kFirst));
  std::vector<Object*> out;
  out.push_back(&buildCharacter(scene, "stick", "stick1", links, colour));
  out.push_back(&buildCharacter(scene, "stick2", "stick2", links, colour));
  out.push_back(&buildCharacter(scene, "stick3", "stick3", links, colour));
  return out;
}

void addCameraFollow(Object& camera, Object* sun, Object* moon, Object* clouds) {
  cameraFollow* follow = camera.get<cameraFollow>();
  if (!follow) follow = &camera.add<cameraFollow>();
  follow->sun = sun;
  follow->moon = moon;
  follow->oblaciGroup = clouds;
}

void bindJumpButton(Object& button) {
  Button* b = button.get<Button>();
  if (!b) b = &button.add<Button>();
  JumpButton* jump = button.get<JumpButton>();
  if (!jump) jump = &button.add<JumpButton>();
  Ref<JumpButton> handle(jump);
  b->onPointerDown = [handle] {
    if (JumpButton* j = handle.get()) j->OnPointerDown();
  };
  b->hotkeys = {Key::Space, Key::PadA};
}
