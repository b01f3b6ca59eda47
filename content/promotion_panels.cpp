/*
 * Both promotion panels are put together from the same five hidden pieces. A public function has
 * `buildPieces` create them under the given panel, then `attach` adds the behaviour to that panel
 * and hands it pointers to the pieces. The two-slot variant also puts a label on the picture in
 * between.
 */
#include "content/promotion_panels.hpp"

#include "ads/LoadCustomAd.hpp"
#include "ads/loadPicture.hpp"
#include "content/ui_kit.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"

namespace {
using namespace ui_kit;

constexpr Color kFrame{0.96f, 0.84f, 0.36f, 1};
constexpr float kBorder = 6;

struct Pieces {
  Object *bg, *okvir, *picture, *title, *caption;
};

// Background over the whole panel, the frame inside it, the picture inside the frame and the two
// labels above and below, every one hidden.
Pieces buildPieces(Scene& s, Object& panel) {
  Vec2 size = panel.get<UiRect>() ? panel.get<UiRect>()->size : Vec2{300, 220};
  float labelH = size.y * 0.14f;
  // A 300 x 220 panel has labels 30.8 high, a 288 x 146.4 frame and a 276 x 134.4 picture. The
  // panel must be wider than 24 and higher than about 33.4, or the picture's size is no longer
  // positive.
  Vec2 frame{size.x - 2 * kBorder, size.y - 2 * labelH - 2 * kBorder};
  Pieces p;
  // Qualified because the parameter `panel` hides the function of that name.
  p.bg = &ui_kit::panel(s, panel, "bg", {{0.5f, 0.5f}, {0, 0}, size}, palette::panel, false);
  p.okvir = &ui_kit::panel(s, panel, "okvir", {{0.5f, 0.5f}, {0, 0}, frame}, kFrame, false);
  p.picture = &ui_kit::picture(s, panel, "imageToDisplay", Sprite{},
                               {{0.5f, 0.5f}, {0, 0}, {frame.x - 2 * kBorder, frame.y - 2 * kBorder}}, true);
  p.title = &label(s, panel, "text", "MORE GAMES", labelH * 0.7f, {{0.5f, 0}, {0, kBorder / 2}, {size.x, labelH}, {0.5f, 0}},
                   palette::accent, TextAlign::Center, true);
  p.caption = &label(s, panel, "text2", "Tap to play", labelH * 0.6f,
                     {{0.5f, 1}, {0, -kBorder / 2}, {size.x, labelH}, {0.5f, 1}}, palette::text);
  for (Object* o : {p.bg, p.okvir, p.picture, p.title, p.caption}) o->hide();
  return p;
}

// `Panel` needs no common base, only these field names and `onPictureUrlClick`.
template <class Panel>
Panel& attach(Object& panel, const Pieces& p) {
  Panel& behaviour = panel.add<Panel>();
  behaviour.imageToDisplay = p.picture->get<Image>();
  behaviour.text = p.title->get<Text>();
  behaviour.text2 = p.caption->get<Text>();
  behaviour.okvir = p.okvir;
  behaviour.bg = p.bg;
  p.picture->add<Button>().onClick = callOn(behaviour, &Panel::onPictureUrlClick);
  return behaviour;
}
}  // namespace

LoadCustomAd& makeFiveSlotPromotion(Scene& s, Object& panel) {
  return attach<LoadCustomAd>(panel, buildPieces(s, panel));
}

loadPicture& makeTwoSlotPromotion(Scene& s, Object& panel) {
  Pieces p = buildPieces(s, panel);
  // Over the picture's top-right corner.
  Object& ad = label(s, *p.picture, "adLabel", "AD", 18, {{1, 0}, {-6, 4}, {44, 24}, {1, 0}}, palette::accent,
                     TextAlign::Right, true);
  // `buildPieces` hides only its own five pieces, so this label is hidden separately.
  ad.hide();
  loadPicture& behaviour = attach<loadPicture>(panel, p);
  behaviour.adLabel = &ad;
  return behaviour;
}
