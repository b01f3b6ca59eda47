/*
 * Fetches a text list, picks a game and puts its picture on the panel, in two chained routines:
 * start() settles the address and launches GetTextFromWWW(), which parses, draws a slot and
 * launches loadSpriteImageFromUrl(). That one reveals the elements and sets pressUrl and
 * loadedImg, the two values onPictureUrlClick() works from. Each stage starts only after the one
 * before succeeded, so an early exit leaves loadedImg false.
 */
#include "ads/LoadCustomAd.hpp"

#include "ads/promotion_list.hpp"
#include "ads/promotion_panel.hpp"
#include "engine/fields.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/web.hpp"
#include "game/service_settings.hpp"

LoadCustomAd::LoadCustomAd() : url2(serviceSettings().promotionList.android) {}

void LoadCustomAd::fields(Fields& f) const {
  f.add("imageToDisplay", imageToDisplay);
  f.add("urlPic1", urlPic1);
  f.add("imgPic1", imgPic1);
  f.add("urlPic2", urlPic2);
  f.add("imgPic2", imgPic2);
  f.add("urlPic3", urlPic3);
  f.add("imgPic3", imgPic3);
  f.add("urlPic4", urlPic4);
  f.add("imgPic4", imgPic4);
  f.add("urlPic5", urlPic5);
  f.add("imgPic5", imgPic5);
  f.add("img1Num", img1Num);
  f.add("img2Num", img2Num);
  f.add("img3Num", img3Num);
  f.add("img4Num", img4Num);
  f.add("img5Num", img5Num);
  f.add("loadedImg", loadedImg);
  f.add("text", text);
  f.add("text2", text2);
  f.add("okvir", okvir);
  f.add("bg", bg);
  f.add("pressUrl", pressUrl);
  f.add("textFromWWW", textFromWWW);
  f.add("url2", url2);
  f.add("loadedText", loadedText);
}

void LoadCustomAd::start() {
  // The constructor has already put the Android address in url2, so only iOS needs a change here.
  if (Platform::kind() == PlatformKind::IPhone) url2 = serviceSettings().promotionList.iPhone;
  if (url2.empty()) return;  // no list on this system: the panel stays hidden
  startRoutine(GetTextFromWWW());
}

Routine LoadCustomAd::GetTextFromWWW() {
  auto request = WebClient::global().getText(url2, {promotion::kUserAgent}, promotion::listLimits());
  co_await *request;
  // The routine ends with its object, so the panel is still here.
  if (!request->ok()) co_return;
  textFromWWW = request->text();
  loadedText = true;

  std::string why;
  auto list = readPromotionList(textFromWWW, why);
  if (!list) {
    Log::warn("PROMO", "the promotion list is not used: " + why);
    co_return;
  }
  // Three parallel tables map slot i to its separately named fields, so list order and field order
  // must agree: i = 2 fills urlPic3, imgPic3 and img3Num.
  std::string* links[] = {&urlPic1, &urlPic2, &urlPic3, &urlPic4, &urlPic5};
  std::string* pictures[] = {&imgPic1, &imgPic2, &imgPic3, &imgPic4, &imgPic5};
  int* weights[] = {&img1Num, &img2Num, &img3Num, &img4Num, &img5Num};
  for (size_t i = 0; i < 5; ++i) {
    *links[i] = list->games[i].storeLink;
    *pictures[i] = list->games[i].picture;
    *weights[i] = list->weights[i];
  }

  // The weights need not reach 100: with a sum of 80, draws 80 to 99 give -1.
  int slot = slotForDraw(list->weights, Random::wholeNumber(0, 99));
  if (slot < 0) co_return;  // the draw fell beyond the weights: nothing is shown
  slot = avoidOwnGame(*list, slot, promotion::ownStoreLink());
  const PromotedGame& chosen = list->games[size_t(slot)];
  // Both strings are passed by value because list, which chosen refers to, dies when this routine
  // ends, while the picture may still be downloading.
  startRoutine(loadSpriteImageFromUrl(chosen.picture, chosen.storeLink));
}

Routine LoadCustomAd::loadSpriteImageFromUrl(std::string picture, std::string storeLink) {
  auto request = WebClient::global().getPicture(picture, promotion::pictureLimits());
  co_await *request;
  if (!promotion::showDownloadedPicture(*request, imageToDisplay, object())) co_return;

  pressUrl = storeLink;
  promotion::reveal(text);
  promotion::reveal(text2);
  promotion::reveal(imageToDisplay);
  promotion::reveal(okvir);
  loadedImg = true;
  promotion::reveal(bg);
}

void LoadCustomAd::onPictureUrlClick() {
  if (loadedImg) promotion::openStoreLink(pressUrl);
}
