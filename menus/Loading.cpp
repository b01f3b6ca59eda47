/*
 * Starts one routine at creation that waits, then removes the overlay's whole object from its
 * scene.
 */
#include "menus/Loading.hpp"

#include "engine/object.hpp"
#include "engine/scene.hpp"

void Loading::created() { startRoutine(removeLater()); }

Routine Loading::removeLater() {
  Ref<Loading> self(this);
  co_await wait(kShownFor);
  if (Loading* l = self.get()) l->object().scene().remove(l->object());
}
