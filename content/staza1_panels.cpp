// The panels that open over the game (all hidden at start) and the two overlays, laid out in reference
// pixels under the short bar: the long inventory right below it, one side panel below that.
#include <memory>
#include <string>

#include "content/staza1.hpp"
#include "content/PopupClearance.hpp"
#include "content/setting_switches.hpp"
#include "content/staza1_parts.hpp"
#include "menus/PauseMenuUI.hpp"
#include "menus/gameEndButton.hpp"
#include "menus/gameEndRule.hpp"
#include "menus/pauseButton.hpp"
#include "content/ui_kit.hpp"
#include "engine/Animator.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/recipes.hpp"
#include "inventory/craftInventoryUI.hpp"
#include "inventory/inventoryUI.hpp"
#include "inventory/recipeNameLine.hpp"
#include "inventory/slotFlash.hpp"
#include "engine/platform.hpp"
#include "living/EndAnimation.hpp"

using namespace ui_kit;

namespace {
// The open inventory is one screen under the top row: the short bar moves to the left and the long
// panel's two rows sit under it, so the 21 slots form one block of 7 x 3; the side panel stands beside
// them on the right.
using staza1_parts::kSlot, staza1_parts::kSlotStep;
constexpr float kPad = 8, kGap = 8;
constexpr float kSlotsWidth = 7 * kSlotStep - (kSlotStep - kSlot) + 2 * kPad;  // as wide as the short bar
constexpr float kTwoRows = 2 * kSlot + (kSlotStep - kSlot) + 2 * kPad;
constexpr float kLeft = staza1_parts::kOpenInventoryLeft;
constexpr float kOpenTop = staza1_parts::kOpenInventoryTop;
constexpr float kLongTop = kOpenTop + staza1_parts::kBarHeight + kGap;
constexpr float kSideLeft = kLeft + kSlotsWidth + 12, kSideTop = kOpenTop;
constexpr float kTitle = 40;
constexpr float kRecipe = 70, kRecipeStep = 76;
constexpr int kRecipeColumns = 9;
constexpr float kTitleFont = 24, kRecipeFont = 20, kNameFont = 26;

Sprite icon(const std::string& item) { return SpriteSheet::global().find("item/" + item); }

/// The place of slot `i` in a grid of seven columns, from the top-left of its panel.
Place gridSlot(int i, float top = 0) {
  int column = i % 7, row = i / 7;
  return {{0, 0}, {kPad + kSlot / 2 + float(column) * kSlotStep, top + kPad + kSlot / 2 + float(row) * kSlotStep},
          {kSlot, kSlot}};
}

/// A slot button with its `inventoryUI`: a touch going down on it starts a move.
Object& movableSlot(Scene& s, Object& panel, const std::string& name, int slot, const Place& at, Sprite blank) {
  Object& b = slotButton(s, panel, name, at, blank);
  auto& slotUi = b.add<inventoryUI>();
  slotUi.invNumber = slot;
  b.get<Button>()->onPointerDown = callOn(slotUi, &inventoryUI::OnButtonPressed);
  return b;
}

Object& longSlot(Scene& s, Object& panel, int slot, Sprite blank) {
  Object& b = movableSlot(s, panel, "invButton" + std::to_string(slot + 1), slot, gridSlot(slot - 7), blank);
  b.get<Button>()->onClick = callOn(*b.get<inventoryUI>(), &inventoryUI::onClickLongInventory);
  staza1_parts::lightsUpWhenFilled(s, b);
  return b;
}

/// Right of a side panel's title: the name of the recipe held (or under the mouse), large enough to
/// read on a small phone; a short hint while none is, where the strip has room for one.
void recipeNames(Scene& s, Object& panel, Object& recipes, bool personal, float width, float titleWidth,
                 bool withHint) {
  const bool phone = Platform::kind() != PlatformKind::Other;
  float left = kPad + 6 + titleWidth, lineWidth = width - left - kPad - 6;
  Object& line = label(s, panel, "recipeName", "", kNameFont, {{0, 0}, {left, 4}, {lineWidth, kTitle - 4}, {0, 0}},
                       palette::text, TextAlign::Right, true);
  auto& names = line.add<recipeNameLine>();
  names.recipes = &recipes;
  names.personal = personal;
  if (withHint) names.idleText = phone ? "Hold one for its name" : "Point at one for its name";
  names.nameColor = palette::text;
  names.idleColor = Color{0.58f, 0.61f, 0.68f, 1};  // a hint, quieter than the title
}

/// A side panel's title strip.
void title(Scene& s, Object& panel, const std::string& text, float width) {
  label(s, panel, "title", text, kTitleFont, {{0, 0}, {kPad + 6, 6}, {width - 2 * kPad, kTitle - 8}, {0, 0}},
        palette::accent, TextAlign::Left, true);
}

/// A recipe button: the product's icon (child 0), how many can be made (child 1, top right) and what one
/// costs (child 2: the material's icon and the amount, along the bottom), so that a player sees the price
/// before touching it. Bound to the table's or the character's crafting handler.
Object& recipeButton(Scene& s, Object& parent, int number, const Recipe& r, const Place& at, bool personal) {
  Object& b = picture(s, parent, "invBut" + std::to_string(number), SpriteSheet::global().find("ui/slot"), at, true);
  b.add<Button>();
  // The product sits left of centre under the strip of the count (top right), which a long count fills
  // (shrunk to its width) without covering the product.
  float size = at.size.x, inner = size * 0.44f;
  picture(s, b, "icon", icon(r.product), {{0.5f, 0.5f}, {-size * 0.07f, size * 0.01f}, {inner, inner}});
  label(s, b, "count", "", kRecipeFont, {{1, 0}, {-4, 1}, {size - 8, kRecipeFont + 4}, {1, 0}}, palette::accent,
        TextAlign::Right, true);
  Object& cost = group(s, b, "cost", {{0, 1}, {4, -3}, {size - 8, kRecipeFont}, {0, 1}});
  picture(s, cost, "material", icon(r.material), {{0, 0.5f}, {0, 0}, {kRecipeFont, kRecipeFont}, {0, 0.5f}});
  label(s, cost, "amount", std::to_string(r.amount), kRecipeFont - 2,
        {{0, 0.5f}, {kRecipeFont + 2, 0}, {size - kRecipeFont - 10, kRecipeFont}, {0, 0.5f}}, palette::text,
        TextAlign::Left, true);

  auto& craft = b.add<craftInventoryUI>();
  craft.needItem = r.material;
  craft.needValue = r.amount;
  b.get<Button>()->onClick =
      callOn(craft, personal ? &craftInventoryUI::onClickCraftItemSelf : &craftInventoryUI::onClickCraftItem);
  return b;
}

void buildInventoryPanels(Scene& s, GameUi& ui, Sprite blank) {
  Object& canvas = s.canvas();
  staza1_parts::buildLongInventory(s, ui, blank);

  // The chest's panel: its first 14 children are the slot buttons, under a title strip.
  const float chestHeight = kTitle + kTwoRows;
  Object& chestPanel = panel(s, canvas, "ChestInventory", {{0, 0}, {kSideLeft, kSideTop}, {kSlotsWidth, chestHeight}, {0, 0}},
                             palette::chest);
  for (int i = 0; i < 14; ++i)
    movableSlot(s, chestPanel, "chestButton" + std::to_string(i + 1), i, gridSlot(i, kTitle), blank);
  title(s, chestPanel, "CHEST", kSlotsWidth);
  chestPanel.add<ChestPanel>();
  chestPanel.hide();
  ui.chestInventory = &chestPanel;

  // The crafting table: child 0 the title, child 1 holds the grid that holds only the recipe buttons.
  const int rows = (int(kTableRecipes.size()) + kRecipeColumns - 1) / kRecipeColumns;
  const float width = kRecipeColumns * kRecipeStep - (kRecipeStep - kRecipe) + 2 * kPad;
  const float height = kTitle + rows * kRecipeStep - (kRecipeStep - kRecipe) + 2 * kPad;
  Object& table = panel(s, canvas, "craftingInventory", {{0, 0}, {kSideLeft, kSideTop}, {width, height}, {0, 0}},
                        palette::panelSolid);
  title(s, table, "CRAFTING TABLE", width);
  Object& recipes = group(s, table, "recipes", {{0, 0}, {0, kTitle}, {width, height - kTitle}, {0, 0}});
  Object& grid = group(s, recipes, "recipeGrid", {{0, 0}, {0, 0}, {width, height - kTitle}, {0, 0}});
  for (size_t i = 0; i < kTableRecipes.size(); ++i) {
    int column = int(i) % kRecipeColumns, row = int(i) / kRecipeColumns;
    Place at{{0, 0}, {kPad + kRecipe / 2 + column * kRecipeStep, kPad + kRecipe / 2 + row * kRecipeStep}, {kRecipe, kRecipe}};
    recipeButton(s, grid, int(i) + 1, kTableRecipes[i], at, false);
  }
  recipeNames(s, table, grid, false, width, 230, true);
  table.hide();
  ui.craftingInventory = &table;

  // The character's own grid: children 0 and 1 are its two recipe buttons.
  const float ownHeight = kTitle + kRecipe + 2 * kPad + 34;
  Object& own = panel(s, canvas, "craftingInventorySelf", {{0, 0}, {kSideLeft, kSideTop}, {kSlotsWidth, ownHeight}, {0, 0}},
                      palette::panelSolid);
  for (size_t i = 0; i < kPersonalRecipes.size(); ++i)
    recipeButton(s, own, int(i) + 1, kPersonalRecipes[i],
                 {{0, 0}, {kPad + kRecipe / 2 + float(i) * kRecipeStep, kTitle + kPad + kRecipe / 2}, {kRecipe, kRecipe}},
                 true);
  title(s, own, "CRAFTING", kSlotsWidth);
  recipeNames(s, own, own, true, kSlotsWidth, 140, false);  // its own hint is under the recipes
  label(s, own, "hint", "Stand by a crafting table for more recipes", kRecipeFont,
        {{0, 1}, {kPad + 6, -kPad}, {kSlotsWidth - 2 * kPad, 28}, {0, 1}}, palette::textDim, TextAlign::Left);
  own.hide();
  ui.craftingInventorySelf = &own;
}

void buildPausePanels(Scene& s, GameUi& ui) {
  Object& canvas = s.canvas();
  // Children 0 and 1 are its two buttons.
  Object& pause = panel(s, canvas, "pauseUI", fullScreen(), Color{0, 0, 0, 0.6f});
  Object& continueButton = textButton(s, pause, "continueButton", "CONTINUE", {{0.5f, 0.5f}, {0, 10}, {340, 88}});
  Object& backButton = textButton(s, pause, "backButton", "SAVE & QUIT", {{0.5f, 0.5f}, {0, 124}, {340, 88}});
  // Under the two: the controls change sides as it is touched (the saving notice covers it on leaving).
  leftHandedSwitch(s, pause, {{0.5f, 0.5f}, {0, 236}, {340, 80}});
  continueButton.get<Button>()->hotkeys = {Key::Escape, Key::PadStart};
  label(s, pause, "title", "PAUSED", 64, {{0.5f, 0.5f}, {0, -120}, {600, 90}}, palette::text, TextAlign::Center, true);
  pause.hide();
  ui.pauseUI = &pause;

  // The paused marker sits where the pause button was, above the dimmed screen.
  Object& paused = picture(s, canvas, "pauseButton2", SpriteSheet::global().find("ui/pause"),
                           {{1, 0}, {-16, 14}, {76, 76}, {1, 0}}, false, palette::accent);
  paused.hide();

  Object& saving = panel(s, canvas, "savingBlock", {{0.5f, 0.5f}, {0, 240}, {380, 64}}, palette::panelSolid);
  label(s, saving, "text", "Saving...", 28, {{0.5f, 0.5f}, {0, 0}, {380, 64}}, palette::text, TextAlign::Center, true);
  saving.hide();

  Object& end = panel(s, canvas, "gameEndUI", fullScreen(), Color{0.25f, 0.02f, 0.02f, 0.72f});
  label(s, end, "title", "GAME OVER", 80, {{0.5f, 0.5f}, {0, -120}, {800, 110}}, palette::text, TextAlign::Center, true);
  // Which rule the death followed: the world gone, or kept for the character to come back at its start.
  Object& rule = label(s, end, "text", gameEndRule::kWorldGone, 30, {{0.5f, 0.5f}, {0, -36}, {1000, 46}}, palette::text);
  Object& detail = label(s, end, "detail", gameEndRule::kWorldGoneDetail, 24, {{0.5f, 0.5f}, {0, 6}, {1000, 38}},
                         palette::textDim);
  Object& endButton = textButton(s, end, "gameEndButton", "MENU", {{0.5f, 0.5f}, {0, 100}, {300, 88}});
  Object& playOn = textButton(s, end, "playOnButton", "PLAY ON", {{0.5f, 0.5f}, {-170, 100}, {300, 88}});
  playOn.hide();
  auto& ruleUi = end.add<gameEndRule>();
  ruleUi.text = rule.get<Text>();
  ruleUi.detail = detail.get<Text>();
  ruleUi.playOn = &playOn;
  ruleUi.menu = &endButton;
  end.hide();
  ui.gameEndUI = &end;

  // The behaviours of the pause button, the pause panel's buttons and the game-over button.
  if (ui.pauseButton) {
    auto& pb = ui.pauseButton->add<pauseButton>();
    pb.pauseButton2 = &paused;
    if (ui.dayText) pb.dayCount = &ui.dayText->object();
    ui.pauseButton->get<Button>()->onClick = callOn(pb, &pauseButton::onClickPause);
  }
  for (Object* b : {&continueButton, &backButton}) {
    auto& menu = b->add<PauseMenuUI>();
    menu.savingBlock = &saving;
    menu.pauseButton = ui.pauseButton ? ui.pauseButton->parent() : nullptr;
    if (ui.dayText) menu.dayCount = &ui.dayText->object();
    menu.backButtonPause = &paused;
  }
  continueButton.get<Button>()->onClick = callOn(*continueButton.get<PauseMenuUI>(), &PauseMenuUI::OnClickContinue);
  backButton.get<Button>()->onClick = callOn(*backButton.get<PauseMenuUI>(), &PauseMenuUI::OnClickBack);
  endButton.get<Button>()->onClick = callOn(endButton.add<gameEndButton>(), &gameEndButton::OnClickNext);
  endButton.get<Button>()->hotkeys = {Key::Enter, Key::PadA};
  playOn.get<Button>()->onClick = callOn(playOn.add<gameEndButton>(), &gameEndButton::OnClickPlayOn);
  playOn.get<Button>()->hotkeys = {Key::Space, Key::PadX};
}

/// A clip over `length` seconds that sets the opacity given by `alpha(t)` on the object's picture and on
/// its children's texts, and `childPictures` times it on its children's pictures (the popup's background
/// stays see-through).
std::shared_ptr<const AnimationClip> fadeClip(const std::string& name, float length, const std::string& endEvent,
                                              float (*alpha)(float t, float length), float childPictures = 0.8f) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = false;
  c.endEvent = endEvent;
  c.apply = [alpha, length, childPictures](Object& o, float t) {
    float a = alpha(t, length);
    if (auto* img = o.get<Image>()) img->color.a = a;
    for (int i = 0; i < o.childCount(); ++i) {
      Object* child = o.child(i);
      if (!child) continue;
      if (auto* img = child->get<Image>()) img->color.a = a * childPictures;
      if (auto* text = child->get<Text>()) text->color.a = a;
    }
  };
  return std::make_shared<const AnimationClip>(std::move(c));
}
}  // namespace

namespace staza1_parts {
void lightsUpWhenFilled(Scene& s, Object& slot) {
  const Vec2 size = slot.get<UiRect>()->size;
  Object& light = panel(s, slot, "flash", {{0.5f, 0.5f}, {0, 0}, size}, Color{1, 0.95f, 0.7f, 0}, false);
  light.hide();
  slot.add<slotFlash>().overlay = &light;
}

void buildLongInventory(Scene& s, GameUi& ui, Sprite blank) {
  Object& longPanel = panel(s, s.canvas(), "longInventory", {{0, 0}, {kLeft, kLongTop}, {kSlotsWidth, kTwoRows}, {0, 0}},
                            palette::panelSolid);
  for (int slot = 7; slot < 21; ++slot) ui.slotButtons.push_back(&longSlot(s, longPanel, slot, blank));
  // The back key (Escape, a phone's back, the gamepad's B) closes the open inventory before it would
  // pause the game: a key binding with no place on screen, drawn above the pause button.
  if (ui.inventoryButton)
    if (inventoryUI* toggle = ui.inventoryButton->get<inventoryUI>()) {
      Object& back = s.create("inventoryBackKey", &longPanel);
      auto& key = back.add<Button>();
      key.hotkeys = {Key::Escape, Key::PadB};
      key.onClick = callOn(*toggle, &inventoryUI::onClickLongActive);
    }
  longPanel.hide();
  ui.longInventory = &longPanel;
  // The short bar moves to join the long panel while it is open.
  if (ui.shortBar) {
    auto& shift = ui.shortBar->add<ShiftWhileShown>();
    shift.watched = &longPanel;
    shift.shift = {kLeft - (UiLayout::referenceWidth - kSlotsWidth) / 2, kOpenTop - kBarTop, 0};
    shift.reanchor = true;
    shift.shownAnchor = {0, 0};  // the long panel's
  }
  // The toggle leaves the top strip, where a phone shows the advert banner over it while the panel is
  // open, and closes the panel from under the long panel's right end.
  if (ui.inventoryButton) {
    const Vec2 home = ui.inventoryButton->localPosition().xy();
    const Vec2 open{kLeft + kSlotsWidth - kToggleSize, kLongTop + kTwoRows + kGap};
    auto& shift = ui.inventoryButton->add<ShiftWhileShown>();
    shift.watched = &longPanel;
    shift.reanchor = true;
    shift.shownAnchor = {0, 0};
    shift.shift = {open.x - home.x - UiLayout::referenceWidth / 2, open.y - home.y, 0};
  }
}

void buildPanels(Scene& s, GameUi& ui, Sprite blank) {
  buildInventoryPanels(s, ui, blank);
  buildPausePanels(s, ui);
}

void buildOverlays(Scene& s, GameUi& ui) {
  buildNightfallBanner(s, ui);
  staza1_ui::buildSleepFade(s, ui);
  staza1_ui::buildMessagePopup(s, ui);
}

void buildNightfallBanner(Scene& s, GameUi& ui) {
  // Under the short bar, over the world: the night's title and the coins it brought beside a coin.
  constexpr Vec2 kSize{600, 128};
  Object& banner = group(s, s.canvas(), "nightfallBanner", {{0.5f, 0}, {0, 112}, kSize, {0.5f, 0}});
  panel(s, banner, "background", {{0.5f, 0.5f}, {0, 0}, kSize}, Color{0.05f, 0.06f, 0.16f, 1}, false);
  label(s, banner, "title", "NIGHT HAS FALLEN", 46, {{0.5f, 0}, {0, 10}, {kSize.x - 20, 58}, {0.5f, 0}},
        Color{0.86f, 0.9f, 1, 1}, TextAlign::Center, true);
  picture(s, banner, "coin", SpriteSheet::global().find("ui/coin"), {{0.5f, 1}, {-70, -12}, {42, 42}, {0.5f, 1}});
  Object& coins = label(s, banner, "coins", "+0", 38, {{0.5f, 1}, {-40, -10}, {200, 48}, {0, 1}}, palette::accent,
                        TextAlign::Left, true);
  auto& anim = banner.add<Animator>();
  anim.clips.push_back(fadeClip("go", 3.6f, "disable", [](float t, float l) {
    if (t < 0.3f) return t / 0.3f;
    if (t > l - 0.7f) return (l - t) / 0.7f;
    return 1.0f;
  }, 1));
  banner.add<EndAnimation>();
  banner.hide();
  ui.nightfallBanner = &banner;
  ui.nightfallCoins = coins.get<Text>();
}
}  // namespace staza1_parts

namespace staza1_ui {
void buildSleepFade(Scene& s, GameUi& ui) {
  Object& fade = panel(s, s.canvas(), "fadeSleep", fullScreen(), Color{0, 0, 0, 0});
  auto& fadeAnim = fade.add<Animator>();
  fadeAnim.clips.push_back(fadeClip("fadeIn", 1.5f, "", [](float t, float l) { return t / l; }));
  fadeAnim.clips.push_back(fadeClip("fadeOut", 0.8f, "disable", [](float t, float l) { return 1 - t / l; }));
  fadeAnim.defaultClip = "fadeIn";
  fade.add<EndAnimation>();
  fade.add<RewindOnDisable>().clip = "fadeIn";
  fade.hide();
  ui.fadeSleep = &fade;
}

void buildMessagePopup(Scene& s, GameUi& ui) {
  Object& popup = group(s, s.canvas(), "blockError", {{0.5f, 0.7f}, {0, 0}, {760, 64}});
  panel(s, popup, "background", {{0.5f, 0.5f}, {0, 0}, {760, 64}}, Color{0.05f, 0.05f, 0.07f, 0.8f}, false);
  label(s, popup, "message", "", 28, {{0.5f, 0.5f}, {0, 0}, {740, 60}}, palette::text, TextAlign::Center, true);
  auto& popupAnim = popup.add<Animator>();
  popupAnim.clips.push_back(fadeClip("go", 2.2f, "disable", [](float t, float l) {
    if (t < 0.15f) return t / 0.15f;
    if (t > l - 0.35f) return (l - t) / 0.35f;
    return 1.0f;
  }));
  popup.add<EndAnimation>();
  popup.add<PopupClearance>();
  popup.hide();
  ui.blockError = &popup;
}
}  // namespace staza1_ui
