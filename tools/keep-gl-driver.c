/* keep-gl-driver: linked into every program of the sanitized build only. Mesa unloads its
   software GL driver before the leak check runs, and a leak in an unloaded library has no name
   a suppression could match: opening the driver for good at start-up keeps it mapped. */
#include <dlfcn.h>

__attribute__((constructor)) static void keepGlDriverLoaded(void) {
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
  dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
}
