/*
 * Chains two downloads: start() picks the address, GetTextFromWWW() reads two games from the text,
 * and loadSpriteImageFromUrl() fetches one picture and reveals the panel. The choice of game is
 * not stored; firstIsThisGame() works it out again from urlPic1 both for the picture and for the
 * touch, so the link fields must stay unchanged after the list is read.
 */
#include "ads/loadPicture.hpp"

#include "ads/promotion_list.hpp"
#include "ads/promotion_panel.hpp"
#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/web.hpp"
#include "game/service_settings.hpp"

loadPicture::loadPicture() : url2(serviceSettings().promotionList2.android) {}

void loadPicture::fields(Fields& f) const {
  f.add("imageToDisplay", imageToDisplay);
  f.add("urlPic1", urlPic1);
  f.add("imgPic1", imgPic1);
  f.add("urlPic2", urlPic2);
  f.add("imgPic2", imgPic2);
  f.add("loadedImg", loadedImg);
  f.add("text", text);
  f.add("text2", text2);
  f.add("adLabel", adLabel);
  f.add("okvir", okvir);
  f.add("bg", bg);
  f.add("textFromWWW", textFromWWW);
  f.add("url2", url2);
  f.add("loadedText", loadedText);
}

void loadPicture::start() {
  if (Platform::kind() == PlatformKind::IPhone) url2 = serviceSettings().promotionList2.iPhone;
  if (url2.empty()) return;  // no list on this system: the panel stays hidden
  startRoutine(GetTextFromWWW());
}

bool loadPicture::firstIsThisGame() const {
  std::string own = promotion::ownStoreLink();
  // Without the empty test, an unset own link would match an empty first link and push the choice
  // to the second game.
  return !own.empty() && urlPic1 == own;
}

Routine loadPicture::GetTextFromWWW() {
  auto request = WebClient::global().getText(url2, {}, promotion::listLimits());
  co_await *request;
  if (!request->ok()) co_return;
  textFromWWW = request->text();
  loadedText = true;

  std::string why;
  auto games = readFirstTwoGames(textFromWWW, why);
  if (!games) {
    Log::warn("PROMO", "the promotion list is not used: " + why);
    co_return;
  }
  urlPic1 = (*games)[0].storeLink;
  imgPic1 = (*games)[0].picture;
  urlPic2 = (*games)[1].storeLink;
  imgPic2 = (*games)[1].picture;
  // urlPic1 must be filled before this test. If it equals the own link, imgPic2 is fetched here
  // and onPictureUrlClick() later opens urlPic2, so picture and page belong to the same game.
  startRoutine(loadSpriteImageFromUrl(firstIsThisGame() ? imgPic2 : imgPic1));
}

Routine loadPicture::loadSpriteImageFromUrl(std::string picture) {
  auto request = WebClient::global().getPicture(picture, promotion::pictureLimits());
  co_await *request;
  if (!promotion::showDownloadedPicture(*request, imageToDisplay, object())) co_return;

  promotion::reveal(text);
  promotion::reveal(text2);
  promotion::reveal(adLabel);
  promotion::reveal(imageToDisplay);
  promotion::reveal(okvir);
  loadedImg = true;
  promotion::reveal(bg);
}

void loadPicture::onPictureUrlClick() {
  if (loadedImg) promotion::openStoreLink(firstIsThisGame() ? urlPic2 : urlPic1);
}
