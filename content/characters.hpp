#pragma once
#include <vector>

class Scene;
class Object;
class Joystick;

/// What the game scene's UI gives the characters.
struct CharacterLinks {
  Joystick* joy = nullptr;
  Object* healthBar = nullptr;
  Object* craftingInventorySelf = nullptr;
};

/// Builds the three playable characters, top-level and hidden at x 0: "stick", "stick2", "stick3".
std::vector<Object*> buildCharacters(Scene& scene, const CharacterLinks& links);
/// Puts the camera follower on the main camera, carrying the sun, clouds and sky along.
void addCameraFollow(Object& camera, Object* sun, Object* moon, Object* clouds);
/// Makes the jump button jump as soon as a touch goes down on it.
void bindJumpButton(Object& button);
