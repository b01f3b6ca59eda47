/*
 * Lets an animation hide its own object by sending "disable".
 */
#include "living/EndAnimation.hpp"

#include "engine/object.hpp"

void EndAnimation::endAnimation(const std::string& message) {
  if (message == "disable") object().hide();
}
