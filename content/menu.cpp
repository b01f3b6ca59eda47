// The menu scene "Menu": the title over a strip of the game's own ground, the play, continue,
// how-to-play and exit buttons with the left-handed switch under them, the three characters with their
// prices, the colour arrows and swatch, the coin balance, the confirmation and how-to panels, the
// places of the advert button and the promotion panels, and the loading overlay on top. Laid out in
// the 1280 x 720 reference frame.
#include "content/menu.hpp"

#include <string>
#include <vector>

#include "ads/AppLovin.hpp"
#include "ads/admob.hpp"
#include "content/feel.hpp"
#include "content/game_assets.hpp"
#include "content/setting_switches.hpp"
#include "content/promotion_panels.hpp"
#include "content/ui_kit.hpp"
#include "engine/AudioSource.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui.hpp"
#include "game/display.hpp"
#include "living/Rotate.hpp"
#include "menus/Loading.hpp"
#include "menus/leftRightUI.hpp"
#include "menus/menuButtonUI.hpp"
#include "menus/selectMenuUI.hpp"

using namespace ui_kit;

namespace {
constexpr float kCameraDepth = -10;
constexpr Color kSky{0.45f, 0.7f, 0.95f, 1};
constexpr Color kDimScreen{0, 0, 0, 0.62f};
constexpr float kTile = 80;                   // one ground cell of the backdrop, reference pixels
constexpr Vec2 kMenuButton{380, 80};          // about 7 mm high on a 5-inch phone
constexpr Vec2 kSettingSwitch{380, 60};
constexpr Vec2 kCard{190, 250};
constexpr const char* kPrices[] = {"", "500", "1000"};  // characters 2 and 3

Sprite sprite(const std::string& name) { return SpriteSheet::global().find(name); }

/// Binds a button's click to a handler of the behaviour `T` on the same object.
template <class T>
void onClick(Object& button, void (T::*handler)()) {
  button.get<Button>()->onClick = callOn(*button.get<T>(), handler);
}

/// The game's own ground along the bottom of the screen: grass over dirt, a tree at each side, clouds.
void buildBackdrop(Scene& s, Object& canvas) {
  Object& strip = group(s, canvas, "backdrop", {{0.5f, 1}, {0, 0}, {1280, 3 * kTile}, {0.5f, 1}});
  for (int i = -2; i < 18; ++i) {
    float x = i * kTile;
    picture(s, strip, "ground", sprite("block/grass"), {{0, 0}, {x, kTile}, {kTile, kTile}, {0, 0}});
    picture(s, strip, "ground", sprite("block/dirt"), {{0, 0}, {x, 2 * kTile}, {kTile, kTile}, {0, 0}});
  }
  for (float x : {-20.0f}) {
    picture(s, strip, "trunk", sprite("block/wood"), {{0, 0}, {x, 0}, {kTile, kTile}, {0, 0}});
    for (float dx : {-kTile, 0.0f, kTile})
      picture(s, strip, "crown", sprite("block/leaves"), {{0, 0}, {x + dx, -kTile}, {kTile, kTile}, {0, 0}});
    picture(s, strip, "crown", sprite("block/leaves"), {{0, 0}, {x, -2 * kTile}, {kTile, kTile}, {0, 0}});
  }
  const struct {
    const char* picture;
    Vec2 at;
  } clouds[] = {{"cloud0", {140, 70}}, {"cloud1", {560, 40}}, {"cloud2", {1010, 90}}};
  for (const auto& c : clouds)
    picture(s, canvas, "cloud", sprite(c.picture), {{0, 0}, c.at, {240, 80}, {0, 0}}, false, {1, 1, 1, 0.85f});
}

Object& menuButton(Scene& s, Object& parent, const std::string& name, const std::string& caption, float y,
                   void (menuButtonUI::*handler)()) {
  Object& b = textButton(s, parent, name, caption, {{0, 0}, {300, y}, kMenuButton});
  b.add<menuButtonUI>();
  onClick(b, handler);
  return b;
}

/// A full-screen dimmed panel with a box in the middle; its buttons are its direct children.
Object& modalPanel(Scene& s, Object& canvas, const std::string& name, Vec2 box, const std::string& title) {
  Object& p = panel(s, canvas, name, fullScreen(), kDimScreen);
  panel(s, p, "box", {{0.5f, 0.5f}, {0, 0}, box}, palette::panelLight);
  label(s, p, "title", title, 48, {{0.5f, 0.5f}, {0, -box.y / 2 + 56}, {box.x - 40, 64}}, palette::accent,
        TextAlign::Center, true);
  return p;
}

Object& buildConfirm(Scene& s, Object& canvas) {
  Object& sure = modalPanel(s, canvas, "newGameSure", {720, 360}, "START A NEW GAME?");
  label(s, sure, "warning", "Your saved world will be lost.", 32, {{0.5f, 0.5f}, {0, -24}, {640, 48}});
  label(s, sure, "kept", "Coins and characters are kept.", 28, {{0.5f, 0.5f}, {0, 22}, {640, 44}}, palette::textDim);
  Object& yes = textButton(s, sure, "yesButton", "YES", {{0.5f, 0.5f}, {-150, 110}, {240, 88}});
  yes.add<menuButtonUI>();
  onClick(yes, &menuButtonUI::onClickYes);
  Object& no = textButton(s, sure, "noButton", "NO", {{0.5f, 0.5f}, {150, 110}, {240, 88}});
  no.add<menuButtonUI>();
  onClick(no, &menuButtonUI::onClickNo);
  no.get<Button>()->hotkeys = {Key::Escape, Key::PadB};
  sure.hide();
  return sure;
}

Object& buildHowTo(Scene& s, Object& canvas) {
  Object& howTo = modalPanel(s, canvas, "howTo", {1060, 600}, "HOW TO PLAY");
  // The desktop plays with keys and the mouse, a phone by touch. Beside the controls, the rules a
  // player can't guess: what must be near for a chest, a crafting table, TNT and a bed to answer.
  const bool phone = Platform::kind() != PlatformKind::Other;
  std::vector<const char*> lines;
  if (phone) {
    lines = {
        "Walk with the joystick, jump with the jump button.",
        "Touch a block near you to mine it, an empty cell to build.",
        "Open the inventory to make a crafting table from wood.",
        "Next to a crafting table, the inventory shows all recipes.",
        "Stand at a chest and open the inventory to store things.",
        "Stand on TNT and touch the flame to light it, then run!",
        "Zombies come at night: fight them with a sword.",
        "Between 08:00 PM and 05:00 AM, walk into a bed and touch sleep.",
        "Eat to keep your health up. Pause to save and leave.",
    };
  } else {
    lines = {
        "Walk with A and D or the arrow keys, jump with Space.",
        "Click a block near you to mine it, an empty cell to build.",
        "Press I for the inventory: make a crafting table from wood.",
        "Next to a crafting table, the inventory shows all recipes.",
        "Stand at a chest and press I to store things in it.",
        "Stand on TNT and press L to light it, then run!",
        "Zombies come at night: fight them with a sword (F).",
        "Between 08:00 PM and 05:00 AM, walk into a bed and press B.",
        "Eat (E) to keep your health up. Esc pauses; save there.",
    };
  }
  float y = -180;
  for (const char* line : lines) {
    label(s, howTo, "line", line, 30, {{0.5f, 0.5f}, {0, y}, {980, 42}}, palette::text, TextAlign::Left);
    y += 42;
  }
  Object& close = textButton(s, howTo, "closeHowTo", "OK", {{0.5f, 0.5f}, {0, 236}, {240, 84}});
  close.add<menuButtonUI>();
  onClick(close, &menuButtonUI::ExitTutorial);
  close.get<Button>()->hotkeys = {Key::Escape, Key::Enter, Key::PadB};
  howTo.hide();
  return howTo;
}

/// The three character cards: the figure on a card behind each button, the button's highlight
/// (child 0) and, for characters 2 and 3, the lock with the price (child 1, its child 0 the price).
/// Returns the cards' figures, which the colour arrows dress.
std::vector<Object*> buildCharacters(Scene& s, Object& canvas) {
  label(s, canvas, "charactersTitle", "CHARACTER", 34, {{0, 0}, {960, 168}, {600, 48}}, palette::text,
        TextAlign::Center, true);
  std::vector<Object*> buttons, figures;
  for (int n = 1; n <= 3; ++n) {
    Vec2 at{960 + (n - 2) * 205.0f, 330};
    Object& card = picture(s, canvas, "card" + std::to_string(n), sprite("ui/panel"), {{0, 0}, at, kCard});
    figures.push_back(&picture(s, card, "figure", sprite("stick" + std::to_string(n) + "/stay0"),
                               {{0.5f, 0.5f}, {0, 0}, {kCard.x * 0.9f, kCard.x * 0.9f * 58 / 40}}));

    Object& button = picture(s, canvas, "select" + std::to_string(n), sprite("ui/blankTrans"), {{0, 0}, at, kCard}, true);
    button.add<Button>();
    Object& highlight = picture(s, button, "highlight", sprite("ui/slotSelect"),
                                {{0.5f, 0.5f}, {0, 0}, {kCard.x + 16, kCard.y + 16}});
    highlight.hide();
    if (n > 1) {
      Object& lock = panel(s, button, "lock", {{0.5f, 0.5f}, {0, 0}, kCard}, Color{0.05f, 0.05f, 0.08f, 0.62f}, false);
      label(s, lock, "price", kPrices[n - 1], 40, {{0.5f, 0.5f}, {-28, 78}, {120, 50}, {0, 0.5f}}, palette::accent,
            TextAlign::Left, true);
      picture(s, lock, "priceCoin", sprite("ui/coin"), {{0.5f, 0.5f}, {-54, 78}, {40, 40}});
      picture(s, lock, "padlock", sprite("ui/lock"), {{0.5f, 0.5f}, {0, -10}, {72, 72}});
    }
    auto& select = button.add<selectMenuUI>();
    select.selectedInt = n;
    onClick(button, &selectMenuUI::OnClickSelect);
    buttons.push_back(&button);
  }
  for (Object* b : buttons)
    for (Object* other : buttons) b->get<selectMenuUI>()->buttonList.emplace_back(other);
  return figures;
}

void buildColourChoice(Scene& s, Object& canvas, const std::vector<Object*>& figures) {
  label(s, canvas, "colourTitle", "COLOUR", 30, {{0, 0}, {960, 500}, {300, 44}}, palette::text, TextAlign::Center, true);
  Object& swatch = picture(s, canvas, "colorSwatch", sprite("ui/white"), {{0, 0}, {960, 560}, {130, 76}}, false);
  Object& left = iconButton(s, canvas, "Left", sprite("ui/arrowLeft"), {{0, 0}, {850, 560}, {84, 84}});
  Object& right = iconButton(s, canvas, "Right", sprite("ui/arrowRight"), {{0, 0}, {1070, 560}, {84, 84}});
  for (Object* arrow : {&left, &right}) {
    auto& ui = arrow->add<leftRightUI>();
    ui.color = &swatch;
    ui.leftButton = &left;
    for (Object* f : figures) ui.figures.emplace_back(f);
  }
  onClick(left, &leftRightUI::onClickLeft);
  onClick(right, &leftRightUI::onClickRight);
}

/// Hidden places that the advert and promotion code fills: the rewarded-advert button beside the
/// coins, and the two promotion panels with their inner pieces.
void buildAdvertPlaces(Scene& s, Object& canvas, display& d) {
  // A button face with the film icon square at its left and the reward beside it: the round icon
  // stretched over the whole button was squashed wide, and the caption lay over it.
  Object& watch = iconButton(s, canvas, "watchAdButton", sprite("ui/button"), {{1, 0}, {-24, 86}, {220, 64}, {1, 0}});
  picture(s, watch, "icon", sprite("ui/video"), {{0, 0.5f}, {8, 0}, {52, 52}, {0, 0.5f}}, false);
  label(s, watch, "caption", "+50", 30, {{0, 0.5f}, {68, 0}, {140, 50}, {0, 0.5f}}, palette::accent, TextAlign::Center,
        true);
  watch.add<menuButtonUI>();
  onClick(watch, &menuButtonUI::OnClickRewarded);
  watch.hide();
  d.watchAdButton = &watch;

  // The five-slot panel at the bottom centre, the two-slot one at the bottom right.
  makeFiveSlotPromotion(s, group(s, canvas, "customAdPanel", {{0, 0}, {650, 660}, {270, 110}}));
  makeTwoSlotPromotion(s, group(s, canvas, "pictureAdPanel", {{0, 0}, {1125, 660}, {270, 110}}));
}
}  // namespace

void buildMenu(Scene& s) {
  ensureGameArt();
  Object& cam = s.create("Main Camera");
  cam.setLocalPosition({0, 0, kCameraDepth});
  cam.add<Camera>().background = kSky;
  s.setMainCamera(cam);
  display& d = cam.add<display>();
  cam.add<admob>();
  cam.add<AppLovin>();
  cam.add<AudioSource>();
  addSoundEffects(cam, {}, nullptr);  // the buttons' taps

  Object& canvas = s.canvas();
  buildBackdrop(s, canvas);
  label(s, canvas, "title", "BLOCKSTRIP", 92, {{0.5f, 0}, {0, 84}, {900, 120}}, palette::text, TextAlign::Center, true);

  // The coin balance at the top right.
  Object& coins = label(s, canvas, "coinText", "0", 40, {{1, 0}, {-190, 26}, {170, 52}, {0, 0}}, palette::accent,
                        TextAlign::Left, true);
  picture(s, canvas, "coinIcon", sprite("ui/coin"), {{1, 0}, {-200, 30}, {44, 44}, {1, 0}}).add<Rotate>();  // spins
  d.coinText = coins.get<Text>();

  Object& play = menuButton(s, canvas, "play", "PLAY", 236, &menuButtonUI::newGame);
  play.get<Button>()->hotkeys = {Key::Enter, Key::PadA};
  menuButton(s, canvas, "loadGame", "CONTINUE", 328, &menuButtonUI::loadGame);
  Object& howToButton = menuButton(s, canvas, "howToButton", "HOW TO PLAY", 420, &menuButtonUI::HowToPlay);
  menuButton(s, canvas, "exitButton", "EXIT", 512, &menuButtonUI::exitGame);
  // Settings rather than ways on: two slimmer switches under the four.
  leftHandedSwitch(s, canvas, {{0, 0}, {300, 598}, kSettingSwitch});
  keepWorldSwitch(s, canvas, {{0, 0}, {300, 668}, kSettingSwitch});

  buildColourChoice(s, canvas, buildCharacters(s, canvas));
  buildAdvertPlaces(s, canvas, d);

  // The panels after everything they cover (the UI is drawn in hierarchy order).
  play.get<menuButtonUI>()->newGameSure = &buildConfirm(s, canvas);
  howToButton.get<menuButtonUI>()->howTo = &buildHowTo(s, canvas);

  Object& loading = panel(s, canvas, "loading", fullScreen(), kSky);
  label(s, loading, "loadingText", "LOADING...", 56, {{0.5f, 0.5f}, {0, 0}, {600, 80}}, palette::text, TextAlign::Center,
        true);
  loading.add<Loading>();
}
