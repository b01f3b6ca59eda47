// The block and item-drop templates. Every block sits centred in its 1.6 u cell; its sprite is the
// 16 px tile "block/<template>" at 10 px per unit. One builder per kind of template below: the
// behaviours of later features are added in the builder of their kind.
#include "content/templates.hpp"

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "content/game_assets.hpp"
#include "content/templates_parts.hpp"
#include "engine/Animator.hpp"
#include "engine/AudioSource.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "game/grid.hpp"
#include "living/Lava.hpp"
#include "living/Tnt.hpp"
#include "living/chest.hpp"
#include "living/crop.hpp"
#include "living/egg.hpp"
#include "living/piston.hpp"
#include "living/sign.hpp"
#include "living/water.hpp"
#include "world/drvoLisce.hpp"
#include "world/tree.hpp"

using namespace template_layout;

namespace {
using grid::kCell;
constexpr float kDropSize = 0.7f;
constexpr float kDropMass = 0.5f;
constexpr float kPistonScale = 10;  // the plate's push of 0.05 shows as half a unit
constexpr int kFuseSparks = 4;

Sprite tile(const std::string& name) { return SpriteSheet::global().find("block/" + name); }

using Build = std::function<void(Object&)>;

Template make(const catalogue::Entry& e, Build build) {
  Template t;
  t.name = std::string(e.block);
  t.tag = std::string(e.tag);
  t.build = std::move(build);
  return t;
}

/// A plain block: its tile and a box over the cell, solid or a trigger.
Build cellBlock(Sprite sprite, bool trigger, int order = kBlockOrder) {
  return [sprite, trigger, order](Object& o) {
    o.add<SpriteRenderer>(sprite, order);
    o.add<BoxCollider>(Vec2{kCell, kCell}, Vec2{0, 0}, trigger);
  };
}

Template plainBlock(const catalogue::Entry& e, bool trigger, int order = kBlockOrder) {
  return make(e, cellBlock(tile(std::string(e.block)), trigger, order));
}

// ---- one builder per kind ----------------------------------------------------------------------------

Template chestBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile("chest"), true);
  return make(e, [base](Object& o) {
    base(o);
    addChestBehaviour(o);  // the 14 slots; its panel's buttons are bound per scene
  });
}

Template leavesBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile(std::string(e.block)), false);
  return make(e, [base](Object& o) {
    base(o);
    o.add<drvoLisce>();
  });
}

Template saplingBlock(const catalogue::Entry& e, bool desert) {
  Build base = cellBlock(tile(std::string(e.block)), true, kPlantOrder);
  return make(e, [base, desert](Object& o) {
    base(o);
    o.add<tree>().desertTree = desert;
  });
}

/// Carrot and wheat: the young picture, ripening with their behaviour.
Template cropBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile(std::string(e.block)), true, kPlantOrder);
  bool isCarrot = e.block == std::string_view("carrot");
  return make(e, [base, isCarrot](Object& o) {
    base(o);
    if (isCarrot)
      o.add<carrot>();
    else
      o.add<psenica>();
  });
}

Template lavaBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile("lava"), false);
  return make(e, [base](Object& o) {
    base(o);
    o.add<Lava>();
  });
}

Template waterBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile("water"), true, kWaterOrder);
  return make(e, [base](Object& o) {
    base(o);
    o.add<AudioSource>();  // the stone-forming sound
    o.add<water>();
  });
}

/// The sparks of a lit fuse over the block's top edge: where spark `i` is at fuse time `t`, and how
/// bright. Each flickers up and sideways from the fuse's mouth and is born again every few frames.
struct FuseSpark {
  Vec2 at;
  float scale;
  Color color;
};
FuseSpark fuseSpark(int i, float t) {
  constexpr float kBorn = 0.09f;  // seconds a spark flies before the next one takes its place
  float phase = t / kBorn + float(i) * 0.37f;
  auto hash = [](int n) {
    uint32_t h = uint32_t(n) * 2654435761u;
    h ^= h >> 15;
    return float(h & 0xffff) / 65535.0f;
  };
  int generation = int(phase) * 7 + i * 13;
  float age = phase - std::floor(phase);  // 0..1 through its flight
  float side = hash(generation) * 2 - 1;
  float rise = 0.3f + 0.5f * hash(generation + 1);
  FuseSpark s;
  s.at = {side * 0.55f * age, kCell / 2 + 0.1f + rise * age};
  s.scale = 1.2f - 0.7f * age;
  s.color = hash(generation + 2) < 0.5f ? Color{1, 1, 1, 1 - 0.6f * age} : Color{1, 0.7f, 0.3f, 1 - 0.6f * age};
  return s;
}

Template tntBlock(const catalogue::Entry& e) {
  Sprite sprite = tile("tnt");
  Sprite sparkSprite = SpriteSheet::global().find("fx/spark");
  Build base = cellBlock(sprite, false);
  return make(e, [base, sparkSprite](Object& o) {
    base(o);
    o.add<AudioSource>().clip = gameSounds().tntExplosion;
    for (int i = 0; i < kFuseSparks; ++i) {
      Object& spark = o.scene().create("fuseSpark", &o);
      auto& r = spark.add<SpriteRenderer>(sparkSprite, kEffectOrder);
      r.lit = false;  // as bright by night as by day
      spark.hide();
    }
    // The lit fuse, for exactly its time: the block flashes and sparks fly from its top until the blast
    // ("blown") ends the look, on the frame it comes. The clip itself never ends it: an animation's
    // clock and the fuse's wait round their times apart, a frame early or late.
    auto look = [](Object& obj, bool lit, float t) {
      if (auto* sr = obj.get<SpriteRenderer>()) sr->color = lit && int(t * 8) % 2 == 1 ? Color{1, 1, 1, 0.4f} : Color{};
      for (int i = 0; i < obj.childCount(); ++i) {
        Object* spark = obj.child(i);
        if (!spark || spark->name != "fuseSpark") continue;
        spark->setShown(lit);
        if (!lit) continue;
        FuseSpark s = fuseSpark(i, t);
        spark->setLocalPosition({s.at.x, s.at.y, 0});
        spark->setLocalScale({s.scale, s.scale});
        if (auto* sr = spark->get<SpriteRenderer>()) sr->color = s.color;
      }
    };
    AnimationClip fuse;
    fuse.name = "exploding";
    fuse.length = Tnt::kFuse;
    fuse.loop = true;
    fuse.apply = [look](Object& obj, float t) { look(obj, true, t); };
    AnimationClip blown;
    blown.name = Tnt::kFuseOut;
    blown.length = 0;
    blown.loop = false;
    blown.apply = [look](Object& obj, float) { look(obj, false, 0); };
    auto& anim = o.add<Animator>();
    anim.clips.push_back(std::make_shared<const AnimationClip>(std::move(fuse)));
    anim.clips.push_back(std::make_shared<const AnimationClip>(std::move(blown)));
    o.add<Tnt>();
  });
}

Template signBlock(const catalogue::Entry& e) {
  Build base = cellBlock(tile("sign"), true);
  return make(e, [base](Object& o) {
    base(o);
    Object& label = o.scene().create("signText", &o);
    label.setLocalPosition({0, 0.2f, 0});  // on the board's dark face (1.4 x 1.0 u)
    TextLabel& text = label.add<TextLabel>();
    text.box = {1.3f, 0.9f};
    text.height = 0.75f;          // a short word fills the board
    text.readableHeight = 0.26f;  // below this a long word is broken rather than shrunk
    text.color = {0.96f, 0.92f, 0.8f, 1};
    addSignBehaviour(o);
  });
}

/// Stairs rise to the left: the lower half full width, the upper half on the left.
Template stairsBlock(const catalogue::Entry& e) {
  Sprite sprite = tile(std::string(e.block));
  return make(e, [sprite](Object& o) {
    o.add<SpriteRenderer>(sprite, kBlockOrder);
    o.add<BoxCollider>(Vec2{kCell, kCell / 2}, Vec2{0, -kCell / 4});
    o.add<BoxCollider>(Vec2{kCell / 2, kCell / 2}, Vec2{-kCell / 4, kCell / 4});
  });
}

/// The bed covers its own cell and the one to the right; mirrored, the one to the left.
Template bedBlock(const catalogue::Entry& e) {
  Sprite sprite = tile("bed");
  return make(e, [sprite](Object& o) {
    o.add<SpriteRenderer>(sprite, kBlockOrder);
    // From the cell's floor to a little above the mattress.
    o.add<BoxCollider>(Vec2{2 * kCell, 1.0f}, Vec2{kCell / 2, -kCell / 2 + 0.5f});
  });
}

/// Collider 0 is the solid leaf, collider 1 the trigger the character passes through once it opens.
Template trapdoorBlock(const catalogue::Entry& e) {
  Sprite sprite = tile("trapdoor");
  return make(e, [sprite](Object& o) {
    o.add<SpriteRenderer>(sprite, kBlockOrder);
    o.add<BoxCollider>(Vec2{kCell, kCell});
    o.add<BoxCollider>(Vec2{kCell, kCell}, Vec2{0, 0}, true).setEnabled(false);
  });
}

/// A fence post stands in front of the pieces that join it to its neighbours.
Template fencePost(const catalogue::Entry& e) {
  Template t = plainBlock(e, false);
  t.z = -5;
  return t;
}

/// The piece between two posts 1.6 apart, centred between them: it reaches into the 0.2 circle round
/// both posts' centres without covering them.
Template fencePiece(const catalogue::Entry& e) {
  Sprite sprite = tile(std::string(e.block));
  return make(e, [sprite](Object& o) {
    o.add<SpriteRenderer>(sprite, kBlockOrder);
    o.add<BoxCollider>(Vec2{1.4f, 0.6f}, Vec2{0, 0}, true);
  });
}

/// Drawn at scale 10 (so that the plate's push shows): the collider and art are built at a tenth.
Template pistonBlock(const catalogue::Entry& e) {
  Sprite body = tile("piston"), plate = tile("pistonPlate");
  Template t = make(e, [body, plate](Object& o) {
    const float tenth = 1.0f / kPistonScale;
    o.add<BoxCollider>(Vec2{kCell * tenth, kCell * tenth});
    o.add<piston>();
    Object& p = o.scene().create("plate", &o);  // child 0: pushed up by the piston
    p.setLocalScale({tenth, tenth});
    p.add<SpriteRenderer>(plate, kBlockOrder + 1);
    Object& b = o.scene().create("pistonBody", &o);
    b.setLocalScale({tenth, tenth});
    b.add<SpriteRenderer>(body, kBlockOrder);
  });
  t.scale = {kPistonScale, kPistonScale};
  return t;
}

/// A torch: walk-through, and it lights a round area at night, its flame glowing.
Template torchBlock(const catalogue::Entry& e) {
  Template t = plainBlock(e, true);
  Sprite glow = SpriteSheet::global().find("fx/glow");
  auto build = t.build;
  t.build = [build, glow](Object& o) {
    if (build) build(o);
    auto& light = o.add<PointLight>();
    light.radius = kTorchLightRadius;
    light.intensity = 0.95f;
    light.color = {1, 0.84f, 0.58f, 1};
    light.glow = glow;
    light.glowSize = 4.2f;
    light.glowStrength = 0.42f;
    light.glowOrder = kPlantOrder;  // the flame glows behind the creatures and the character
  };
  return t;
}

/// The tree container of a restored tree: no picture, no collider.
Template treeContainer(const catalogue::Entry& e) { return make(e, nullptr); }

Template placeholder(const catalogue::Entry& e) { return make(e, nullptr); }
}  // namespace

namespace template_parts {

Template blockTemplate(const catalogue::Entry& e) {
  if (e.isPlaceholder()) return placeholder(e);
  const std::string n(e.block);
  if (n == "chest") return chestBlock(e);
  if (n == "leaves" || n == "leaves2") return leavesBlock(e);
  if (n == "grana") return saplingBlock(e, false);
  if (n == "granaDesert") return saplingBlock(e, true);
  if (n == "carrot" || n == "psenica") return cropBlock(e);
  if (n == "water") return waterBlock(e);
  if (n == "lava") return lavaBlock(e);
  if (n == "tnt") return tntBlock(e);
  if (n == "sign") return signBlock(e);
  if (n == "stepenice" || n == "stepenice2") return stairsBlock(e);
  if (n == "bed") return bedBlock(e);
  if (n == "trapdoor") return trapdoorBlock(e);
  if (n == "fence" || n == "stoneFence") return fencePost(e);
  if (n == "fence2" || n == "stoneFence2") return fencePiece(e);
  if (n == "piston") return pistonBlock(e);
  if (n == "tree") return treeContainer(e);
  if (n == "chicken") return chickenTemplate(e);
  if (n == "sheep" || n == "pig") return herdAnimalTemplate(e);
  if (n == "zombie1") return zombieTemplate(e);
  // Walk-through blocks: trunks (placed wood is made solid), ladders, torches, tufts, dead bushes.
  if (n == "wood") return plainBlock(e, true);
  if (n == "torch") return torchBlock(e);
  if (n == "merdevine") return plainBlock(e, true);
  if (n == "trava" || n == "granaDead") return plainBlock(e, true, kPlantOrder);
  return plainBlock(e, false);
}

Template dropTemplate(const catalogue::Entry& e) {
  Template t;
  t.name = catalogue::dropName(e.index);
  Sprite icon = SpriteSheet::global().find("item/" + std::string(e.item));
  bool isEgg = e.item == std::string_view("egg");
  t.build = [icon, isEgg](Object& o) {
    o.add<SpriteRenderer>(icon, kDropOrder);
    o.add<RigidBody>().mass = kDropMass;
    o.add<BoxCollider>(Vec2{kDropSize, kDropSize});
    if (isEgg) o.add<egg>();  // a thrown egg breaks on a block
  };
  return t;
}

}  // namespace template_parts

const TemplateTables& gameTemplates() {
  // Templates are kept at stable addresses for the whole process: scenes hold pointers to them.
  static std::deque<Template> store;
  static TemplateTables tables = [] {
    ensureGameArt();
    TemplateTables t;
    t.blocks.assign(catalogue::kCount, nullptr);
    t.items.assign(catalogue::kCount, nullptr);
    for (const catalogue::Entry& e : catalogue::entries()) {
      store.push_back(template_parts::blockTemplate(e));
      t.blocks[size_t(e.index)] = &store.back();
      if (e.isItem()) {
        store.push_back(template_parts::dropTemplate(e));
        t.items[size_t(e.index)] = &store.back();
      }
    }
    return t;
  }();
  return tables;
}
