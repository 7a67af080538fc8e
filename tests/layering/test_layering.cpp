// The tiers and the arrows allowed between them: a file may include only its own tier and
// the tiers its row names, so the engine never sees the game and the general-purpose pieces
// never see the bowling. Tests, benchmarks, fuzz targets and tools stand outside the tiers and
// may include anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Tier {
  std::string name;
  std::vector<std::string> folders;
  std::set<std::string> mayInclude;  // besides itself
};

const std::vector<Tier>& tiers() {
  static const std::vector<Tier> table = {
      {"backend",
       {"engine/core", "engine/input", "engine/physics", "engine/render", "engine/audio", "engine/text",
        "engine/platform"},
       {}},
      {"scene component", {"engine/scene", "engine/simulation", "engine/graphics", "engine/sound", "engine/ui"},
       {"backend"}},
      {"alley", {"alley"}, {"backend", "scene component"}},
      {"common", {"Scripts/_Common"}, {"backend", "scene component"}},
      {"game", {"Scripts"}, {"backend", "scene component", "alley", "common"}},
      {"content", {"content"}, {"backend", "scene component", "alley"}},
      {"app", {"app"}, {"backend", "scene component", "alley", "common", "game", "content"}},
      {"server", {"server"}, {}},
  };
  return table;
}

// Folders of the project no tier may include.
const std::vector<std::string> kOutside = {"tests", "bench", "fuzz", "tools", "assets"};

// An include a file may keep against the table while it is on its way out: a file and the
// header it may include until it no longer does.
struct Exception {
  std::string file, header;
};

bool under(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The tier of a path from the project's root: the one with the longest folder holding it;
// "outside" for the folders beyond the tiers, "" for anything else (a system header).
std::string tierOf(const std::string& path) {
  std::string best;
  std::size_t bestLength = 0;
  for (const Tier& t : tiers())
    for (const std::string& f : t.folders)
      if (under(path, f) && f.size() > bestLength) {
        best = t.name;
        bestLength = f.size();
      }
  if (best.empty())
    for (const std::string& f : kOutside)
      if (under(path, f)) return "outside";
  return best;
}

struct Found {
  std::vector<std::string> forbidden;  // "file:line: tier -> tier: the include"
  std::set<std::size_t> exceptionsUsed;
};

// Every include under `root` (laid out as the project is) that its tier may not make.
Found forbiddenIncludes(const fs::path& root, const std::vector<Exception>& exceptions) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  Found found;
  for (const Tier& tier : tiers())
    for (const std::string& folder : tier.folders) {
      if (!fs::is_directory(root / folder)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (tierOf(file) != tier.name) continue;  // a deeper folder's tier reads it
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
          if (!std::regex_search(line, m, include)) continue;
          const std::string header = m[1].str();
          const std::string to = tierOf(header);
          if (to.empty() || to == tier.name || tier.mayInclude.count(to)) continue;
          const auto exception = std::find_if(exceptions.begin(), exceptions.end(), [&](const Exception& e) {
            return e.file == file && e.header == header;
          });
          if (exception != exceptions.end()) {
            found.exceptionsUsed.insert(static_cast<std::size_t>(exception - exceptions.begin()));
            continue;
          }
          found.forbidden.push_back(file + ":" + std::to_string(n) + ": " + tier.name + " -> " + to + ": " + line);
        }
      }
    }
  std::sort(found.forbidden.begin(), found.forbidden.end());
  return found;
}

std::string lines(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "\n  " + s;
  return out;
}

TEST(Layering, EveryIncludeFollowsAnAllowedArrow) {
  const Found found = forbiddenIncludes(ZK_SOURCE_DIR, {});
  EXPECT_TRUE(found.forbidden.empty()) << found.forbidden.size() << " includes against the tiers:"
                                       << lines(found.forbidden);
}

TEST(Layering, EveryEngineFolderHasATier) {
  for (const auto& entry : fs::directory_iterator(fs::path(ZK_SOURCE_DIR) / "engine"))
    if (entry.is_directory()) {
      const std::string folder = "engine/" + entry.path().filename().string();
      EXPECT_FALSE(tierOf(folder + "/x.h").empty()) << folder << " is in no tier";
    }
}

// A small tree with one allowed and one forbidden arrow of each kind the table guards.
TEST(Layering, TheCheckCatchesAForbiddenArrowAndNothingElse) {
  const fs::path dir = fs::temp_directory_path() / ("zk_layering_" + std::to_string(::getpid()));
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  };
  write("engine/render/A.cpp",
        "#include \"engine/core/Log.h\"\n"
        "// see engine/ui/Text.h\n"
        "#include <glm/glm.hpp>\n"
        "  #  include <engine/ui/Text.h>\n");
  write("engine/ui/B.h", "#include \"engine/scene/GameObject.h\"\n#include \"alley/AlleyTuning.h\"\n");
  write("Scripts/_Common/C.cpp", "#include \"engine/ui/Text.h\"\n#include \"Scripts/game/MainScript.h\"\n");
  write("Scripts/screens/D.cpp", "#include \"Scripts/_Common/C.h\"\n#include \"Scripts/game/MainScript.h\"\n");
  write("content/E.cpp", "#include \"alley/AlleyTuning.h\"\n#include \"tests/game/GameFixture.h\"\n");
  write("app/F.cpp", "#include \"Scripts/game/MainScript.h\"\n#include \"server/Store.h\"\n");
  write("server/G.cpp", "#include \"server/Store.h\"\n#include \"engine/core/Log.h\"\n");
  write("tests/H.cpp", "#include \"app/Game.h\"\n");
  write("Scripts/_Common/notes.txt", "#include \"app/Game.h\"\n");
  const Found found = forbiddenIncludes(dir, {{"Scripts/_Common/C.cpp", "Scripts/game/MainScript.h"}});
  const Found strict = forbiddenIncludes(dir, {});
  fs::remove_all(dir);
  EXPECT_EQ(found.forbidden, (std::vector<std::string>{
                                 "app/F.cpp:2: app -> server: #include \"server/Store.h\"",
                                 "content/E.cpp:2: content -> outside: #include \"tests/game/GameFixture.h\"",
                                 "engine/render/A.cpp:4: backend -> scene component:   #  include <engine/ui/Text.h>",
                                 "engine/ui/B.h:2: scene component -> alley: #include \"alley/AlleyTuning.h\"",
                                 "server/G.cpp:2: server -> backend: #include \"engine/core/Log.h\"",
                             }))
      << lines(found.forbidden);
  EXPECT_EQ(found.exceptionsUsed, (std::set<std::size_t>{0}));
  EXPECT_EQ(strict.forbidden.size(), found.forbidden.size() + 1) << "without the exception its include is caught";
}

}  // namespace
