#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

/// The two-slot promotion panel: downloads a list in the promotion format, shows the picture of its
/// first game, or of the second when the first is this game itself, framed with its label; a touch then
/// opens the store page of the game shown. No draw, and the weights are not read.
class loadPicture : public Component {
public:
  // Fields in declaration order; "content" ones are set by the screen.
  Ref<Image> imageToDisplay;  // content: the panel's own picture element, hidden at first
  std::string urlPic1, imgPic1, urlPic2, imgPic2;
  /// True once the picture is shown; touches act only then.
  bool loadedImg = false;
  Ref<Text> text, text2;  // content: labels, hidden at first
  ObjectRef adLabel;      // content: hidden at first
  ObjectRef okvir;        // content: the frame, hidden at first
  ObjectRef bg;           // content: the background, hidden at first
  std::string textFromWWW;
  /// The list's address (a setting: Android's on every system but iOS).
  std::string url2;
  bool loadedText = false;

  loadPicture();
  const char* className() const override { return "loadPicture"; }
  void fields(Fields& f) const override;
  void start() override;

  /// The panel's touch: opens the store page of the game whose picture is shown, once it is there.
  void onPictureUrlClick();

  Routine GetTextFromWWW();
  Routine loadSpriteImageFromUrl(std::string picture);

private:
  /// Whether the first game is this game itself, so that the second one is shown.
  bool firstIsThisGame() const;
};
