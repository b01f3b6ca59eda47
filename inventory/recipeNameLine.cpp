/*
 * Each frame finds the recipe button pointed at and writes its product's name into the text on the
 * same object. The last button is kept with a countdown, so its name outlasts the touch.
 */
#include "inventory/recipeNameLine.hpp"

#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui.hpp"
#include "game/catalogue.hpp"
#include "game/recipes.hpp"

void recipeNameLine::fields(Fields& f) const {
  f.add("recipes", recipes);
  f.add("personal", personal);
  f.add("idleText", idleText);
  f.add("nameColor", nameColor);
  f.add("idleColor", idleColor);
  f.add("lingerSeconds", lingerSeconds);
}

Object* recipeNameLine::pointedRecipe() const {
  Object* list = recipes.get();
  if (!list) return nullptr;
  // A held button wins over the mouse, and hidden buttons are passed over.
  for (int i = 0; i < list->childCount(); ++i)
    if (Object* b = list->child(i); b && b->shown())
      if (const Button* button = b->get<Button>(); button && button->held()) return b;
  if (!Input::hovering()) return nullptr;
  // Only what the mouse would touch: the topmost target under it.
  std::vector<Object*> hits = Ui::hitTest(object().scene(), Input::hoverPosition());
  Button* under = hits.empty() ? nullptr : Ui::buttonOf(hits.front());
  return under && under->object().parent() == list ? &under->object() : nullptr;
}

void recipeNameLine::lateUpdate() {
  Text* line = object().get<Text>();
  if (!line) return;
  Object* pointed = pointedRecipe();
  if (pointed) {
    lastPointed_ = pointed;
    lingerLeft_ = lingerSeconds;
  } else if (lingerLeft_ > 0) {
    // Unscaled time keeps the countdown running while game time is stopped. From 1.5 with frames
    // of 0.5, the name stays two frames after release and goes on the third.
    lingerLeft_ -= Time::unscaledDeltaTime();
    if (lingerLeft_ > 0) pointed = lastPointed_.get();
  }
  const Recipe* recipe = nullptr;
  // Both recipe lists have an "invBut1", so `personal` must choose the table.
  if (pointed)
    recipe = personal ? recipeOfButton(kPersonalRecipes, pointed->name) : recipeOfButton(kTableRecipes, pointed->name);
  if (recipe) {
    line->text = std::string(catalogue::shownName(recipe->index));
    line->color = nameColor;
  } else {
    line->text = idleText;
    line->color = idleColor;
  }
}
