#pragma once
#include <string>

#include "engine/component.hpp"
#include "game/recipes.hpp"

/// A recipe button of the crafting table's list ("invBut1".."invBut38") or of the character's own grid
/// ("invBut1" a chest, "invBut2" a crafting table). The button's name picks the recipe in the game's
/// recipe table; `needItem` and `needValue` (set by the content from that table) say what one product
/// takes. Children: 0 the product's icon, 1 the text "x" + how many can be made.
class craftInventoryUI : public Component, public RecipeNeeds {
public:
  const char* className() const override { return "craftInventoryUI"; }
  void fields(Fields& f) const override;

  /// Crafts one product at the crafting table: only when the stored total of the material reaches
  /// `needValue`, and only when the product finds room; then the material is taken. Redraws the list.
  /// A craft plays its sound and lights up the slot that took the product; a refusal shows its reason
  /// in the message popup with the refusal sound.
  void onClickCraftItem();
  /// Crafts one product in the character's own grid from `needValue` wood. The product must find room
  /// once the wood is taken (the slot the wood empties may take it); else nothing is taken. Sounds,
  /// lights up and refuses as at the table.
  void onClickCraftItemSelf();

  /// What a refused craft says when the material falls short: "Not enough wood", "Not enough iron ore"
  /// (the material's name as the catalogue shows it).
  static std::string notEnoughMessage(const std::string& material);
  /// What a refused craft says when the product finds no slot.
  static constexpr const char* kNoRoomMessage = "No free space in the inventory";
};
