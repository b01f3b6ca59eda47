#pragma once
#include <string>

class Scene;

/// The scene as JSON, for checks and tests: every object (shown or hidden, UI included) in creation
/// order with its id (the object's slot index), name, tag, shown flags, world position and scale,
/// parent and children ids, and each component's public fields keyed by class name:
///   {"scene": "Staza1", "frame": 60, "objects": [
///   {"id":7,"name":"wood(Clone)","tag":"block","shown":true,"shownSelf":true,"x":1.6,"y":-3.2,"z":0,
///    "sx":1,"sy":1,"parent":3,"children":[],"components":{"SpriteRenderer":{...}}}]}
/// A second component of the same class gets the key "<class>#2", a third "<class>#3".
/// One object per line, so that a dump reads well in a diff.
std::string dumpScene(Scene& scene, long frame);

/// Writes `dumpScene` to `path`. False with a log line when the file can't be written.
bool writeSceneDump(Scene& scene, long frame, const std::string& path);
