#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

/// On a text in a crafting panel: the name of the recipe that a finger holds (on the desktop also the
/// one the mouse rests on), as the catalogue names its product, so that a player learns what the
/// icons make before spending anything; `idleText` while no recipe is pointed at. A name stays a
/// moment after the finger lifts, so that a quick tap on a phone still shows what it made or asked for.
class recipeNameLine : public Component {
public:
  ObjectRef recipes;       // content: the object whose children are the recipe buttons
  bool personal = false;   // content: the character's own grid ("invBut1", "invBut2"), else the table's list
  std::string idleText;    // content
  Color nameColor;         // content: the text's colour while it names a recipe
  Color idleColor;         // content: and while it shows `idleText`
  float lingerSeconds = 1.5f;

  const char* className() const override { return "recipeNameLine"; }
  void fields(Fields& f) const override;
  void lateUpdate() override;

  /// The recipe button pointed at now (held, else under the resting mouse), or nullptr.
  Object* pointedRecipe() const;

private:
  ObjectRef lastPointed_;
  float lingerLeft_ = 0;
};
