// Scene files: templates, settings, errors that name the file and the object, async loads.
#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"

using namespace eng;
namespace fs = std::filesystem;

// Writes small scene files to a temporary folder, loads them through SceneManager, or parses and
// builds them directly, and inspects the objects and the log. A file's text is parsed first, then
// includes and templates are resolved, and objects are built from the result. Failures in reading
// refuse the whole file, while faults in single objects are logged and the rest is built. The
// scene folder is a global setting, so the fixture points it back to the real scenes afterwards.
class SceneFileTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The process number keeps test programs that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("zk_scenes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SceneManager::setSceneFolder(dir.string());
  }
  void TearDown() override {
    SceneManager::setSceneFolder(std::string(ZK_SOURCE_DIR) + "/assets/scenes");
    fs::remove_all(dir);
    SceneTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / (name + ".json")) << text;
  }
  fs::path dir;
};

TEST_F(SceneFileTest, TemplatesMergeSettingsAndChildren) {
  // The button lays its own values over the template: the size comes from "Btn", the position from
  // the use. The second Probe has the type of the first and overrides it instead of adding
  // another, and the child "Text" is matched by name while "Badge" is new.
  write("menu", R"({
    "name": "menu",
    "templates": {
      "Btn": {"name": "Btn", "rect": {"size": [100, 40]},
              "components": [{"type": "Probe", "label": "btn"}],
              "children": [{"name": "Text", "rect": {"stretch": true}}]}
    },
    "objects": [{"name": "Canvas", "rect": {}, "children": [
      {"use": "Btn", "name": "PlayBtn", "rect": {"pos": [0, 50]},
       "components": [{"type": "Probe", "label": "play"}],
       "children": [{"name": "Text", "active": false}, {"name": "Badge"}]}
    ]}]
  })");
  // Additive, so the scene made by the fixture stays loaded.
  Scene* s = SceneManager::LoadScene("menu", LoadSceneMode::Additive);
  ASSERT_NE(s, nullptr);
  GameObject* btn = GameObject::Find("Canvas/PlayBtn");
  ASSERT_NE(btn, nullptr);
  EXPECT_FLOAT_EQ(btn->rectTransform()->sizeDelta.x, 100.0f);
  EXPECT_FLOAT_EQ(btn->rectTransform()->anchoredPosition.y, 50.0f);
  // One component, not two, shows that the Probes were merged. It also makes the index below
  // valid.
  ASSERT_EQ(btn->components().size(), 1u);
  EXPECT_EQ(static_cast<Probe*>(btn->components()[0].get())->label, "play");
  EXPECT_FALSE(GameObject::Find("Canvas/PlayBtn/Text")->activeSelf());
  EXPECT_NE(GameObject::Find("Canvas/PlayBtn/Badge"), nullptr);
}

TEST_F(SceneFileTest, BadFilesNameTheFileAndTheObject) {
  // The doubled comma is a syntax error, so nothing can be built from this file.
  write("broken", "{\"objects\": [ {\"name\": \"A\",, } ]}");
  write("odd", R"({"objects": [{"name": "A", "children": [{"name": "B",
      "components": [{"type": "NoSuchThing"}]}]}]})");
  LogCapture log;
  EXPECT_EQ(SceneManager::LoadScene("broken", LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.contains("broken.json"));
  EXPECT_TRUE(log.contains("syntax error"));
  EXPECT_EQ(SceneManager::LoadScene("missing", LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.contains("missing.json"));
  // An unknown component is left out with a message, and the object that should carry it still
  // exists.
  EXPECT_NE(SceneManager::LoadScene("odd", LoadSceneMode::Additive), nullptr);
  // The message gives the whole path 'A/B', since a bare name could occur many times in a scene.
  EXPECT_TRUE(log.contains("'A/B': unknown component 'NoSuchThing'"));
  EXPECT_NE(GameObject::Find("A/B"), nullptr);
}

TEST_F(SceneFileTest, AsyncLoadHoldsActivationAtNinetyPercent) {
  write("main", R"({"objects": [{"name": "MainScriptObj", "components": [{"type": "Probe"}]}]})");
  std::vector<std::string> loaded;
  World::addSceneLoadedListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
  auto op = SceneManager::LoadSceneAsync("main");
  op->allowSceneActivation = false;
  // More frames than the load needs, to show that it stays held and does not finish by itself.
  for (int i = 0; i < 5; ++i) frame();
  // The last tenth stands for the activation, so 0.9 means loaded but held, and no object can be
  // found yet.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("MainScriptObj"), nullptr);
  op->allowSceneActivation = true;
  // One frame after the release is enough to activate the scene.
  frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("MainScriptObj"), nullptr);
  // The listener is called once, for the activation, and not while the load is held.
  EXPECT_EQ(loaded, (std::vector<std::string>{"main"}));
  // A single-mode load replaced the scene the test started with.
  EXPECT_EQ(World::scenes().size(), 1u);
}

TEST_F(SceneFileTest, ListPathsWalksTemplates) {
  SceneFileData d;
  // "Y" starts from "T" and takes its own name, so the child X of the template is listed as R/Y/X.
  // The paths come from the parsed data, without building objects.
  d.root = nlohmann::json::parse(R"({"templates": {"T": {"name": "T", "children": [{"name": "X"}]}},
      "objects": [{"name": "R", "children": [{"use": "T", "name": "Y"}]}]})");
  EXPECT_EQ(scenefile::listPaths(d), (std::vector<std::string>{"R", "R/Y", "R/Y/X"}));
}

TEST_F(SceneFileTest, IncludedFilesAddTheirObjectsAndTemplates) {
  // Both the object and the template it uses come from the included file.
  write("alley", R"({"templates": {"Pin": {"name": "Pin", "tag": "pinTag"}},
                     "objects": [{"name": "PinsParent", "children": [{"use": "Pin", "name": "0"}]}]})");
  write("game", R"({"name": "game", "includes": ["alley"], "objects": [{"name": "Canvas"}]})");
  // An include that can't be read fails the whole load instead of leaving a scene with a part
  // missing.
  write("loop", R"({"includes": ["missing_part"], "objects": []})");
  ASSERT_NE(SceneManager::LoadScene("game", LoadSceneMode::Additive), nullptr);
  EXPECT_NE(GameObject::Find("Canvas"), nullptr);
  ASSERT_NE(GameObject::Find("PinsParent/0"), nullptr);
  EXPECT_EQ(GameObject::Find("PinsParent/0")->tag, "pinTag");
  // A file that includes itself has to end in an error, not in endless reading.
  write("self", R"({"includes": ["self"], "objects": []})");
  LogCapture log;
  EXPECT_EQ(SceneManager::LoadScene("loop", LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.contains("missing_part.json"));
  EXPECT_EQ(SceneManager::LoadScene("self", LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.contains("short list"));
}

TEST_F(SceneFileTest, IncludedRootsMergeIntoTheirNamesakesInOrder) {
  // The included parts use the template "Screen", which is defined in the including file, so
  // templates are looked up after the files have been joined.
  write("menu", R"({"objects": [{"name": "Canvas", "children": [{"name": "A", "children": [
                     {"use": "Screen", "name": "Menu"}]}]}]})");
  // Adds a second screen under the same Canvas/A and a component to the Camera, which the
  // including file also declares.
  write("pause", R"({"objects": [{"name": "Canvas", "children": [{"name": "A", "children": [
                      {"use": "Screen", "name": "Pause", "active": false}]}]},
                    {"name": "Camera", "components": [{"type": "Probe", "label": "cam"}]}]})");
  write("game", R"({"name": "game", "includes": ["menu", "pause"],
    "templates": {"Screen": {"name": "Screen", "rect": {"stretch": true}}},
    "objects": [{"name": "Camera"},
                {"name": "Canvas", "rect": {}, "children": [{"name": "BG"}, {"name": "A", "rect": {}}]}]})");
  Scene* s = SceneManager::LoadScene("game", LoadSceneMode::Additive);
  ASSERT_NE(s, nullptr);
  std::vector<std::string> roots, screens;
  for (GameObject* r : s->roots()) roots.push_back(r->name);
  for (Transform* c : GameObject::Find("Canvas/A")->transform().children()) screens.push_back(c->gameObject()->name);
  // Roots with the same name become one object, in the order of the including file.
  EXPECT_EQ(roots, (std::vector<std::string>{"Camera", "Canvas"}));
  // The merged children follow the order of the includes: menu, then pause.
  EXPECT_EQ(screens, (std::vector<std::string>{"Menu", "Pause"}));
  EXPECT_FALSE(GameObject::Find("Canvas/A/Pause")->activeSelf());
  // The rect comes from the template, so the use in the included file did resolve.
  EXPECT_NE(GameObject::Find("Canvas/A/Menu")->rectTransform(), nullptr);
  // The main file gives the Camera no component; this one was merged in from "pause".
  ASSERT_EQ(GameObject::Find("Camera")->components().size(), 1u);
}

TEST_F(SceneFileTest, MalformedFilesAreRefusedOrBuiltWithALogLine) {
  struct Case {
    std::string text;
    // Whether parse accepts the text. Where it does, the fault comes out later, while listing or
    // building.
    bool reads;
    const char* logged;
  };
  // 100000 nested arrays, which the reader refuses by depth before they can use up the stack.
  const std::string deep = "{\"objects\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}";
  // The number 1e400 is beyond the range of a double, so the text is refused as a whole. A
  // template that uses itself parses well and is caught when it is expanded.
  const Case cases[] = {
      {deep, false, "nested deeper than"},
      {R"({"objects":[{"name":"A","pos":[1e400,0,0]}]})", false, "number overflow"},
      {R"({"objects":[{"name":"A","children":[{"use":false,"name":"B"}]}]})", true, "\"use\" must name a template"},
      {R"({"templates":{"T":{"use":"T"}},"objects":[{"use":"T","name":"A"}]})", true, "starts from itself"},
      {R"({"templates":{"T":5},"objects":[{"use":"T","name":"A"}]})", true, "unknown template 'T'"},
      {R"({"objects":[{"name":7}]})", true, "type must be string"},
      {R"({"objects":[{"name":"A","pos":["x",1,2]}]})", true, "object 'A'"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    SceneFileData d;
    // The message shows 80 characters at most, since the deep case is over 200000 long.
    ASSERT_EQ(scenefile::parse(c.text, (dir / "bad.json").string(), d), c.reads) << c.text.substr(0, 80);
    if (c.reads) {
      // Both walks expand the templates, so each of them must come to an end on the one that
      // starts from itself and must not throw on wrong types.
      scenefile::listPaths(d);
      scenefile::build(d);
    }
    EXPECT_TRUE(log.contains(c.logged)) << c.text.substr(0, 80) << "\n" << log.text();
  }
}
