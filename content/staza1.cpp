// The game scene "Staza1": the main camera with the controller, the world container, the kill zone,
// the sky, the effects, the characters, the UI, and last the terrain generator.
#include "content/staza1.hpp"

#include <string>

#include "ads/admob.hpp"
#include "content/characters.hpp"
#include "content/feel.hpp"
#include "content/game_assets.hpp"
#include "content/nightBanner.hpp"
#include "content/staza1_parts.hpp"
#include "content/templates.hpp"
#include "content/ui_kit.hpp"
#include "editing/editFeedback.hpp"
#include "editing/worldTouchHandler.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/game_loop.hpp"
#include "engine/Particles.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/WorldLoading.hpp"
#include "game/display.hpp"
#include "game/grid.hpp"
#include "living/deleteArea.hpp"
#include "living/zombieFeel.hpp"
#include "world/SpawnerBlock.hpp"
#include "world/cloudDrift.hpp"
#include "world/dayLight.hpp"

using namespace template_layout;

namespace {
constexpr float kCameraDepth = -10;
constexpr float kCameraHalfHeight = 9;
constexpr int kChipPool = 64, kPopPool = 8, kFightPool = 96;
constexpr float kKillZoneY = -45, kKillZoneHeight = 10;
constexpr Color kSkyBlue{0.45f, 0.7f, 0.95f, 1};

Sprite sprite(const std::string& name) { return SpriteSheet::global().find(name); }

Object& worldSprite(Scene& s, const std::string& name, Sprite picture, int order, Object* parent = nullptr) {
  Object& o = s.create(name, parent);
  o.add<SpriteRenderer>(picture, order);
  return o;
}

Object& buildCamera(Scene& s) {
  Object& cam = s.create("Main Camera");
  cam.setLocalPosition({0, 0, kCameraDepth});
  auto& camera = cam.add<Camera>();
  camera.halfHeight = kCameraHalfHeight;
  camera.background = kSkyBlue;
  s.setMainCamera(cam);
  cam.add<display>();
  cam.add<admob>();
  cam.add<AudioSource>();  // channel 0: the controller's sounds
  cam.add<worldTouchHandler>();  // mining and building by touch, called by the controller's frame
  return cam;
}

/// The sky behind everything, the sun, the moon fixed in the view and the clouds that travel with it.
struct Sky {
  Object* bg;
  Object* sun;
  Object* moon;
  Object* clouds;
};

Sky buildSky(Scene& s, Object& camera) {
  Sky sky{};
  // The sky picture is 1 x 32 u: stretched it covers the widest phone screen at any height.
  Object& bg = worldSprite(s, "bg", sprite("sky"), kSkyOrder);
  bg.setLocalScale({72, 1});
  bg.get<SpriteRenderer>()->rowBands = true;  // a gradient: drawn as fills, not a stretched picture
  sky.bg = &bg;
  sky.sun = &worldSprite(s, "sun", sprite("sun"), kSunOrder);
  sky.sun->setLocalPosition({0, 15, 0});
  Object& moon = worldSprite(s, "moon", sprite("moon"), kSunOrder, &camera);
  moon.setLocalPosition({-9, 5, 20});
  moon.setLocalScale({0.75f, 0.75f});
  moon.get<SpriteRenderer>()->color = {1, 1, 1, 0};  // the day light shows it by night only
  sky.moon = &moon;
  // The sky carries its own tint by the clock; the sun and moon shine whatever the light.
  for (Object* o : {sky.bg, sky.sun, sky.moon}) o->get<SpriteRenderer>()->lit = false;
  auto& light = camera.add<dayLight>();
  light.moon = &moon;
  light.sun = sky.sun;

  Object& clouds = s.create("oblaciGroup");
  clouds.setLocalPosition({0, 0, 405});
  const struct {
    int picture;
    Vec2 at;
  } layout[] = {{0, {-19, 6.4f}}, {1, {-4, 7.6f}}, {2, {9, 6.0f}}, {0, {22, 7.2f}}, {2, {-31, 7.0f}}};
  int n = 0;
  for (const auto& c : layout) {
    Object& cloud = worldSprite(s, "cloud" + std::to_string(n++), sprite("cloud" + std::to_string(c.picture)), kCloudOrder,
                                &clouds);
    cloud.setLocalPosition({c.at.x, c.at.y, 0});
    cloud.get<SpriteRenderer>()->color = {1, 1, 1, 0.92f};
  }
  clouds.add<cloudDrift>();
  sky.clouds = &clouds;
  return sky;
}

/// Mining's chips, building's pops and the frame round the cell a touch would act on, for the camera's
/// `editFeedback`. The pools are filled here, once.
void buildEditFeedback(Scene& s, Object& camera) {
  auto& feedback = camera.add<editFeedback>();
  Object& chips = s.create("chips");
  auto& chipPool = chips.add<Particles>();
  chipPool.sprite = sprite("fx/chip");
  chipPool.sortingOrder = kEffectOrder;
  chipPool.fill(kChipPool);
  Object& pops = s.create("pops");
  auto& popPool = pops.add<Particles>();
  popPool.sortingOrder = kPlantOrder + 1;  // over the new block, under the creatures
  popPool.fadeTail = 1;
  popPool.fill(kPopPool);
  Object& frame = worldSprite(s, "targetCell", sprite("fx/cellOutline"), kEffectOrder + 1);
  frame.get<SpriteRenderer>()->lit = false;  // as clear by night as by day
  frame.hide();
  feedback.chips = &chipPool;
  feedback.pops = &popPool;
  feedback.outline = &frame;
}

/// The sparks, dust and pieces of fights, which each zombie finds by name.
void buildFightBursts(Scene& s) {
  auto& pool = s.create(zombieFeel::kBurstsName).add<Particles>();
  pool.sprite = sprite("fx/chip");
  pool.sortingOrder = kEffectOrder;
  pool.fill(kFightPool);
}

/// The effects holder: child 0 is the explosion, copied where a TNT goes off.
Object& buildEffects(Scene& s) {
  Object& effects = s.create("effects");
  Object& blast = worldSprite(s, "explosion", sprite("explosion0"), kEffectOrder, &effects);
  std::vector<Sprite> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(sprite("explosion" + std::to_string(i)));
  auto& anim = blast.add<Animator>();
  anim.clips.push_back(std::make_shared<const AnimationClip>(AnimationClip::frames("explode", frames, 4 / 1.2f, false)));
  anim.defaultClip = "explode";
  effects.hide();
  return effects;
}

void wireController(display& d, const GameUi& ui, Object& folder, const Sky& sky, Object& effects, Object& indicator,
                    const std::vector<Object*>& characters) {
  const TemplateTables& tables = gameTemplates();
  d.blocksFolder = &folder;
  d.items = tables.items;
  d.blocks = tables.blocks;
  staza1_ui::wireUi(d, ui);
  d.movObjectIndicator = &indicator;
  d.bg = sky.bg;
  d.effects = &effects;
  d.doorSprite = {sprite("block/door"), sprite("block/doorOpen"), sprite("block/door2"), sprite("block/door2Open")};
  d.carrotSprite = {sprite("block/carrot"), sprite("block/carrotRipe")};
  d.psenicaSprite = {sprite("block/psenica"), sprite("block/psenicaRipe")};
  d.trapdoorSprite = {sprite("block/trapdoor"), sprite("block/trapdoorOpen")};
  d.swordsSprite = {sprite("sword/wood"), sprite("sword/stone")};
  d.soundClips = gameSounds().table;
  for (Object* c : characters) d.characters.emplace_back(c);
  if (!characters.empty()) d.selectedCharacter = characters.front();
}

/// The world's two edges, walls from the kill zone's floor up to the ceiling beside the first and the last
/// column: animals and zombies walking, chasing or thrown past the edge stay over the world (and so in
/// the saved game) instead of falling out of it. No "block": a zombie does not try to jump them.
void buildWorldEdges(Scene& s) {
  // Thin: tree crowns at the edge columns lean into the cells beyond, which must stay free for them.
  constexpr float kThickness = 0.4f;
  const float bottom = kKillZoneY - kKillZoneHeight / 2, top = float(grid::kHighestRow) * grid::kCell;
  const float firstFace = (float(grid::kFirstColumn) - 0.5f) * grid::kCell;
  const float lastFace = (float(grid::kLastColumn) + 0.5f) * grid::kCell;
  for (int side : {-1, 1}) {
    float face = side < 0 ? firstFace : lastFace;
    Object& edge = s.create(side < 0 ? "worldEdgeLeft" : "worldEdgeRight");
    edge.setLocalPosition({face + float(side) * kThickness / 2, (bottom + top) / 2, 0});
    edge.add<BoxCollider>(Vec2{kThickness, top - bottom}).setFriction(0);  // nothing hangs on it
  }
}
}  // namespace

void buildStaza1(Scene& s) {
  ensureGameArt();
  Object& camera = buildCamera(s);
  display& d = *camera.get<display>();

  Object& folder = s.create("blocksFolder");

  // The kill zone under the world: whatever falls below the bedrock is taken away.
  Object& killZone = s.create("DeleteChecker");
  killZone.setLocalPosition({0, kKillZoneY, 0});
  killZone.add<BoxCollider>(Vec2{800, kKillZoneHeight}, Vec2{0, 0}, true);
  killZone.add<deleteArea>();
  buildWorldEdges(s);

  Sky sky = buildSky(s, camera);
  buildEditFeedback(s, camera);
  buildFightBursts(s);
  Object& effects = buildEffects(s);

  // The picture of a move between slots: placed in the world under the finger, drawn above the panels
  // by its mirror on the UI.
  Object& indicator = worldSprite(s, "movObjectIndicator", Sprite{}, kIndicatorOrder);
  indicator.hide();

  GameUi ui;
  Sprite blank = sprite("ui/blankTrans");
  staza1_parts::buildHud(s, ui, blank);
  staza1_parts::buildPanels(s, ui, blank);
  staza1_parts::buildOverlays(s, ui);
  // Over everything but the drag picture (no finger drags behind it): the cover a large saved world
  // is built behind.
  Object& cover = ui_kit::panel(s, s.canvas(), WorldLoading::kCoverName, ui_kit::fullScreen(), kSkyBlue);
  ui_kit::label(s, cover, "loadingText", "LOADING...", 56, {{0.5f, 0.5f}, {0, 0}, {600, 80}}, ui_kit::palette::text,
                TextAlign::Center, true);
  cover.add<WorldLoading>();
  cover.hide();
  Object& mirror = ui_kit::picture(s, s.canvas(), "movObjectIndicatorView", Sprite{}, {{0, 0}, {0, 0}, {64, 64}});
  mirror.add<UiWorldMirror>().target = &indicator;

  CharacterLinks links{ui.joy, ui.healthBar, ui.craftingInventorySelf};
  std::vector<Object*> characters = buildCharacters(s, links);
  addCameraFollow(camera, sky.sun, sky.moon, sky.clouds);

  wireController(d, ui, folder, sky, effects, indicator, characters);
  auto& banner = camera.add<nightBanner>();
  banner.banner = ui.nightfallBanner;
  banner.coins = ui.nightfallCoins;
  // The chest panel has its own sounds in the table.
  addSoundEffects(camera, {ui.longInventory, ui.craftingInventory, ui.craftingInventorySelf, ui.pauseUI, ui.gameEndUI},
                  ui.blockError, {ui.chestInventory});

  // Last: it fills the world container when the creation handlers run.
  s.create("SpawnerBlock").add<SpawnerBlock>();
}
