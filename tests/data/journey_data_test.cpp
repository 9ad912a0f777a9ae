// The text entries of the data archive, read straight from data/: which
// scene scripts the director can reach from the first scenes (with Random off
// and on, every random pick taken), whether they exist and end, whether the
// tour with Random off passes every destination in the order of the planets,
// and whether the names and files the scripts and world files rely on exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/journey_scripts.h"

namespace {

using namespace journey;

class JourneyData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data_ = new DataSet(loadDataSet()); }
  static void TearDownTestSuite() { delete data_; }
  static const DataSet& data() { return *data_; }

 private:
  static DataSet* data_;
};

DataSet* JourneyData::data_ = nullptr;

// ------------------------------------------------------------------- tests

TEST_F(JourneyData, EveryScriptTheDirectorCanReachExists) {
  for (bool random : {false, true}) {
    const Journey journey = walk(random, data());
    SCOPED_TRACE(random ? "Random on" : "Random off");
    EXPECT_GT(journey.reached.size(), 1u);
    for (const auto& [stop, scene] : journey.reached)
      EXPECT_TRUE(scene.has_value()) << "missing script: " << journey.route(stop);
    EXPECT_TRUE(journey.problems.empty()) << journey.problems.front();
  }
}

TEST_F(JourneyData, NoReachableSceneRepeatsItselfForEver) {
  for (bool random : {false, true}) {
    const Journey journey = walk(random, data());
    for (const auto& [stop, scene] : journey.reached) {
      if (!scene) continue;
      std::vector<std::string> problems;
      const std::vector<Stop> next = following(stop, *scene, random, data(), problems);
      const bool onlyItself = std::all_of(next.begin(), next.end(), [&current = stop](const Stop& s) {
        return !(s < current) && !(current < s);
      });
      EXPECT_FALSE(onlyItself) << (random ? "Random on: " : "Random off: ") << journey.route(stop)
                               << " is followed only by itself";
    }
  }
}

// One scene of the tour with Random off: every variant that a "next" line
// may pick, and the scenes that follow them.
struct TourStep {
  std::vector<Stop> variants;
  std::string key;  // the directory and the script's name without its variant number
};

std::string tourKey(const Stop& stop) {
  std::string stem = stop.file.substr(0, stop.file.rfind('.'));
  stem.erase(stem.find_last_not_of("0123456789") + 1);
  return stop.world + " " + stop.directory + stem;
}

// The tour from the introduction up to the first scene that comes back.
// Returns the steps, the step that comes back and the least time before it
// does (every variant at its shortest); problems name scenes whose variants
// part ways.
std::vector<TourStep> followTour(const DataSet& data, std::size_t& comesBack, double& repeatSeconds,
                                 std::vector<std::string>& problems) {
  std::vector<TourStep> steps;
  std::vector<Stop> current = firstStops(false, data);
  repeatSeconds = 0.0;
  for (int guard = 0; guard < 500 && !current.empty(); ++guard) {
    const std::string key = tourKey(current.front());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].key != key) continue;
      comesBack = i;
      return steps;
    }
    steps.push_back({current, key});
    double shortest = 1e9;
    std::set<Stop> next;
    for (const Stop& variant : current) {
      const std::optional<Lines> file = readEntry(variant.entry());
      if (!file) {
        problems.push_back("missing " + variant.entry());
        return steps;
      }
      const SceneScript scene = parseScene(*file);
      shortest = std::min<double>(shortest, scene.duration());
      for (const Stop& stop : following(variant, scene, false, data, problems)) next.insert(stop);
    }
    repeatSeconds += shortest;
    current.assign(next.begin(), next.end());
    for (const Stop& stop : current)
      if (tourKey(stop) != tourKey(current.front()))
        problems.push_back(key + " goes on to both " + tourKey(stop) + " and " + tourKey(current.front()));
  }
  problems.push_back("the tour never comes back to a scene it showed");
  return steps;
}

TEST_F(JourneyData, WithRandomOffTheTourShowsEveryDestinationInPlanetOrder) {
  std::size_t comesBack = 0;
  double repeatSeconds = 0.0;
  std::vector<std::string> problems;
  const std::vector<TourStep> steps = followTour(data(), comesBack, repeatSeconds, problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_GT(steps.size(), 1u);
  // After the introduction the tour goes round for ever from its second scene.
  EXPECT_EQ(comesBack, 1u) << "the tour comes back to " << steps[comesBack].key;
  EXPECT_GE(repeatSeconds, 20 * 60.0) << "the first scene that comes back does so too soon";

  // The panels of the tour's scenes, every variant showing the same one.
  std::set<std::string> destinations(std::begin(kDestinations), std::end(kDestinations));
  destinations.insert("sun");
  Lines shown;
  std::set<std::string> worlds;
  for (const TourStep& step : steps) {
    std::set<std::string> books;
    for (const Stop& variant : step.variants) {
      books.insert(shownBook(variant, parseScene(*readEntry(variant.entry()))));
      worlds.insert(variant.world);
    }
    EXPECT_EQ(books.size(), 1u) << step.key << ": its variants show different panels";
    const std::string book = *books.begin();
    if (destinations.count(book) && (shown.empty() || shown.back() != book)) shown.push_back(book);
  }
  const Lines planetOrder = {"sun",  "mercury", "venus",  "earth",   "mars",  "aster",
                             "jupiter", "saturn", "uranus", "neptune", "pluto"};
  EXPECT_EQ(shown, planetOrder);
  for (const WorldInfo& world : data().worlds) EXPECT_EQ(worlds.count(world.name), 1u) << "the tour never enters " << world.name;
}

// Whether the scene, or whatever follows it within `scenes` more scenes
// (with Random on), shows the book's panel.
bool showsSoon(const DataSet& data, const Stop& stop, const std::string& book, int scenes) {
  const std::optional<Lines> file = readEntry(stop.entry());
  if (!file) return false;
  const SceneScript scene = parseScene(*file);
  if (shownBook(stop, scene) == book) return true;
  std::vector<std::string> problems;
  const std::vector<Stop> next = following(stop, scene, true, data, problems);
  return scenes > 0 &&
         std::all_of(next.begin(), next.end(), [&](const Stop& s) { return showsSoon(data, s, book, scenes - 1); });
}

TEST_F(JourneyData, WithRandomOnEveryWorldOffersEveryPickAndEachLeadsToItsDestination) {
  const Journey journey = walk(true, data());
  std::set<std::string> entered;
  for (const auto& [stop, scene] : journey.reached) entered.insert(stop.world);
  for (const WorldInfo& world : data().worlds) {
    EXPECT_EQ(entered.count(world.name), 1u) << "no scene plays in " << world.name;
    if (world.name == "system") continue;
    Lines picks{"sun"};
    picks.insert(picks.end(), std::begin(kDestinations), std::end(kDestinations));
    for (const std::string& pick : picks) {
      // The director plays the pick first in the world it leaves, and the
      // next pick in the world that this one asks for.
      const Stop there{world.name, "scenes\\" + world.name + "\\", pick + "0.txt", pick};
      SCOPED_TRACE(there.entry());
      const std::optional<Lines> file = readEntry(there.entry());
      ASSERT_TRUE(file.has_value()) << "missing";
      const SceneScript scene = parseScene(*file);
      std::vector<std::string> problems;
      for (const Stop& next : following(there, scene, true, data(), problems))
        EXPECT_EQ(next.world, "system") << "a second pick would play in " << next.world;
      // Played in the system world, it goes on to the flights that show its
      // destination.
      const Stop inSystem{"system", there.directory, there.file, pick};
      for (const Stop& next : following(inSystem, scene, true, data(), problems))
        EXPECT_TRUE(showsSoon(data(), next, pick, 2)) << next.entry() << " does not lead to the panel of " << pick;
      EXPECT_TRUE(problems.empty());
    }
  }
}

TEST_F(JourneyData, EveryReachableSceneHasATrackThatEnds) {
  for (bool random : {false, true}) {
    for (const auto& [stop, scene] : walk(random, data()).reached) {
      if (!scene) continue;
      SCOPED_TRACE(stop.entry());
      // A track needs two keys, or the scene never ends.
      const std::vector<CameraKey>& keys = scene->keys;
      ASSERT_GE(keys.size(), 2u);
      EXPECT_EQ(keys.front().time, 0.0f);
      for (std::size_t k = 1; k < keys.size(); ++k) EXPECT_GT(keys[k].time, keys[k - 1].time);
      EXPECT_GE(scene->duration(), 20.0f);
      EXPECT_LE(scene->duration(), 40.0f);
      for (const CameraKey& key : keys) {
        const float* q = key.quaternion;
        EXPECT_NEAR(std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]), 1.0f, 1e-3f);
      }
    }
  }
}

TEST_F(JourneyData, ScriptsNameOnlyObjectsOfTheWorldTheyPlayIn) {
  std::map<std::string, std::set<std::string>> names;
  for (const WorldInfo& world : data().worlds) names[world.name] = objectNames(world);
  for (bool random : {false, true}) {
    for (const auto& [stop, scene] : walk(random, data()).reached) {
      if (!scene) continue;
      for (const std::string& line : scene->body) {
        Lines used;
        if (startsWith(line, "orient")) used = {scanWord(line, "orient %127s")};
        if (startsWith(line, "phase")) used = {scanWord(line, "phase %127s")};
        if (startsWith(line, "moon")) used = {scanWord(line, "moon %127s")};
        if (startsWith(line, "crosslook")) {
          char from[128] = "", to[128] = "";
          std::sscanf(line.c_str(), "crosslook %127s %127s", from, to);
          used = {from, to};
        }
        for (const std::string& name : used)
          EXPECT_EQ(names[stop.world].count(name), 1u)
              << stop.entry() << " plays in the world " << stop.world << ", which has no object " << name;
      }
    }
  }
}

// The names of the books of a text script.
std::set<std::string> bookNames(const char* entry) {
  std::set<std::string> names;
  for (const std::string& line : readEntry(entry).value_or(Lines{}))
    if (startsWith(line, "text")) names.insert(scanWord(line, "text %127s"));
  return names;
}

TEST_F(JourneyData, PanelsNameBooksOfBothTextsAndKeepToOneWayOfShowing) {
  const std::set<std::string> english = bookNames("etext.txt"), metric = bookNames("mtext.txt");
  EXPECT_EQ(english, metric);
  // A book once shown in a window keeps that window for the rest of the run,
  // also where the director picks it: so a book is shown either way, never both.
  std::map<std::string, std::string> windowedIn, chosenIn;
  for (bool random : {false, true}) {
    for (const auto& [stop, scene] : walk(random, data()).reached) {
      if (!scene) continue;
      const std::string book = scene->panel ? scene->panel->book : shownBook(stop, *scene);
      if (book.empty()) continue;
      (scene->panel ? windowedIn : chosenIn)[book] = stop.entry();
      EXPECT_EQ(english.count(book), 1u) << stop.entry() << " (" << stop.world << ") shows the missing book " << book;
    }
  }
  for (const auto& [book, entry] : windowedIn)
    EXPECT_EQ(chosenIn.count(book), 0u) << book << " is shown in a window by " << entry << " and without by "
                                        << chosenIn[book];
}

TEST_F(JourneyData, WorldsAndEnvironmentsNameEntriesThatExist) {
  const WorldInfo* system = data().world("system");
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->system);
  EXPECT_EQ(data().environments.count("far"), 1u) << "the asteroid world's environment";
  for (const WorldInfo& world : data().worlds) {
    SCOPED_TRACE(world.name);
    EXPECT_LE(world.name.size(), 19u);
    EXPECT_EQ(data().environments.count(world.environment), 1u) << world.environment;
    EXPECT_FALSE(world.sceneDir.empty());
  }
  for (const std::string& file : allWorldFiles(data())) EXPECT_TRUE(readEntry(file).has_value()) << file;
}

TEST_F(JourneyData, TextureListsNamePicturesTheGeneratorPaints) {
  // Painted (pictures.txt) or derived from the planetarium packages' maps
  // (maps.txt).
  std::set<std::string> painted;
  for (const char* recipes : {"generate/pictures.txt", "generate/maps.txt"})
    for (const std::string& line : readEntry(recipes).value_or(Lines{}))
      if (!line.empty() && line[0] != '#') painted.insert(scanWord(line, "%127s"));
  for (const char* list : {"texture.txt", "sign.txt"}) {
    SCOPED_TRACE(list);
    bool terminated = false;
    const Lines names = readTextureList(list, terminated);
    EXPECT_TRUE(terminated) << "no END_TEXT";
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
      // The generator writes textures\sign\x.jpg as the file textures/sign/x.jpg.
      std::string file = name;
      std::replace(file.begin(), file.end(), '\\', '/');
      EXPECT_EQ(painted.count(file), 1u) << name;
      EXPECT_LE(name.size(), 22u) << name;
    }
  }
}

TEST_F(JourneyData, EveryTextureAWorldUsesIsRegistered) {
  bool terminated = false;
  std::set<std::string> registered;
  for (const std::string& name : readTextureList("texture.txt", terminated)) registered.insert("textures\\" + name);
  // The asteroid field's own texture.
  EXPECT_EQ(registered.count("textures\\phobos.jpg"), 1u);
  for (const std::string& file : allWorldFiles(data()))
    for (const ObjectBlock& block : readObjectBlocks(readEntry(file).value_or(Lines{})))
      for (const std::string& line : block.lines)
        if (startsWith(line, "texture")) {
          EXPECT_EQ(registered.count(scanWord(line, "texture %127s")), 1u) << file << ": " << line;
        }
}

TEST_F(JourneyData, SpheresThatMoveByThemselvesAreSetUpToDoSo) {
  for (const Lines& list : objectLists(data())) {
    std::set<std::string> earlier;  // names already in the list
    for (const std::string& file : list) {
      for (const ObjectBlock& block : readObjectBlocks(readEntry(file).value_or(Lines{}))) {
        SCOPED_TRACE(file + ": " + block.name);
        EXPECT_LE(block.name.size(), 14u);
        auto lineOf = [&](const char* keyword) {
          return std::find_if(block.lines.begin(), block.lines.end(),
                              [&](const std::string& l) { return startsWith(l, keyword); }) -
                 block.lines.begin();
        };
        const auto none = static_cast<std::ptrdiff_t>(block.lines.size());
        // A moon left on its orbit is moved by the orbit, not as a moon; and
        // an "orbit" after the "position" line shifts the position by 2000.
        if (lineOf("moon") != none || lineOf("light") != none || lineOf("sys") != none) {
          EXPECT_LT(lineOf("orbit"), lineOf("position"));
        }
        // A parent is found only among the earlier objects of the same list.
        if (lineOf("parent") != none) {
          EXPECT_EQ(earlier.count(scanWord(block.lines[lineOf("parent")], "parent %127s")), 1u);
        }
        if (!block.name.empty()) earlier.insert(block.name);
      }
    }
  }
}

// ------------------------------------------------------------- HUD layers

struct HudLayerInfo {
  std::string texture;  // archive entry, or "" for an untextured layer
  std::string projectedOn;
};

// The layers of hud.txt by name; terminated tells whether HUD_END was met.
std::map<std::string, HudLayerInfo> readHudLayers(bool& terminated) {
  std::map<std::string, HudLayerInfo> layers;
  const Lines file = readEntry("hud.txt").value_or(Lines{});
  terminated = std::any_of(file.begin(), file.end(), [](const std::string& l) { return startsWith(l, "HUD_END"); });
  readBlocks(file, "hud", "HUD_END", [&](const std::string& head, const Lines& body) {
    HudLayerInfo& layer = layers[scanWord(head, "hud %127s")];
    for (const std::string& line : body) {
      if (startsWith(line, "texture")) layer.texture = scanWord(line, "texture %127s");
      if (startsWith(line, "project")) layer.projectedOn = scanWord(line, "project %127s");
    }
  });
  return layers;
}

TEST_F(JourneyData, HudLayersUsePicturesAndBodiesThatExist) {
  bool terminated = false;
  const std::map<std::string, HudLayerInfo> layers = readHudLayers(terminated);
  EXPECT_TRUE(terminated) << "no HUD_END";
  EXPECT_FALSE(layers.empty());
  bool listed = false;
  std::set<std::string> registered;
  for (const std::string& name : readTextureList("texture.txt", listed)) registered.insert("textures\\" + name);
  // "project" resolves in the first world of worlds.txt, when hud.txt is read.
  const std::set<std::string> firstWorld = objectNames(data().worlds.front());
  for (const auto& [name, layer] : layers) {
    SCOPED_TRACE(name);
    EXPECT_LE(name.size(), 15u);
    if (!layer.texture.empty()) {
      EXPECT_EQ(registered.count(layer.texture), 1u) << layer.texture;
      const std::string ending = layer.texture.substr(layer.texture.size() - std::min<std::size_t>(3, layer.texture.size()));
      EXPECT_TRUE(ending == "jpg" || ending == "tga") << layer.texture << " would load nothing";
    }
    if (!layer.projectedOn.empty()) {
      EXPECT_EQ(firstWorld.count(layer.projectedOn), 1u) << layer.projectedOn;
    }
  }
}

TEST_F(JourneyData, SceneHudBlocksAnimateLayersThatExist) {
  bool terminated = false;
  const std::map<std::string, HudLayerInfo> layers = readHudLayers(terminated);
  std::map<std::string, std::set<std::string>> names;
  for (const WorldInfo& world : data().worlds) names[world.name] = objectNames(world);
  std::size_t blocks = 0;
  for (bool random : {false, true}) {
    for (const auto& [stop, scene] : walk(random, data()).reached) {
      if (!scene) continue;
      for (const HudBlock& hud : scene->huds) {
        SCOPED_TRACE(stop.entry() + ": hud " + hud.layer);
        ++blocks;
        const auto layer = layers.find(hud.layer);
        ASSERT_TRUE(layer != layers.end()) << "no such layer in hud.txt";
        if (!hud.parent.empty()) {
          EXPECT_EQ(names[stop.world].count(hud.parent), 1u) << stop.world << " has no object " << hud.parent;
        }
        // A layer shows between its first and last key; the first key must
        // place it, as nothing else gives the key a rectangle.
        ASSERT_GE(hud.keys.size(), 2u);
        EXPECT_TRUE(hud.keys.front().placed);
        EXPECT_GE(hud.keys.front().time, 0.0f);
        EXPECT_LE(hud.keys.back().time, scene->duration());
        for (std::size_t k = 1; k < hud.keys.size(); ++k) EXPECT_GT(hud.keys[k].time, hud.keys[k - 1].time);
      }
    }
  }
  EXPECT_GT(blocks, 0u) << "no scene animates the HUD";
}

}  // namespace
