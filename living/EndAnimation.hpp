#pragma once
#include <string>

#include "engine/component.hpp"

/// Receives the events of its object's animations: "disable" hides the object (the message popup and
/// the sleep fade end this way); any other message is ignored.
class EndAnimation : public Component {
public:
  const char* className() const override { return "EndAnimation"; }
  void onAnimationEvent(const std::string& message) override { endAnimation(message); }
  void endAnimation(const std::string& message);
};
