#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

/// A character button of the menu. Child 0 is the selection highlight; characters 2 and 3 have a lock
/// panel as child 1, whose child 0 is a text holding the price in coins. An owned character is
/// selected by a touch; a locked one is bought by a touch when the coins reach its price, and selected
/// by the next touch.
class selectMenuUI : public Component {
public:
  int selectedInt = 1;               // content: the character number, 1 to 3
  std::vector<ObjectRef> buttonList; // content: every character button

  const char* className() const override { return "selectMenuUI"; }
  void fields(Fields& f) const override;
  /// Highlights the selected character and opens the locks of the bought ones.
  void created() override;

  void OnClickSelect();
  /// Clears the highlight of every button in `buttonList`.
  void DeselectOtherButtons();

  /// The store key that marks character `n` bought: "unlocked" followed by the number.
  static std::string unlockedKey(int n);

private:
  Object* lockPanel() const;
  void buy(Object& lock);
};
