#pragma once

/// Puts the SDL_mixer sound device in place of the silent one (`setAudio(makeSdlAudio())`).
/// `Backend::create` calls it itself when it opens a window, so a windowed program gets sound by
/// creating the backend BEFORE `registerGameScenes()`: the scenes load their clips into whatever
/// `audio()` is current then. Headless runs never call it (they keep the silent backend).
/// Returns true when the SDL device is current (calling it again changes nothing); false, with a log
/// line, when no device opens: the silent backend stays.
bool installSdlAudio();
