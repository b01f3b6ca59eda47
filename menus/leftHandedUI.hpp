#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// The left-handed switch of the menu and of the pause panel: flips the stored setting
/// "globalLeftHanded" and the controller's `globalLeftHanded` with it, so that on the pause panel the
/// controls change sides at once (`handedLayout` follows the controller). `tick` shows the setting.
class leftHandedUI : public Component {
public:
  ObjectRef tick;  // content: the mark shown while the setting is on

  const char* className() const override { return "leftHandedUI"; }
  void fields(Fields& f) const override;
  /// Shows the stored setting.
  void created() override;

  void onClickLeftHanded();

  /// The stored setting: only a stored 1 is on (a missing or damaged value leaves the controls as
  /// they are built).
  static bool stored();
};
