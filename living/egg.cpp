#include "living/egg.hpp"

#include "engine/fields.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/display.hpp"
#include "game/world_objects.hpp"

namespace {
constexpr int kChicken = 25;
}

void egg::fields(Fields& f) const { f.add("razbijanje", razbijanje); }

void egg::onContactBegin(const Contact& c) {
  // Anything but a block leaves a thrown egg whole: it still breaks at its next block.
  if (razbijanje && c.other && c.other->tag == "block") RazbijJaje();
}

void egg::RazbijJaje() {
  if (object().removing()) return;  // broken already this step
  if (Random::wholeNumber(0, 1) == 1)
    if (display* d = display::main())
      if (Object* chick = createWorldObject(*d, kChicken, object().position().xy())) chick->show();
  razbijanje = false;
  object().scene().remove(object());
}
