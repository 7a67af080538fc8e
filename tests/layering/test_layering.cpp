// The tiers point down only: no file under engine/ includes the game's library, its
// controller, its content or the app.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "file:line: the include" for every include of a folder above the engine.
std::vector<std::string> upwardIncludes(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"](alley|Scripts|content|app)/)");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, include))
        found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + line);
  }
  return found;
}

TEST(Layering, NoEngineFileIncludesTheGameItsContentOrTheApp) {
  const auto found = upwardIncludes(fs::path(ZK_SOURCE_DIR) / "engine");
  EXPECT_TRUE(found.empty()) << found.size() << " upward includes, the first: " << found.front();
}

TEST(Layering, TheCheckSeesEveryUpwardFormAndNothingElse) {
  const fs::path dir = fs::temp_directory_path() / ("zk_layering_" + std::to_string(::getpid()));
  fs::create_directories(dir / "render");
  std::ofstream(dir / "render" / "A.cpp") << "#include \"engine/core/Log.h\"\n"
                                             "// see alley/AlleyTuning.h\n"
                                             "#include \"alley/AlleyTuning.h\"\n"
                                             "  #  include <content/Catalogue.h>\n";
  std::ofstream(dir / "B.h") << "#include \"Scripts/game/MainScript.h\"\n#include \"app/Game.h\"\n";
  std::ofstream(dir / "notes.txt") << "#include \"app/Game.h\"\n";
  auto found = upwardIncludes(dir);
  std::sort(found.begin(), found.end());
  fs::remove_all(dir);
  EXPECT_EQ(found, (std::vector<std::string>{"B.h:1: #include \"Scripts/game/MainScript.h\"",
                                             "B.h:2: #include \"app/Game.h\"",
                                             "render/A.cpp:3: #include \"alley/AlleyTuning.h\"",
                                             "render/A.cpp:4:   #  include <content/Catalogue.h>"}));
}

}  // namespace
