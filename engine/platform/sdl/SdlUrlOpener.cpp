// SdlUrlOpener: SDL_OpenURL behind UrlOpener's check.
#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace eng {

// Passes the addresses UrlOpener has checked to SDL_OpenURL, turning its 0 for success into true
// and logging SDL's error otherwise.
void installSdlUrlOpener() {
  UrlOpener::setBackend([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::error(std::string("OV Error: SDL_OpenURL: ") + SDL_GetError());
    return false;
  });
}

}  // namespace eng
