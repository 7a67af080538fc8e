// DataFolder: where the game keeps its save file and preferences, the lock that keeps one game
// to a folder, and the file primitives used to replace files there without ever leaving a
// half-written one behind.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileRead.h"

namespace eng {

class DataFolder {
 public:
  // The folder, created on demand (with its parents). Defaults to $XDG_DATA_HOME/zirkalo, or
  // ~/.local/share/zirkalo when that is unset. Never ends with a slash, so a file name that
  // starts with "/" can be appended as is. When the folder can't be created the failure is
  // logged and the path is still returned: the reads and writes that follow fail and log too.
  static std::string path();
  // Overrides the default (the --data-dir option; tests). An empty dir restores the default.
  static void set(std::string dir);
  // The folder the default rules pick, without creating it.
  static std::string defaultPath();

  // Makes this process the one game on the data folder for the rest of its life: a kernel
  // lock on the folder's file kLockFileName, which goes with the process however it ends, so
  // a crash never leaves it stuck. Under the lock, the temporary files that writes cut short
  // left in the data folder are removed; the cache folder (made if need be) is locked the same
  // way, and swept too when no game on another data folder holds it. Returns the reason, as one line for the player, when another live
  // process holds the folder; nothing in it is touched then. A folder that can't be locked
  // at all (read-only) is logged and let be. Claiming the folder already held is a no-op;
  // claiming another lets the previous one go.
  static std::optional<std::string> claim();
  static constexpr std::string_view kLockFileName = "zirkalo.lock";
};

// $HOME, else the user's home from the password database, else ".".
std::string homeFolder();
// Where the game keeps what it made and can make again (painted textures, synthesised music):
// the setting cache_dir when set, else $XDG_CACHE_HOME/zirkalo (an absolute one only), else
// ~/.cache/zirkalo. Not created here.
std::string cacheFolder();

// Whether `name` is a short name of letters, digits, '_' and '-' only: a file name that can be
// put in a folder's path without leaving it or naming anything else.
bool isPlainFileName(std::string_view name);

// Replaces `path` with `bytes`: writes a temporary file next to it, flushes it to disk and
// renames it over the target, so readers see either the old file or the new one. Returns the reason
// as text on failure, in which case the old file is left exactly as it was.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes);

// Moves a file whose content is damaged out of the way, to "<path>.corrupt-<UTC time>", so that
// a fresh one can take its place without destroying it. Such copies are never deleted: what a
// player had may still be read out of them. Returns the new name, or nullopt (with the reason
// logged) when it can't be moved, in which case nothing may be written over it.
std::optional<std::string> setAside(const std::string& path);

// Removes the temporary files a write that was killed before its rename left in `folder` and,
// with `depth` 1, in the folders directly inside it. Only safe while no other process can be
// writing there (see DataFolder::claim).
void removeLeftoverTemporaries(const std::string& folder, int depth = 0);

}  // namespace eng
