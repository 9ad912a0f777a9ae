// What the camera shows in every scene the director can reach, worked out
// from the data the way the saver moves the camera (its own keyframe track
// code) and the bodies (orbits, moons, bodies circling a parent): while an
// information panel or a HUD frame names a body, that body is on the screen
// and the largest one there; no scene shows only empty space (or bodies seen
// from their night side) for more than a few seconds, and none fills the
// picture with a body's night side for more than two.
//
// A body whose place the scene does not fix (a planet the director scatters,
// a moon no "moon" line places, a body circling its parent at a spin that
// builds up over the whole run) counts at every place it may be: it is never
// the body a panel names, and it is as large as it may come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/journey_scripts.h"
#include "direction/keyframe_track.h"
#include "math/quaternion.h"
#include "math/vector3.h"

namespace {

using namespace journey;

constexpr float kSampleSeconds = 0.25f;
// A body smaller than this radius in the 800 x 600 canvas is a point of light.
constexpr float kVisibleRadius = 3.0f;
// The longest a scene may show only empty space (outside its fades).
constexpr float kLongestEmptySeconds = 4.0f;
// A HUD layer fainter than this is not seen.
constexpr float kSeenAlpha = 0.05f;
// A body shows the camera this share of its disc lit, at least, to count as
// something to see: a thinner crescent, dim towards its terminator, reads
// as darkness.
constexpr float kSeenLitShare = 0.35f;
// A picture whose bodies' night sides cover this share of it, and their day
// sides no more than that, reads as a dark disc filling the frame; no scene
// may hold one for longer than kLongestDarkSeconds (outside its fades).
constexpr float kDarkScreenShare = 0.2f;
constexpr float kLongestDarkSeconds = 2.0f;
// Sunlight falling this flat (the cosine of its angle to the ground) or
// flatter leaves the ground near the terminator too dim to tell from night.
constexpr float kDimLight = 0.2f;

float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// ------------------------------------------------------------ the bodies

struct Body {
  std::string name;
  float radius = 5.0f;
  float period = 365.0f;
  Vector3 base{0.0f, 0.0f, 0.0f};
  Vector3 spinAxis{0.0f, 1.0f, 0.0f};
  float moonSpeed = 0.5f;
  bool orbit = true, light = false, moon = false, sys = false, uranmoon = false, plt = false;
  bool solid = true;  // drawn as a body: not a sky, a shell, a flash layer, a mask or a ring
  int parent = -1;
  bool ownObject = false;  // in the world's own list, where scripts find names
};

// Appends the spheres of a world file to the list the loader fills.
void readSpheres(const std::string& file, bool ownObjects, std::vector<Body>& list) {
  float moonCounter = 1.0f;
  const std::size_t first = list.size();
  for (const ObjectBlock& block : readObjectBlocks(readEntry(file).value_or(Lines{}))) {
    if (block.kind != "sphere") continue;
    Body body;
    body.name = block.name;
    body.ownObject = ownObjects;
    for (const std::string& line : block.lines) {
      float x = 0, y = 0, z = 0, a = 0, b = 0;
      std::sscanf(line.c_str(), "radius %f", &body.radius);
      std::sscanf(line.c_str(), "period %f", &body.period);
      if (startsWith(line, "env") || startsWith(line, "atmo") || startsWith(line, "flash") || startsWith(line, "mask"))
        body.solid = false;
      if (startsWith(line, "list") && block.geometry == "meshes\\ring.dat") body.solid = false;
      if (startsWith(line, "light")) body.light = true;
      if (startsWith(line, "sys")) body.sys = true;
      if (startsWith(line, "uranmoon")) body.uranmoon = true;
      if (startsWith(line, "plt")) body.plt = true;
      if (startsWith(line, "moon")) {
        body.moon = true;
        body.moonSpeed = 2.0f * moonCounter;
        moonCounter *= 0.75f;
      }
      if (startsWith(line, "orbit")) body.orbit = false;
      if (std::sscanf(line.c_str(), "rotation V(%f %f %f) %f %f", &x, &y, &z, &a, &b) == 5) body.spinAxis = {x, y, z};
      if (std::sscanf(line.c_str(), "position V(%f %f %f)", &x, &y, &z) == 3)
        body.base = {body.orbit ? x - 2000.0f : x, y, z};
      if (startsWith(line, "parent")) {
        const std::string parent = scanWord(line, "parent %127s");
        for (std::size_t i = first; i < list.size(); ++i)
          if (list[i].name == parent) body.parent = static_cast<int>(i);
      }
    }
    list.push_back(body);
  }
}

// A world's bodies: its own objects and the spheres of its environment.
std::vector<Body> worldBodies(const DataSet& data, const WorldInfo& world) {
  std::vector<Body> bodies;
  for (const std::string& file : world.objectFiles) readSpheres(file, true, bodies);
  const auto env = data.environments.find(world.environment);
  if (env != data.environments.end()) {
    for (const Lines* pass : {&env->second.first, &env->second.second}) {
      std::vector<Body> list;
      for (const std::string& file : *pass) readSpheres(file, false, list);
      bodies.insert(bodies.end(), list.begin(), list.end());
    }
  }
  // Parents are found in their own list, which comes first in `bodies`.
  return bodies;
}

// Every place a body may be at scene time t, given the orbit phases the
// scene fixes (a missing phase: any).
std::vector<Vector3> places(const std::vector<Body>& bodies, int index, float t,
                            const std::vector<std::optional<float>>& phases) {
  const Body& b = bodies[index];
  std::vector<float> phaseChoices;
  if (phases[index]) {
    phaseChoices.push_back(*phases[index]);
  } else {
    for (int a = 0; a < 360; a += 10) phaseChoices.push_back(static_cast<float>(a));
  }
  const bool phased = b.moon || (!b.light && b.orbit);
  if (!phased) phaseChoices.resize(1);
  std::vector<Vector3> result;
  for (float phase : phaseChoices) {
    Vector3 p = b.base;
    if (b.moon) rotateAboutAxis(p, b.spinAxis, t * b.moonSpeed + phase);
    if (!b.light && b.orbit) {
      const float angle = 5000.0f / b.period * t + phase;
      if (b.plt) {
        const float theta = angle * 6.2831855f / 360.0f;
        const float x = std::cos(theta) * 412000.0f * 1.5f;
        p = {x, x * 0.2f, std::sin(theta) * 412000.0f};
      } else {
        p = b.base;
        rotateAboutAxis(p, Vector3{0.0f, 1.0f, 0.0f}, angle);
      }
    }
    result.push_back(p);
  }
  if (!b.sys || b.parent < 0) return result;
  // Circling the parent at a spin angle that no scene fixes.
  result.clear();
  for (const Vector3& centre : places(bodies, b.parent, t, phases)) {
    for (int a = 0; a < 360; a += 10) {
      Vector3 offset = b.base;
      Vector3 axis = b.spinAxis;
      if (b.uranmoon) {
        offset = scale(normalize(cross(Vector3{0.0f, 1.0f, 0.0f}, centre)), b.base.x);
        axis = centre;
      }
      rotateAboutAxis(offset, axis, static_cast<float>(a));
      result.push_back(add(centre, offset));
    }
  }
  return result;
}

// ------------------------------------------------------------ the camera

struct View {
  Vector3 eye, forward, side, up;
};

// A body's disc in the 800 x 600 canvas (x right, y up, origin lower left).
struct Disc {
  bool inFront = false;
  float x = 0.0f, y = 0.0f, radius = 0.0f;

  bool centreOnScreen() const { return inFront && x >= 0.0f && x <= 800.0f && y >= 0.0f && y <= 600.0f; }
  bool touchesScreen() const {
    if (!inFront) return false;
    const float dx = x - std::clamp(x, 0.0f, 800.0f), dy = y - std::clamp(y, 0.0f, 600.0f);
    return dx * dx + dy * dy <= radius * radius;
  }
};

// The fixed frustum: 80 units to the near plane, 53.3 by 40 units across it.
Disc project(const View& view, Vector3 centre, float radius) {
  const Vector3 rel = subtract(centre, view.eye);
  const float distance = rel.length();
  Disc disc;
  if (distance <= radius) {  // inside it: it fills the picture
    disc = Disc{true, 400.0f, 300.0f, std::numeric_limits<float>::infinity()};
    return disc;
  }
  const float depth = dot(rel, view.forward);
  if (depth <= 0.0f) return disc;
  const float pixels = 600.0f / depth;
  disc.inFront = true;
  disc.x = 400.0f + dot(rel, view.side) * pixels;
  disc.y = 300.0f + dot(rel, view.up) * pixels;
  disc.radius = 600.0f * radius / std::sqrt(distance * distance - radius * radius);
  return disc;
}

View lookAt(Vector3 eye, Vector3 look, Vector3 up) {
  View view;
  view.eye = eye;
  view.forward = normalize(look);
  view.side = normalize(cross(view.forward, up));
  view.up = cross(view.side, view.forward);
  return view;
}

// The scene's track as the keyframe reader would leave it, prepared.
KeyframeTrack trackOf(const SceneScript& scene) {
  KeyframeTrack track;
  for (const CameraKey& k : scene.keys) {
    auto key = std::make_unique<Keyframe>();
    key->time = k.time;
    key->freeze = k.freeze;
    key->position = {k.position[0], k.position[1], k.position[2]};
    key->orientation = {k.quaternion[0], k.quaternion[1], k.quaternion[2], k.quaternion[3]};
    track.keys.push_back(std::move(key));
  }
  prepareTrack(track);
  return track;
}

// Samples the track at scene time t as the camera does; a frozen segment
// keeps the orientation of the previous sample.
bool sampleTrack(const KeyframeTrack& track, float t, Vector3& position, Quaternion& orientation) {
  for (std::size_t k = 0; k + 1 < track.keys.size(); ++k) {
    const Keyframe& c = *track.keys[k];
    const Keyframe& n = *track.keys[k + 1];
    if (c.time <= t && t < n.time) {
      interpolateSegment(c, n, t, position, orientation);
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------ the scene

struct TimeWindow {
  float start = -1.0f, end = -1.0f;
  bool contains(float t) const { return start <= t && t <= end; }
};

// What a scene sets up as it starts: phases, targets, fades.
struct SceneSetup {
  std::vector<std::optional<float>> phases;
  int orientTarget = -1;
  int crossFrom = -1, crossTo = -1;
  float crossDistance = 0.0f;
  TimeWindow fadeIn, fadeOut;
};

int ownObject(const std::vector<Body>& bodies, const std::string& name) {
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].ownObject && bodies[i].name == name) return static_cast<int>(i);
  return -1;
}

const char* const kScatteredPlanets[] = {"mercury", "venus",   "earth",  "mars",   "aster",
                                         "jupiter", "saturn", "uranus", "neptune"};

SceneSetup setUp(const std::vector<Body>& bodies, const SceneScript& scene, const std::set<std::string>& everPhased) {
  SceneSetup setup;
  setup.phases.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const bool scattered = std::any_of(std::begin(kScatteredPlanets), std::end(kScatteredPlanets),
                                       [&](const char* n) { return bodies[i].name == n; });
    // A phase no scene ever changes stays at the constructor's 0.
    if (!bodies[i].ownObject || (!scattered && !everPhased.count(bodies[i].name))) setup.phases[i] = 0.0f;
  }
  for (const std::string& line : scene.body) {
    char a[128] = "", b[128] = "";
    float x = 0.0f, y = 0.0f;
    if (std::sscanf(line.c_str(), "phase %127s %f", a, &x) == 2 && ownObject(bodies, a) >= 0)
      setup.phases[ownObject(bodies, a)] = x;
    if (startsWith(line, "moon") && std::sscanf(line.c_str(), "moon %127s %f", a, &x) == 2 && ownObject(bodies, a) >= 0)
      setup.phases[ownObject(bodies, a)] = -x;
    if (startsWith(line, "orient")) setup.orientTarget = ownObject(bodies, scanWord(line, "orient %127s"));
    if (std::sscanf(line.c_str(), "crosslook %127s %127s %f", a, b, &x) == 3) {
      setup.crossFrom = ownObject(bodies, a);
      setup.crossTo = ownObject(bodies, b);
      setup.crossDistance = x;
    }
    if (startsWith(line, "reset")) setup.orientTarget = setup.crossFrom = setup.crossTo = -1;
    if (std::sscanf(line.c_str(), "fback %f %f", &x, &y) == 2) setup.fadeIn = {x, y};
    if (std::sscanf(line.c_str(), "fout %f %f", &x, &y) == 2) setup.fadeOut = {x, y};
  }
  return setup;
}

// The one place of a body, or nothing when the scene does not fix it.
std::optional<Vector3> placeOf(const std::vector<Body>& bodies, int index, float t, const SceneSetup& setup) {
  const std::vector<Vector3> options = places(bodies, index, t, setup.phases);
  if (options.size() != 1) return std::nullopt;
  return options.front();
}

// The panel's book at scene time t, or "".
std::string panelAt(const Stop& stop, const SceneScript& scene, float t) {
  if (scene.panel) return scene.panel->start <= t && t <= scene.panel->end ? scene.panel->book : "";
  if (stop.world == "system") return t > 13.5f ? stop.nextName : "";
  return t <= 2.0f ? stop.world : "";
}

// The body a HUD block frames at scene time t, or "" when it frames none.
std::string framedAt(const HudBlock& hud, float t) {
  for (std::size_t k = 0; k + 1 < hud.keys.size(); ++k) {
    const HudKeyInfo& a = hud.keys[k];
    const HudKeyInfo& b = hud.keys[k + 1];
    if (!(a.time <= t && t <= b.time)) continue;
    const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
    const float alpha = a.alpha + (b.alpha - a.alpha) * f;
    return a.show && a.project && alpha > kSeenAlpha ? hud.parent : "";
  }
  return "";
}

// ------------------------------------------------------------ the check

class SceneView {
 public:
  // light: where the scene light stands in the world.
  SceneView(const Stop& stop, const SceneScript& scene, const std::vector<Body>& bodies,
            const std::set<std::string>& everPhased, Vector3 light)
      : stop_(stop),
        scene_(scene),
        bodies_(bodies),
        setup_(setUp(bodies, scene, everPhased)),
        track_(trackOf(scene)),
        light_(light) {}

  // Problems seen in the scene, the first of each kind.
  std::vector<std::string> problems() {
    std::vector<std::string> found;
    std::set<std::string> kinds;
    auto report = [&](const std::string& kind, float t, const std::string& text) {
      if (kinds.insert(kind).second) found.push_back(where(t) + text);
    };
    for (const HudBlock& hud : scene_.huds)
      if (std::any_of(hud.keys.begin(), hud.keys.end(), [](const HudKeyInfo& k) { return k.project; }) &&
          hud.parent.empty())
        report("parent", 0.0f, "the " + hud.layer + " layer frames whatever an earlier scene named");
    float emptySince = -1.0f, darkSince = -1.0f;
    Quaternion orientation{0.0f, 0.0f, 0.0f, 1.0f};
    for (float t = 0.0f; t < scene_.duration(); t += kSampleSeconds) {
      Vector3 eye{0.0f, 0.0f, 0.0f};
      if (!sampleTrack(track_, t, eye, orientation)) continue;
      const std::optional<View> view = viewAt(t, eye, orientation);
      if (!view) {
        report("target", t, "the camera's target has no fixed place");
        continue;
      }
      const std::string book = panelAt(stop_, scene_, t);
      const std::string panelBody = book == "system" ? "sun" : book;
      if (!panelBody.empty() && !(panelBody == "aster" && stop_.world == "aster")) {
        const std::string problem = largestOnScreen(*view, panelBody, t);
        if (!problem.empty()) report("panel", t, "the panel " + book + ": " + problem);
      }
      for (const HudBlock& hud : scene_.huds) {
        const std::string framed = framedAt(hud, t);
        if (framed.empty()) continue;
        const std::string problem = largestOnScreen(*view, framed, t);
        if (!problem.empty()) report("frame", t, "the " + hud.layer + " frame on " + framed + ": " + problem);
        if (!panelBody.empty() && framed != panelBody)
          report("frame and panel", t, "the " + hud.layer + " frame is on " + framed + ", the panel names " + book);
      }
      const bool fading = setup_.fadeIn.contains(t) || setup_.fadeOut.contains(t);
      if (fading || somethingInView(*view, t)) {
        emptySince = -1.0f;
      } else if (emptySince < 0.0f) {
        emptySince = t;
      } else if (t - emptySince > kLongestEmptySeconds) {
        report("empty", emptySince, "only empty space from here on for more than a few seconds");
      }
      if (fading || !darkDisc(*view, t)) {
        darkSince = -1.0f;
      } else if (darkSince < 0.0f) {
        darkSince = t;
      } else if (t - darkSince > kLongestDarkSeconds) {
        report("dark", darkSince, "a body's night side fills the picture from here on");
      }
    }
    return found;
  }

 private:
  std::string where(float t) const {
    char time[32];
    std::snprintf(time, sizeof time, " at %.2f s: ", t);
    return stop_.entry() + " in " + stop_.world + time;
  }

  std::optional<View> viewAt(float t, Vector3 eye, const Quaternion& orientation) const {
    float m[16];
    orientation.toMatrix(m);
    Vector3 look{m[0], m[4], m[8]};
    const Vector3 up{m[2], m[6], m[10]};
    if (setup_.orientTarget >= 0) {
      const std::optional<Vector3> target = placeOf(bodies_, setup_.orientTarget, t, setup_);
      if (!target) return std::nullopt;
      look = normalize(subtract(*target, eye));
    }
    if (setup_.crossFrom >= 0 && setup_.crossTo >= 0) {
      const std::optional<Vector3> from = placeOf(bodies_, setup_.crossFrom, t, setup_);
      const std::optional<Vector3> to = placeOf(bodies_, setup_.crossTo, t, setup_);
      if (!from || !to) return std::nullopt;
      look = normalize(subtract(*to, *from));
      eye = subtract(*from, scale(look, setup_.crossDistance));
    }
    return lookAt(eye, look, up);
  }

  // "" when the named body is on the screen and no other body may look
  // larger there; otherwise what is wrong.
  std::string largestOnScreen(const View& view, const std::string& name, float t) const {
    const int index = ownObject(bodies_, name);
    if (index < 0) return "the world has no body of that name";
    const std::optional<Vector3> place = placeOf(bodies_, index, t, setup_);
    if (!place) return "the scene does not fix where it is";
    const Disc named = project(view, *place, bodies_[index].radius);
    if (!named.centreOnScreen()) return "it is not on the screen";
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (static_cast<int>(i) == index || !bodies_[i].solid) continue;
      for (const Vector3& p : places(bodies_, static_cast<int>(i), t, setup_.phases)) {
        const Disc other = project(view, p, bodies_[i].radius);
        if (other.touchesScreen() && other.radius > named.radius) {
          char sizes[96];
          std::snprintf(sizes, sizeof sizes, " (%.0f against %.0f)", other.radius, named.radius);
          return bodies_[i].name + " looks larger" + sizes;
        }
      }
    }
    return "";
  }

  bool somethingInView(const View& view, float t) const {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i].solid) continue;
      const std::optional<Vector3> place = placeOf(bodies_, static_cast<int>(i), t, setup_);
      if (!place) continue;
      const Disc disc = project(view, *place, bodies_[i].radius);
      const float litShare =
          0.5f + 0.5f * dot(normalize(subtract(light_, *place)), normalize(subtract(view.eye, *place)));
      if (disc.touchesScreen() && disc.radius >= kVisibleRadius && (bodies_[i].light || litShare >= kSeenLitShare))
        return true;
    }
    return false;
  }

  // Whether the picture is mostly bodies seen from their night side: rays
  // through a grid over the 800 x 600 canvas meet the nearest body of fixed
  // place on its day or its night side, or nothing.
  bool darkDisc(const View& view, float t) const {
    constexpr int kColumns = 16, kRows = 12;
    std::vector<std::pair<Vector3, float>> spheres;  // centre, radius
    std::vector<bool> selfLit;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i].solid) continue;
      const std::optional<Vector3> place = placeOf(bodies_, static_cast<int>(i), t, setup_);
      if (!place) continue;
      spheres.emplace_back(*place, bodies_[i].radius);
      selfLit.push_back(bodies_[i].light);
    }
    int lit = 0, dark = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const float x = ((column + 0.5f) / kColumns * 800.0f - 400.0f) / 600.0f;
        const float y = ((row + 0.5f) / kRows * 600.0f - 300.0f) / 600.0f;
        const Vector3 ray = normalize(add(view.forward, add(scale(view.side, x), scale(view.up, y))));
        // In double: the system world's distances square beyond a float's
        // precision.
        double nearest = std::numeric_limits<double>::infinity();
        int hit = -1;
        for (std::size_t i = 0; i < spheres.size(); ++i) {
          const Vector3 toCentre = subtract(spheres[i].first, view.eye);
          const double cx = toCentre.x, cy = toCentre.y, cz = toCentre.z;
          const double along = cx * ray.x + cy * ray.y + cz * ray.z;
          const double missBy2 = cx * cx + cy * cy + cz * cz - along * along;
          const double r2 = double{spheres[i].second} * spheres[i].second;
          if (missBy2 > r2) continue;
          const double entry = along - std::sqrt(r2 - missBy2);
          if (entry > 0.0 && entry < nearest) {
            nearest = entry;
            hit = static_cast<int>(i);
          }
        }
        if (hit < 0) continue;
        const Vector3 point = add(view.eye, scale(ray, static_cast<float>(nearest)));
        const Vector3 normal = normalize(subtract(point, spheres[hit].first));
        if (selfLit[hit] || dot(normal, normalize(subtract(light_, point))) > kDimLight) {
          ++lit;
        } else {
          ++dark;
        }
      }
    }
    return dark >= kDarkScreenShare * kColumns * kRows && lit <= dark;
  }

  const Stop& stop_;
  const SceneScript& scene_;
  const std::vector<Body>& bodies_;
  SceneSetup setup_;
  KeyframeTrack track_;
  Vector3 light_;
};

class JourneyView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new DataSet(loadDataSet());
    journeys_ = new std::vector<Journey>{walk(false, *data_), walk(true, *data_)};
    bodies_ = new std::map<std::string, std::vector<Body>>;
    for (const WorldInfo& world : data_->worlds) (*bodies_)[world.name] = worldBodies(*data_, world);
  }
  static void TearDownTestSuite() {
    delete data_;
    delete journeys_;
    delete bodies_;
  }

  // Every scene of both walks with the world it plays in, once.
  static std::map<Stop, SceneScript> scenes() {
    std::map<Stop, SceneScript> all;
    for (const Journey& journey : *journeys_)
      for (const auto& [stop, scene] : journey.reached)
        if (scene) all.emplace(stop, *scene);
    return all;
  }

  // The names that some scene of a world gives a phase (a "phase" or "moon" line).
  static std::set<std::string> everPhased(const std::map<Stop, SceneScript>& all, const std::string& world) {
    std::set<std::string> names;
    for (const auto& [stop, scene] : all) {
      if (stop.world != world) continue;
      for (const std::string& line : scene.body) {
        if (startsWith(line, "phase")) names.insert(scanWord(line, "phase %127s"));
        if (startsWith(line, "moon")) names.insert(scanWord(line, "moon %127s"));
      }
    }
    return names;
  }

  static DataSet* data_;
  static std::vector<Journey>* journeys_;
  static std::map<std::string, std::vector<Body>>* bodies_;
};

DataSet* JourneyView::data_ = nullptr;
std::vector<Journey>* JourneyView::journeys_ = nullptr;
std::map<std::string, std::vector<Body>>* JourneyView::bodies_ = nullptr;

TEST_F(JourneyView, PanelsAndFramesShowTheBodyTheyNameAndNoSceneStaysEmpty) {
  const std::map<Stop, SceneScript> all = scenes();
  ASSERT_FALSE(all.empty());
  std::map<std::string, std::set<std::string>> phased;
  for (const WorldInfo& world : data_->worlds) phased[world.name] = everPhased(all, world.name);
  std::vector<std::string> problems;
  for (const auto& [stop, scene] : all) {
    const WorldInfo* world = data_->world(stop.world);
    const Vector3 light = world && world->system ? Vector3{0.0f, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, 1000000.0f};
    SceneView view(stop, scene, (*bodies_)[stop.world], phased[stop.world], light);
    for (const std::string& problem : view.problems()) problems.push_back(problem);
  }
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
