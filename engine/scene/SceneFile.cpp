// SceneFile: reading, template resolution and building of scene objects from JSON.
#include "engine/scene/SceneFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng::scenefile {

using nlohmann::json;

namespace {
// A screen's object tree is a few dozen levels deep at most, each level an object and an array.
constexpr int kMaxNesting = 256;
// A template may start from another; a longer chain is a loop.
constexpr int kMaxTemplateChain = 32;

// One file's text as written, its includes not yet followed.
bool parseOne(std::string_view text, const std::string& path, SceneFileData& out) {
  // The check reads the raw text, so a file nested too deep is turned away before any tree is
  // built from it.
  if (!eng::json::nestingWithin(text, kMaxNesting)) {
    log::error("Scene file " + path + ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
    return false;
  }
  // With the last argument false the parser does not throw; a syntax error gives a discarded value
  // instead.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // Parse again to get the position of the fault for the log.
    std::string why = "not a JSON object";
    // Valid JSON that is not an object, such as [1, 2], also gets here. It parses without
    // throwing, and the message stays "not a JSON object".
    try {
      if (!json::parse(text).is_object()) why = "not a JSON object";
    } catch (const json::exception& e) {
      why = e.what();
    }
    log::error("Scene file " + path + ": syntax error: " + why);
    return false;
  }
  // `out` is first written here, so a text that fails above leaves it as it was.
  out.path = path;
  out.root = std::move(j);
  const auto name = out.root.find("name");
  // A missing name, or one that is not a string, becomes empty; activate() then falls back on the
  // name the scene was asked for by.
  out.name = name != out.root.end() && name->is_string() ? name->get<std::string>() : std::string();
  return true;
}

// Reads a single file without its includes; mergeIncludes calls it for each part and follows the
// part's own includes itself, so it can count the depth.
bool readOne(const std::string& path, SceneFileData& out) {
  std::ifstream in(path);
  if (!in) {
    log::error("Scene file " + path + ": cannot be opened");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseOne(ss.str(), path, out);
}
}  // namespace

namespace {
// Declared ahead because mergeChildren and mergeObject call each other, one level of the tree at a
// time.
json mergeObject(const json& base, const json& over, const json& templates, const std::string& where);

// Components are matched by type, and the first match takes the settings. Base [Image {a:1, b:2}]
// with [Image {b:3}, Button] gives [Image {a:1, b:3}, Button]. Two entries of one type in `over`
// end up in the same component, even if the first of them was only just appended.
json mergeComponents(json base, const json& over) {
  for (const auto& c : over) {
    bool merged = false;
    for (auto& b : base)
      if (b.value("type", "") == c.value("type", "")) {
        // merge_patch merges nested objects, replaces arrays whole and removes a key whose new
        // value is null, so null drops a setting of the template.
        b.merge_patch(c);
        merged = true;
        break;
      }
    if (!merged) base.push_back(c);
  }
  return base;
}

json mergeChildren(json base, const json& over, const json& templates, const std::string& where) {
  for (const auto& c : over) {
    bool merged = false;
    const std::string n = c.value("name", "");
    // A child without a name, or with its own "use", is appended. mergeObject skips "use", so
    // merging such a child here would lose its template; appended, it is resolved when build()
    // reaches it.
    for (auto& b : base)
      if (!n.empty() && b.value("name", "") == n && !c.contains("use")) {
        b = mergeObject(b, c, templates, where + "/" + n);
        merged = true;
        break;
      }
    if (!merged) base.push_back(c);
  }
  return base;
}

// Keys of `over` win, and those it lacks stay as in `base`. With a base rect {size:[100,40],
// pos:[0,0]}, a rect {pos:[0,20]} keeps the size and moves the element. If the base has no
// "components", "children" or "rect", the last branch takes the new value whole.
json mergeObject(const json& base, const json& over, const json& templates, const std::string& where) {
  json out = base;
  for (auto it = over.begin(); it != over.end(); ++it) {
    // The template named here is already in `base` when resolveChain calls. A "use" that `base`
    // itself holds, as an inherited child may, is kept and resolved later.
    if (it.key() == "use") continue;
    if (it.key() == "components" && out.contains("components"))
      out["components"] = mergeComponents(out["components"], it.value());
    else if (it.key() == "children" && out.contains("children"))
      out["children"] = mergeChildren(out["children"], it.value(), templates, where);
    else if (it.key() == "rect" && out.contains("rect"))
      out["rect"].merge_patch(it.value());
    else
      out[it.key()] = it.value();
  }
  return out;
}
}  // namespace

namespace {
// A root of an included file merges into the root of the same name already read (as a
// child merges into its namesake), so each file can add its screen under "Canvas/A".
void addRoot(json& objects, const json& root, const json& templates, const std::string& where) {
  // A root that is not an object gets an empty name and is appended as it stands, so that build()
  // can report it.
  const std::string name = root.is_object() ? root.value("name", "") : "";
  if (!name.empty() && !root.contains("use"))
    for (auto& o : objects)
      if (o.is_object() && o.value("name", "") == name && !o.contains("use")) {
        // The later file is the overriding side: if two files both give "Canvas", the children of
        // both end up under one Canvas, and a plain field set in both takes the later value.
        o = mergeObject(o, root, templates, where + ": " + name);
        return;
      }
  objects.push_back(root);
}

// "includes": ["part", ...] adds the objects of part.json (beside this file) and its
// templates, so one scene can be kept in several files with one owner each.
bool mergeIncludes(SceneFileData& data, int depth) {
  if (!data.root.contains("includes")) return true;
  // A copy, because the next line erases the key from the tree.
  const json includes = data.root["includes"];
  data.root.erase("includes");
  // The file first read has depth 0, so includes may nest five files deep. The limit also ends a
  // circle of files that include each other, which then fails the whole read.
  if (!includes.is_array() || depth > 4) {
    log::error("Scene file " + data.path + ": \"includes\" must be a short list of scene names");
    return false;
  }
  // "scenes/main.json" gives "scenes/". For a path without a slash, npos + 1 wraps to 0 and the
  // folder is empty.
  const std::string dir = data.path.substr(0, data.path.find_last_of('/') + 1);
  json& objects = data.root["objects"];
  if (!objects.is_array()) objects = json::array();
  // Adding this key leaves the `objects` reference valid, since a json object is kept in a
  // std::map.
  json& templates = data.root["templates"];
  if (!templates.is_object()) templates = json::object();
  for (const auto& name : includes) {
    SceneFileData part;
    if (!name.is_string() || !readOne(dir + name.get<std::string>() + ".json", part)) return false;
    // The part's own includes go in first, so its objects and templates are complete before they
    // are copied over.
    if (!mergeIncludes(part, depth + 1)) return false;
    const json partTemplates = part.root.value("templates", json::object());
    // The first definition of a template wins: the including file's, then that of the earliest
    // part. For fields of roots with the same name it is the other way round.
    for (auto it = partTemplates.begin(); it != partTemplates.end(); ++it)
      if (!templates.contains(it.key())) templates[it.key()] = it.value();
    for (const auto& o : part.root.value("objects", json::array())) addRoot(objects, o, templates, part.path);
  }
  return true;
}

// Includes are merged from the parsed trees, which hold whatever types the files gave.
bool withIncludes(SceneFileData& out) {
  // value() throws when a component or child in a merged list is, say, a number. Here that fails
  // the whole read, while in build() it costs one object.
  try {
    return mergeIncludes(out, 0);
  } catch (const json::exception& e) {
    log::error("Scene file " + out.path + ": " + e.what());
    return false;
  }
}
}  // namespace

// After a failure `out` may hold a half-merged tree, so use it only when the result is true.
bool read(const std::string& path, SceneFileData& out) { return readOne(path, out) && withIncludes(out); }

bool parse(std::string_view text, const std::string& path, SceneFileData& out) {
  return parseOne(text, path, out) && withIncludes(out);
}

namespace {
// The template is resolved before the object is laid over it: if the object uses B and B uses A,
// the order is A, then B, then the object's own fields. Only the object's own "use" is followed;
// those of its children wait until build() or listInto() reaches them.
json resolveChain(const json& object, const json& templates, const std::string& where, int chain) {
  const auto use = object.find("use");
  if (use == object.end()) return object;
  // The result on each error below: the object's own fields without the template, so a bad "use"
  // still yields an object.
  json plain = object;
  plain.erase("use");
  if (!use->is_string()) {
    log::error("Scene " + where + ": \"use\" must name a template");
    return plain;
  }
  const std::string t = use->get<std::string>();
  // operator[] on a const json needs an existing key, so contains() has to be tested first.
  if (!templates.is_object() || !templates.contains(t) || !templates[t].is_object()) {
    log::error("Scene " + where + ": unknown template '" + t + "'");
    return plain;
  }
  if (chain >= kMaxTemplateChain) {
    log::error("Scene " + where + ": template '" + t + "' starts from itself");
    return plain;
  }
  const json base = resolveChain(templates[t], templates, where, chain + 1);
  return mergeObject(base, object, templates, where);
}
}  // namespace

json resolve(const json& object, const json& templates, const std::string& where) {
  return resolveChain(object, templates, where, 0);
}

namespace {
// A missing value arrives as null and gives the default, as does a list that is too short, such as
// [1, 2]. An element that is not a number throws, which build() catches.
glm::vec3 vec3(const json& j, glm::vec3 def) {
  if (!j.is_array() || j.size() < 3) return def;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
glm::vec2 vec2(const json& j, glm::vec2 def) {
  if (!j.is_array() || j.size() < 2) return def;
  return {j[0].get<float>(), j[1].get<float>()};
}

// Holds references only, so the data, templates and output list must outlive it.
struct Builder {
  const SceneFileData& data;
  const json& templates;
  std::vector<std::unique_ptr<GameObject>>& out;

  // Each object is appended before its children are built, which gives the parents-first order
  // that World::adoptAll asks for.
  void build(const json& raw, GameObject* parent, const std::string& parentPath) {
    if (!raw.is_object()) {
      log::error("Scene file " + data.path + ": an object under '" + parentPath + "' is not a JSON object");
      return;
    }
    // Until the name is known, a message from the catch below names the parent's path.
    std::string path = parentPath;
    try {
      const json obj = resolve(raw, templates, data.path + ": " + parentPath);
      const std::string name = obj.value("name", std::string("GameObject"));
      path = parentPath.empty() ? name : parentPath + "/" + name;
      auto g = std::make_unique<GameObject>(name, obj.contains("rect"));
      // From here to the end of the try block `raw` is the new object, not the JSON parameter. The
      // pointer stays good after `g` is moved into `out`, because only the ownership moves.
      GameObject* raw = g.get();
      if (!obj.value("active", true)) raw->SetActive(false);
      raw->tag = obj.value("tag", std::string());
      // Without a "layer" the parent's is inherited, and through it an ancestor's: under a parent
      // on layer 5 the child gets 5, while a root gets 0.
      raw->layer = obj.value("layer", parent ? parent->layer : 0);
      Transform& t = raw->transform();
      t.localPosition = vec3(obj.value("pos", json()), glm::vec3(0.0f));
      t.localRotation = Transform::fromEuler(vec3(obj.value("rot", json()), glm::vec3(0.0f)));
      t.localScale = vec3(obj.value("scale", json()), glm::vec3(1.0f));
      if (auto* r = raw->rectTransform()) {
        // `obj` is const, so "rect" must be present; the same key decided above whether the object
        // was made as a UI element.
        const json& rj = obj["rect"];
        // Stretching comes first so that the keys below can adjust it: {"stretch": true, "size":
        // [-20, 0]} fills the parent but is 20 units narrower.
        if (rj.value("stretch", false)) r->stretchToParent();
        r->anchorMin = vec2(rj.value("anchorMin", json()), r->anchorMin);
        r->anchorMax = vec2(rj.value("anchorMax", json()), r->anchorMax);
        // "anchor" sets both corners to one point and overrides anchorMin and anchorMax.
        if (rj.contains("anchor")) r->anchorMin = r->anchorMax = vec2(rj["anchor"], r->anchorMin);
        r->pivot = vec2(rj.value("pivot", json()), r->pivot);
        r->anchoredPosition = vec2(rj.value("pos", json()), r->anchoredPosition);
        r->sizeDelta = vec2(rj.value("size", json()), r->sizeDelta);
      }
      // False keeps the local values just read; the default would recompute them to hold the world
      // pose.
      if (parent) t.setParent(&parent->transform(), false);
      for (const auto& cj : obj.value("components", json::array())) {
        const std::string type = cj.value("type", std::string());
        auto c = ComponentRegistry::make(type);
        if (!c) {
          log::error("Scene file " + data.path + ": object '" + path + "': unknown component '" + type + "'");
          continue;
        }
        // Settings go in before the component is attached, so they are in place when its
        // call-backs run.
        c->configure(cj);
        raw->AddComponent(std::move(c));  // detached: no call-backs yet
      }
      out.push_back(std::move(g));
      for (const auto& ch : obj.value("children", json::array())) build(ch, raw, path);
    } catch (const json::exception& e) {
      log::error("Scene file " + data.path + ": object '" + path + "': " + e.what());
    }
  }
};

// Follows the same resolving, naming and order as Builder::build without making objects, so a
// change to the naming there must be made here too.
void listInto(const json& raw, const json& templates, const std::string& parentPath,
              std::vector<std::string>& out) {
  if (!raw.is_object()) return;
  try {
    const json obj = resolve(raw, templates, parentPath);
    const std::string name = obj.value("name", std::string("GameObject"));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    out.push_back(path);
    for (const auto& ch : obj.value("children", json::array())) listInto(ch, templates, path, out);
  } catch (const json::exception& e) {
    log::error("Scene " + parentPath + ": " + e.what());
  }
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> build(const SceneFileData& data) {
  std::vector<std::unique_ptr<GameObject>> out;
  // value() returns a copy, and this local keeps it alive for the references in Builder.
  const json templates = data.root.value("templates", json::object());
  Builder b{data, templates, out};
  for (const auto& o : data.root.value("objects", json::array())) b.build(o, nullptr, "");
  return out;
}

std::vector<std::string> listPaths(const SceneFileData& data) {
  std::vector<std::string> out;
  const json templates = data.root.value("templates", json::object());
  for (const auto& o : data.root.value("objects", json::array())) listInto(o, templates, "", out);
  return out;
}

}  // namespace eng::scenefile
