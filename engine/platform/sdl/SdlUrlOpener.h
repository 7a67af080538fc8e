// SdlUrlOpener: the desktop's URL backend, SDL's call that passes an address to the user's
// browser.
#pragma once

namespace eng {

// Makes UrlOpener hand checked addresses to SDL_OpenURL.
void installSdlUrlOpener();

}  // namespace eng
