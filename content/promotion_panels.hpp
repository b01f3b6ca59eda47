#pragma once
// The menu's two promotion panels: their hidden pieces and their behaviours.

class Scene;
class Object;
class LoadCustomAd;
class loadPicture;

/// Fills `panel` (a placed UI element, shown) with the five-slot panel: background, frame, the picture
/// that takes the touch, a title and a caption, all hidden until a picture has arrived.
LoadCustomAd& makeFiveSlotPromotion(Scene& s, Object& panel);
/// The same pieces for the two-slot panel, with its "AD" label.
loadPicture& makeTwoSlotPromotion(Scene& s, Object& panel);
