#pragma once
// The game's feedback that is content rather than rule: the sounds of actions the sound table leaves
// silent, wired onto a scene's main camera.
#include <vector>

class Object;

/// Gives the main camera three more sound channels (the screen's, the world's and the zombies') and the
/// `soundEffects` player with the synthesised effects; `panels` sound as they open and close, and
/// `messagePopup` (if any) as a refusal shows. Every button tapped plays the tap (a slot button the
/// slot sound; the jump button none, its jump has one). Call once per scene.
/// `quietWith` are panels with sounds of their own, which silence the others while they change or show.
void addSoundEffects(Object& camera, const std::vector<Object*>& panels, Object* messagePopup,
                     const std::vector<Object*>& quietWith = {});
