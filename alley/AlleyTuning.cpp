// AlleyTuning: reads the tuning file key by key so one bad value costs only that value.
#include "alley/AlleyTuning.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "alley/BuiltInTuning.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace alley {

using namespace eng::phys;

using nlohmann::json;

// Builds tuning values in layers of JSON, each laid over the one before: the built-in text, then
// the file's top level, and for the real lane the "real" section of each text over its own top
// level. All reading goes through Reader, which writes a value only when its key is present and
// well formed, so whatever a layer leaves out or gets wrong keeps the earlier value.
// loadAlleyTuning fetches the file's text and parseAlleyTuning applies it; if the file cannot be
// read or is not a JSON object, the built-in values for that lane are returned. The chosen lane is
// one value shared by the whole program.
WorldSettings AlleyTuning::worldSettings() const {
  WorldSettings s;
  s.gravity = glm::vec3(0.0f, gravity, 0.0f);
  s.physicsStep = physicsStep;
  s.maxSubSteps = maxSubSteps;
  s.solverIterations = solverIterations;
  s.sleepAfterSeconds = sleepAfterSeconds;
  return s;
}

std::string defaultAlleyTuningPath() { return eng::assetsFolder() + "/tuning/alley.json"; }

namespace {

// Its methods share one rule: an absent key is silently fine, a key of the wrong kind is logged
// and its target left untouched.
struct Reader {
  // Held by reference, so the name must outlive the Reader; here each Reader is a local that lives
  // no longer than the string passed in.
  const std::string& source;

  void complain(const std::string& key, const char* want) const {
    eng::log::error("tuning " + source + ": \"" + key + "\" should be " + want + "; keeping the default");
  }

  // `where` only completes the message: the lookup uses "halfWidth", while the log says
  // "lane.halfWidth".
  void num(const json& obj, const char* key, float& out, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number()) out = it->get<float>();
    else complain(where + key, "a number");
  }

  void integer(const json& obj, const char* key, int& out, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // Stricter than num: a value written as 8.0 is parsed as floating point and refused, whereas
    // num accepts both 8 and 8.0.
    if (it->is_number_integer()) out = it->get<int>();
    else complain(where + key, "an integer");
  }

  // Null means absent or not an object, and callers then skip the whole group. Otherwise the
  // pointer leads into `root` and is valid only as long as that is.
  const json* section(const json& root, const char* key) const {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) {
      complain(key, "an object");
      return nullptr;
    }
    return &*it;
  }

  void vec3(const json& obj, const char* key, glm::vec3& out, const std::string& where) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // All three are checked before anything is written, so a vector is never half replaced.
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number()) {
      out = glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    } else {
      complain(where + key, "three numbers");
    }
  }

  // [rg inches, differential, cover] per ball, each within what a real ball can be.
  void balls(const json& obj, std::vector<BallSpec>& out) const {
    auto it = obj.find("balls");
    if (it == obj.end()) return;
    // Filled aside and moved out only if each entry passes: one bad ball rejects the whole list.
    // An accepted list replaces the old one entirely, whatever its length.
    std::vector<BallSpec> read;
    bool ok = it->is_array() && !it->empty();
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      const json& b = (*it)[i];
      // The kinds are tested before the values are fetched, because get<float>() throws on
      // something that is not a number.
      ok = b.is_array() && b.size() == 3 && b[0].is_number() && b[1].is_number() && b[2].is_number();
      if (!ok) break;
      read.push_back({b[0].get<float>(), b[1].get<float>(), b[2].get<float>()});
      const BallSpec& s = read.back();
      // The limits are inclusive except for cover, which must be above 0: [2.5, 0.05, 1] passes,
      // [2.5, 0.05, 0] does not.
      ok = s.rgInches >= 2.0f && s.rgInches <= 3.0f && s.differential >= 0.0f && s.differential <= 0.1f &&
           s.cover > 0.0f && s.cover <= 3.0f;
    }
    if (ok) out = std::move(read);
    else complain("balls", "triples [rg 2..3 inches, differential 0..0.1, cover 0..3]");
  }

  void profile(const json& obj, std::vector<LatheProfilePoint>& out) const {
    auto it = obj.find("profile");
    if (it == obj.end()) return;
    std::vector<LatheProfilePoint> read;
    // A single point spans no height, so at least two are required.
    bool ok = it->is_array() && it->size() >= 2;
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      const json& p = (*it)[i];
      ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
      if (!ok) break;
      read.push_back({p[0].get<float>(), p[1].get<float>()});
      // `read` already holds the new point, so read[i - 1] is the one before it; the test for i ==
      // 0 keeps the first point from looking back. Heights must strictly rise: 0, 0.5, 0.5 fails
      // at the third point.
      ok = read.back().r >= 0.0f && (i == 0 || read.back().y > read[i - 1].y);
    }
    if (ok) out = std::move(read);
    else complain("pins.profile", "pairs [y, r] with y rising and r >= 0");
  }
};

}  // namespace

namespace {

// Reads every key `root` has over `t`'s values.
void readInto(AlleyTuning& t, const json& root, const std::string& sourceName) {
  // May run several times on the same `t`, once per layer, so nothing here resets a value that
  // `root` does not mention.
  const Reader r{sourceName};
  r.num(root, "gravity", t.gravity, "");
  r.num(root, "physicsStep", t.physicsStep, "");
  r.num(root, "impactStep", t.impactStep, "");
  r.integer(root, "maxSubSteps", t.maxSubSteps, "");
  r.integer(root, "solverIterations", t.solverIterations, "");
  r.num(root, "sleepAfterSeconds", t.sleepAfterSeconds, "");
  if (const json* s = r.section(root, "lane")) {
    r.num(*s, "halfWidth", t.lane.halfWidth, "lane.");
    r.num(*s, "boardWidth", t.lane.boardWidth, "lane.");
    r.num(*s, "foulLineZ", t.lane.foulLineZ, "lane.");
    r.num(*s, "length", t.lane.length, "lane.");
    r.num(*s, "thickness", t.lane.thickness, "lane.");
  }
  if (const json* s = r.section(root, "gutter")) {
    r.num(*s, "innerX", t.gutter.innerX, "gutter.");
    r.num(*s, "outerX", t.gutter.outerX, "gutter.");
    r.num(*s, "depth", t.gutter.depth, "gutter.");
  }
  if (const json* s = r.section(root, "kickback")) {
    r.num(*s, "x", t.kickback.x, "kickback.");
    r.num(*s, "height", t.kickback.height, "kickback.");
    r.num(*s, "thickness", t.kickback.thickness, "kickback.");
  }
  if (const json* s = r.section(root, "deck")) {
    r.num(*s, "startZ", t.deck.startZ, "deck.");
    r.num(*s, "endZ", t.deck.endZ, "deck.");
  }
  if (const json* s = r.section(root, "pit")) {
    r.num(*s, "depth", t.pit.depth, "pit.");
    r.num(*s, "frontZ", t.pit.frontZ, "pit.");
    r.num(*s, "endZ", t.pit.endZ, "pit.");
    r.num(*s, "backWallHeight", t.pit.backWallHeight, "pit.");
  }
  if (const json* s = r.section(root, "pins")) {
    r.num(*s, "headPinZ", t.pins.headPinZ, "pins.");
    r.num(*s, "spacing", t.pins.spacing, "pins.");
    r.num(*s, "rowSpacing", t.pins.rowSpacing, "pins.");
    r.num(*s, "outDrop", t.pins.outDrop, "pins.");
    r.num(*s, "height", t.pins.height, "pins.");
    r.num(*s, "mass", t.pins.mass, "pins.");
    r.integer(*s, "hullSegments", t.pins.hullSegments, "pins.");
    r.profile(*s, t.pins.profile);
  }
  if (const json* s = r.section(root, "ball")) {
    r.num(*s, "radius", t.ball.radius, "ball.");
    r.num(*s, "mass", t.ball.mass, "ball.");
    r.vec3(*s, "startPos", t.ball.startPos, "ball.");
  }
  // These groups are nested two deep, so the inner sections are looked up inside "triggers" and
  // not in the root.
  if (const json* s = r.section(root, "triggers")) {
    if (const json* d = r.section(*s, "pinDeck")) {
      r.num(*d, "minY", t.triggers.pinDeckMinY, "triggers.pinDeck.");
      r.num(*d, "maxY", t.triggers.pinDeckMaxY, "triggers.pinDeck.");
    }
    if (const json* e = r.section(*s, "end")) {
      r.num(*e, "startZ", t.triggers.endStartZ, "triggers.end.");
      r.num(*e, "endZ", t.triggers.endEndZ, "triggers.end.");
    }
  }
  if (const json* s = r.section(root, "materials")) {
    AlleyTuning::Materials& m = t.materials;
    const std::string w = "materials.";
    r.num(*s, "ballLaneFriction", m.ballLaneFriction, w);
    r.num(*s, "laneRestitution", m.laneRestitution, w);
    r.num(*s, "ballPinFriction", m.ballPinFriction, w);
    r.num(*s, "ballPinRestitution", m.ballPinRestitution, w);
    r.num(*s, "pinPinFriction", m.pinPinFriction, w);
    r.num(*s, "pinPinRestitution", m.pinPinRestitution, w);
    r.num(*s, "pinDeckFriction", m.pinDeckFriction, w);
    r.num(*s, "pinDeckRestitution", m.pinDeckRestitution, w);
    r.num(*s, "wallFriction", m.wallFriction, w);
    r.num(*s, "wallRestitution", m.wallRestitution, w);
    r.num(*s, "pinLinearDamping", m.pinLinearDamping, w);
    r.num(*s, "pinAngularDamping", m.pinAngularDamping, w);
    r.num(*s, "pinRollingFriction", m.pinRollingFriction, w);
    r.num(*s, "ballLinearDamping", m.ballLinearDamping, w);
    r.num(*s, "ballAngularDamping", m.ballAngularDamping, w);
    r.num(*s, "ballCcdMotionThreshold", m.ballCcdMotionThreshold, w);
    r.num(*s, "ballCcdSweptSphereRadius", m.ballCcdSweptSphereRadius, w);
    r.num(*s, "pinCcdMotionThreshold", m.pinCcdMotionThreshold, w);
    r.num(*s, "pinCcdSweptSphereRadius", m.pinCcdSweptSphereRadius, w);
  }
  if (const json* s = r.section(root, "pocketBoost")) {
    r.num(*s, "forceSeconds", t.pocketBoost.forceSeconds, "pocketBoost.");
  }
  if (const json* s = r.section(root, "oil")) {
    AlleyTuning::Oil& o = t.oil;
    // Pairs each key with the field it fills. The first entry is spelled out as std::pair so that
    // the type of the list can be deduced.
    for (auto [key, field] : {std::pair{"length", &o.length}, {"taper", &o.taper}, {"middleHalfWidth", &o.middleHalfWidth},
                              {"outsideShare", &o.outsideShare}, {"oiledFriction", &o.oiledFriction},
                              {"dryFriction", &o.dryFriction}, {"wear", &o.wear}, {"carry", &o.carry}})
      r.num(*s, key, *field, "oil.");
  }
  if (const json* s = r.section(root, "release")) {
    AlleyTuning::Release& l = t.release;
    for (auto [key, field] : {std::pair{"baseRoll", &l.baseRoll}, {"maxRevs", &l.maxRevs},
                              {"maxAxisDegrees", &l.maxAxisDegrees}, {"fullHookSpin", &l.fullHookSpin}})
      r.num(*s, key, *field, "release.");
  }
  r.balls(root, t.balls);
  // Written as a negated comparison so that a NaN would be caught along with zero and negative
  // values. It runs at the end of each layer, so a bad step in one is replaced before the next is
  // read.
  if (!(t.physicsStep > 0.0f)) {
    eng::log::error("tuning " + sourceName + ": physicsStep must be positive; using 1/120");
    t.physicsStep = 1.0f / 120.0f;
  }
}

// The lane's own values over the top level's.
void readLane(AlleyTuning& t, const json& root, const std::string& sourceName, LaneKind lane) {
  readInto(t, root, sourceName);
  t.laneKind = lane;
  // The classic lane ignores the "real" section. With a ballLaneFriction of 0.1 at the top and
  // 0.05 under "real", the classic lane gets 0.1 and the real one 0.05; a key found only at the
  // top applies to both.
  if (lane != LaneKind::Real) return;
  const Reader r{sourceName};
  if (const json* real = r.section(root, "real")) readInto(t, *real, sourceName + " (real)");
}

// Both lanes are parsed on the first call and kept for the rest of the run; callers copy the
// result before changing it.
const AlleyTuning& builtIn(LaneKind lane) {
  auto make = [](LaneKind kind) {
    // The Blank constructor is essential: the default one calls builtIn, which would enter the
    // initialisation of these same statics again while it is still running.
    AlleyTuning b{AlleyTuning::Blank{}};
    // The last argument turns exceptions off: a text that does not parse gives a discarded value,
    // which is_object() then refuses.
    const json root = json::parse(kBuiltInAlleyTuning, nullptr, false);
    if (root.is_object()) readLane(b, root, "built-in alley.json", kind);
    else eng::log::error("tuning: the built-in alley.json is not a JSON object");
    return b;
  };
  static const AlleyTuning classic = make(LaneKind::Classic), real = make(LaneKind::Real);
  return lane == LaneKind::Real ? real : classic;
}

// Kept in a function so that it is set up on first use. It is a plain value without a lock.
LaneKind& chosen() {
  static LaneKind lane = LaneKind::Classic;
  return lane;
}

}  // namespace

const char* laneName(LaneKind lane) { return lane == LaneKind::Real ? "real" : "classic"; }

// The exact inverse of laneName, and case-sensitive: "Real" gives nothing.
std::optional<LaneKind> laneNamed(std::string_view name) {
  if (name == "classic") return LaneKind::Classic;
  if (name == "real") return LaneKind::Real;
  return std::nullopt;
}

LaneKind chosenLane() { return chosen(); }
// Affects later reads of the choice only; tunings already loaded keep their values until they are
// loaded again.
void chooseLane(LaneKind lane) { chosen() = lane; }

// A default-made tuning is thus a full copy of the built-in classic lane, not a set of zeros.
AlleyTuning::AlleyTuning() : AlleyTuning(builtIn(LaneKind::Classic)) {}

BallSpec ballSpec(const AlleyTuning& t, int index) {
  // Must come before the clamp below, whose upper bound would be -1 for an empty list.
  if (t.balls.empty()) return {2.688f, 0.0f, 1.0f};  // a solid sphere of even grip
  // An index out of range takes the nearest ball: with three balls, -1 gives the first and 7 the
  // last.
  return t.balls[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(t.balls.size()) - 1))];
}

AlleyTuning parseAlleyTuning(const std::string& text, const std::string& sourceName, LaneKind lane) {
  // For the real lane this already includes the built-in "real" values. A key at the file's top
  // level is laid over them as well, so it wins unless the file's own "real" section sets it
  // again.
  AlleyTuning t = builtIn(lane);
  const json root = json::parse(text, nullptr, false);
  // Valid JSON of another kind, such as an array, is turned down just like text that does not
  // parse.
  if (root.is_discarded() || !root.is_object()) {
    eng::log::error("tuning " + sourceName + ": not a JSON object; using the built-in alley values");
    return t;
  }
  readLane(t, root, sourceName, lane);
  return t;
}

AlleyTuning loadAlleyTuning(const std::string& path, LaneKind lane) {
  std::ifstream in(path);
  if (!in) {
    eng::log::error("tuning " + path + ": cannot be read; using the built-in alley values");
    return builtIn(lane);
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The path doubles as the source name, so errors about single keys say which file they come
  // from.
  return parseAlleyTuning(ss.str(), path, lane);
}

}  // namespace alley
