#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

/// A main-menu button: play, continue ("loadGame"), how to play, exit, the rewarded advert, and the
/// yes and no of the new-game confirmation. Which one it is follows from the handler bound to it and,
/// for play and continue, from its object's name.
class menuButtonUI : public Component {
public:
  /// This is "play" or "loadGame" and a saved game exists.
  bool haveLoadGame = false;
  ObjectRef newGameSure;  // content: the confirmation shown before a saved game is thrown away
  ObjectRef howTo;        // content: the how-to-play panel

  /// Seconds from the touch to the game scene.
  static constexpr float kChangeDelay = 0.3f;

  const char* className() const override { return "menuButtonUI"; }
  void fields(Fields& f) const override;
  /// "loadGame" without a saved game shows at half opacity and stays inert.
  void created() override;

  void newGame();
  void loadGame();
  void HowToPlay();
  void ExitTutorial();
  void exitGame();
  void onClickYes();
  void onClickNo();
  void OnClickRewarded();

private:
  /// The full-screen advert of the second service, "loadGame" written, then the game after 0.3 s.
  void startGame(int loadGame);
  Routine changeToGame();
};
