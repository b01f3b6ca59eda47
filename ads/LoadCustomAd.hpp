#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui.hpp"

/// The five-slot promotion panel: downloads the promotion list, draws one of its five games by their
/// weights (never this game itself), downloads that game's picture and shows it framed; a touch then
/// opens the game's store page. Until the picture is shown the panel stays hidden and touches do
/// nothing, and any failure keeps it so for the life of the screen.
class LoadCustomAd : public Component {
public:
  // Fields in declaration order; "content" ones are set by the screen.
  Ref<Image> imageToDisplay;  // content: the panel's own picture element, hidden at first
  std::string urlPic1, imgPic1, urlPic2, imgPic2, urlPic3, imgPic3, urlPic4, imgPic4, urlPic5, imgPic5;
  int img1Num = 0, img2Num = 0, img3Num = 0, img4Num = 0, img5Num = 0;
  /// True once the picture is shown; touches act only then.
  bool loadedImg = false;
  Ref<Text> text, text2;  // content: labels, hidden at first
  ObjectRef okvir;        // content: the frame, hidden at first
  ObjectRef bg;           // content: the background, hidden at first
  /// The store link a touch opens.
  std::string pressUrl;
  std::string textFromWWW;
  /// The list's address (a setting: Android's on every system but iOS).
  std::string url2;
  bool loadedText = false;

  LoadCustomAd();
  const char* className() const override { return "LoadCustomAd"; }
  void fields(Fields& f) const override;
  void start() override;

  /// The panel's touch: opens the shown game's store page once the picture is there.
  void onPictureUrlClick();

  Routine GetTextFromWWW();
  Routine loadSpriteImageFromUrl(std::string picture, std::string storeLink);
};
