// The colour arrows: the stored colour number steps round 1 to 4 and the swatch shows it.
#include "menus/leftRightUI.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/sprite.hpp"
#include "engine/store.hpp"
#include "engine/ui.hpp"
#include "game/stick_colors.hpp"

using namespace stick_colors;

void leftRightUI::fields(Fields& f) const {
  f.add("color", color);
  f.add("leftButton", leftButton);
  f.add("col", col);
  f.add("figures", figures);
}

void leftRightUI::tint(int n) {
  Object* swatch = color.get();
  Image* picture = swatch ? swatch->get<Image>() : nullptr;
  if (auto c = colorOf(n); c && picture) picture->color = *c;
  // A number without a colour leaves the figures as they are, just like the swatch.
  if (!colorOf(n)) return;
  const SpriteSheet& sheet = SpriteSheet::global();
  for (size_t i = 0; i < figures.size(); ++i) {
    Image* figure = figures[i].get() ? figures[i].get()->get<Image>() : nullptr;
    // The order of `figures` matters: element 0 takes the frames of "stick1". A frame the sheet
    // lacks leaves that figure's picture unchanged.
    std::string name = frameName("stick" + std::to_string(i + 1), n, "stay0");
    if (figure && sheet.has(name)) figure->sprite = sheet.find(name);
  }
}

void leftRightUI::created() {
  // Both arrows carry this component; only the left one sets up the swatch and figures.
  if (object().name != "Left") return;
  int n = fromSetting(store().getInt(kSetting, kFirst));
  tint(n);
  col = n;
}

int leftRightUI::stepColor(int step) {
  int n = fromSetting(store().getInt(kSetting, kFirst));
  // Adding kLast keeps the remainder from going negative: 1 stepped by -1 gives (0 - 1 + 4) % 4 +
  // 1 = 4, and 4 stepped by +1 gives 8 % 4 + 1 = 1.
  int now = (n - kFirst + step + kLast) % kLast + kFirst;
  store().setInt(kSetting, now);
  tint(now);
  return now;
}

void leftRightUI::onClickLeft() { col = stepColor(-1); }

void leftRightUI::onClickRight() {
  int now = stepColor(+1);
  Object* left = leftButton.get();
  // The right arrow's own `col` stays untouched; the left arrow's holds the number shown.
  if (leftRightUI* arrow = left ? left->get<leftRightUI>() : nullptr) arrow->col = now;
}
