#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/sprite.hpp"
#include "game/saved_state.hpp"

class display;

/// A planted crop, young from its creation and ripe 55 to 100 s of game time later (paused time does
/// not count). Ripe, it shows its ripe picture and `grow` is set; mining reads `grow` (a ripe crop may
/// give a second item) and the saved game stores it. `carrot` and `psenica` differ only in their pictures.
class Crop : public Component, public SavedFlag {
public:
  /// True once the crop is ripe.
  bool grow = false;

  static constexpr float kShortestGrowth = 55, kLongestGrowth = 100;

  const char* className() const override { return className_; }
  void fields(Fields& f) const override;
  /// Young again, and the growth starts (also for a crop the saved game re-creates; the loader sets
  /// `grow` and the ripe picture after this).
  void created() override;

  /// The ripe look and `grow` at once (the end of the growth, and the saved game's restore).
  void ripen();

  // The saved game keeps `grow`.
  bool savedFlag() const override { return grow; }
  void restoreFlag(bool ripe) override;

protected:
  using Pictures = std::vector<Sprite> display::*;
  Crop(const char* className, Pictures pictures) : className_(className), pictures_(pictures) {}

private:
  Routine waithAndGrow();

  const char* className_;
  Pictures pictures_;  ///< the controller's picture list of this crop: element 1 is the ripe picture
};

class carrot : public Crop {
public:
  carrot();
};

class psenica : public Crop {
public:
  psenica();
};
