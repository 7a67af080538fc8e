// AudioService: the sound device (or the recording null backend headless), the game's clips,
// the engine's per-frame advance, and the --dump-audio run.
#include "app/GameLoop.h"
#include "app/Services.h"
#include "content/sound/GameClips.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/sound/Sound.h"

namespace zk {

void installAudio(const Options& options) {
  eng::registerSoundComponents();
  const bool listened = !options.headless && options.screenshotPath.empty();
  std::unique_ptr<eng::AudioEngine> engine =
      listened ? eng::AudioEngine::openDevice() : eng::AudioEngine::headless();
  // Where nobody can listen only the clips' lengths are kept: synthesising the music would
  // cost seconds of CPU and a couple of hundred megabytes for nothing.
  if (listened && engine->backend().name() != "null")
    content::sound::addGameClips(engine->library(), eng::cacheFolder() + "/sounds");
  else
    content::sound::addGameClipLengths(engine->library());
  eng::log::info("audio: " + engine->backend().name() + " backend, " +
                 std::to_string(engine->library().size()) + " clips");
  eng::Sound::install(std::move(engine));
  // Music and one-shots run on real time: a paused game still hears its menus.
  GameLoop::add(Stage::EndOfFrame, [] {
    if (auto* e = eng::Sound::engine()) e->update(eng::Time::unscaledDeltaTime);
  });
}

void shutdownAudio() { eng::Sound::shutdown(); }

int runDumpAudio(const Options& options) {
  return eng::dumpAllClips(options.dumpAudioDir,
                           [](eng::AudioLibrary& library) { content::sound::addGameClips(library, ""); })
             ? 0
             : 1;
}

}  // namespace zk
