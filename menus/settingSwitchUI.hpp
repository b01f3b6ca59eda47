#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

/// A switch of the menu (or the pause panel) for one stored setting, an integer under `key`: only a
/// stored 1 is on (a missing or damaged value is off). A touch flips it; `tick` shows it.
class settingSwitchUI : public Component {
public:
  ObjectRef tick;   // content: the mark shown while the setting is on
  std::string key;  // content: the setting's key in the store

  const char* className() const override { return "settingSwitchUI"; }
  void fields(Fields& f) const override;
  /// Shows the stored setting.
  void created() override;

  void onClickSwitch();
  /// The stored setting.
  bool stored() const;

protected:
  /// After a touch has stored `on`.
  virtual void switched(bool on) { (void)on; }
};
