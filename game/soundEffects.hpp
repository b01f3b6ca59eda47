#pragma once
#include <vector>

#include "engine/AudioSource.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// The sounds of actions that the sound table leaves silent. Kept apart from the table, whose entries
/// stay as they are; like most of the table they play only while the sound is switched on.
enum class Effect {
  Jump, Land, SlotSelect, PanelOpen, PanelClose, Tap, Refused, Nightfall, Death, Craft, Bump,
  ZombieDeath,    // a zombie struck down
  ZombiesArrive,  // the night's zombies landing in the world
  Count
};

/// The character's animation trigger beyond the four its own logic sets: the arm's swing when mining.
inline constexpr const char* kMineTrigger = "mine";

/// On the main camera, beside the controller: plays the effects, and listens for the ones that follow
/// from what the scene shows. A panel of `panels` appearing or going plays the panel sound, the message
/// popup appearing the refusal, and the clock's nightfall its call.
class soundEffects : public Component {
public:
  std::vector<Sound> clips;                 // content: one per Effect, in order
  std::vector<Ref<AudioSource>> channels;   // content: 0 the screen's sounds, 1 the world's, 2 the zombies'
  std::vector<ObjectRef> panels;            // content: the panels whose opening and closing sound
  ObjectRef messagePopup;                   // content: the refused action's message
  /// content: panels with sounds of their own (the chest's, in the sound table): while one of them opens
  /// or closes, or is open, the panels keep quiet.
  std::vector<ObjectRef> quietWith;

  const char* className() const override { return "soundEffects"; }
  void fields(Fields& f) const override;
  void start() override;
  void lateUpdate() override;

  /// Plays `e` when the controller's sound is on (and the clip and its channel exist).
  void play(Effect e);
  /// The same through the main camera's `soundEffects`; nothing when there is none.
  static void playOnMain(Effect e);

private:
  std::vector<bool> panelShown_, quietShown_;
  bool popupShown_ = false;
  bool day_ = true;
};
