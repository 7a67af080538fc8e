// WavFile: writes clips as 16-bit PCM WAV files, for listening to and checking what the
// synthesiser makes (the game's --dump-audio DIR).
#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioLibrary.h"

namespace eng {

// False (after a log line) when the file cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip);
// Writes every clip of `library` as DIR/<name>.wav, creating DIR; false if any failed.
bool dumpClips(const std::string& dir, const AudioLibrary& library);
// Makes the clips `addClips` puts in a library and writes them all into DIR.
bool dumpAllClips(const std::string& dir, const std::function<void(AudioLibrary&)>& addClips);

}  // namespace eng
