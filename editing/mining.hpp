#pragma once
#include <string>

class display;
class stick;
class Object;

namespace mining {
/// The item index that mining an object of this created name drops ("stone(Clone)" gives 6), or -1
/// when it drops nothing. Taken from the catalogue, so the two never disagree.
int dropOf(const std::string& objectName);

/// A touch on the world object `o`: mines it when it is a world object (a child of another object)
/// within reach, by the rule of its name: tools, saplings from leaves, fence pieces, animals' drops,
/// the plants on mined ground and the finds in it, ripe crops, tufts. Drops are created under it and
/// pushed up; it is removed once its main drop exists; the mining sound of its kind plays. Returns
/// false when the touch was not judged at all (out of reach, not a world object, an unknown name).
bool mineAt(display& d, stick& player, Object& o);

/// A carrot or wheat crop is ripe (its `grow` is set).
bool cropIsRipe(const Object& crop);
}  // namespace mining
