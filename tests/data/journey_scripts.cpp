// The journey's text entries read as the saver's readers read them; see
// journey_scripts.h.
#include "data/journey_scripts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <tuple>

namespace journey {

const char* const kDestinations[10] = {"mercury", "venus",  "earth",  "mars",    "aster",
                                       "jupiter", "saturn", "uranus", "neptune", "pluto"};

std::optional<Lines> readEntry(const std::string& entry) {
  std::string path = std::string(VT_SOURCE_DIR) + "/data/";
  for (char c : entry) path += c == '\\' ? '/' : c;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  Lines lines;
  std::string line;
  while (std::getline(file, line)) {
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    lines.push_back(line);
  }
  return lines;
}

bool startsWith(const std::string& line, const char* keyword) { return line.rfind(keyword, 0) == 0; }

std::string scanWord(const std::string& line, const char* format) {
  char word[128] = "";
  return std::sscanf(line.c_str(), format, word) == 1 ? word : "";
}

Lines readTextureList(const std::string& entry, bool& terminated) {
  Lines names;
  terminated = false;
  for (const std::string& line : readEntry(entry).value_or(Lines{})) {
    if (startsWith(line, "END_TEXT")) {
      terminated = true;
      break;
    }
    names.push_back(scanWord(line, "%127s"));
  }
  return names;
}

std::vector<ObjectBlock> readObjectBlocks(const Lines& file) {
  const char* const kinds[] = {"sphere", "billboard", "flare", "mesh", "flame", "ps"};
  std::vector<ObjectBlock> blocks;
  std::string geometry;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (startsWith(file[i], "ENDWORLD")) break;
    if (startsWith(file[i], "geometry")) geometry = scanWord(file[i], "geometry %127s");
    const char* const* kind = std::find_if(std::begin(kinds), std::end(kinds),
                                           [&](const char* k) { return startsWith(file[i], k); });
    if (kind == std::end(kinds)) continue;
    ObjectBlock block{*kind, "", {}, geometry};
    while (++i < file.size() && !startsWith(file[i], "begin")) {
    }
    if (i < file.size() && (block.kind == "sphere" || block.kind == "mesh"))
      block.name = scanWord(file[i], "begin %127s");
    while (++i < file.size()) {
      block.lines.push_back(file[i]);
      if (startsWith(file[i], "end")) break;
    }
    blocks.push_back(block);
  }
  return blocks;
}

const WorldInfo* DataSet::world(const std::string& name) const {
  for (const WorldInfo& w : worlds)
    if (w.name == name) return &w;
  return nullptr;
}

DataSet loadDataSet() {
  DataSet data;
  readBlocks(readEntry("env.txt").value_or(Lines{}), "env", "ENV_END", [&](const std::string& head, const Lines& body) {
    auto& [firstPass, postPass] = data.environments[scanWord(head, "env %127s")];
    for (const std::string& line : body) {
      if (startsWith(line, "firstpass")) firstPass.push_back(scanWord(line, "firstpass %127s"));
      if (startsWith(line, "postpass")) postPass.push_back(scanWord(line, "postpass %127s"));
    }
  });
  readBlocks(readEntry("worlds.txt").value_or(Lines{}), "world", "WORLD_END",
             [&](const std::string& head, const Lines& body) {
               WorldInfo world;
               world.name = scanWord(head, "world %127s");
               for (const std::string& line : body) {
                 if (startsWith(line, "env")) world.environment = scanWord(line, "env %127s");
                 if (startsWith(line, "objects")) world.objectFiles.push_back(scanWord(line, "objects %127s"));
                 if (startsWith(line, "system")) world.system = true;
                 if (startsWith(line, "scenedir")) world.sceneDir = scanWord(line, "scenedir %127s");
               }
               data.worlds.push_back(world);
             });
  // The asteroid world is built by the saver itself; its objects have no names.
  data.worlds.push_back(WorldInfo{"aster", "far", "scenes\\space\\", {}, false});
  return data;
}

std::set<std::string> objectNames(const WorldInfo& world) {
  std::set<std::string> names;
  for (const std::string& file : world.objectFiles)
    for (const ObjectBlock& block : readObjectBlocks(readEntry(file).value_or(Lines{})))
      if (!block.name.empty()) names.insert(block.name);
  return names;
}

std::vector<Lines> objectLists(const DataSet& data) {
  std::vector<Lines> lists{{"dynamic.txt"}};
  for (const WorldInfo& world : data.worlds) lists.push_back(world.objectFiles);
  for (const auto& [name, passes] : data.environments) {
    lists.push_back(passes.first);
    lists.push_back(passes.second);
  }
  return lists;
}

Lines allWorldFiles(const DataSet& data) {
  std::set<std::string> files;
  for (const Lines& list : objectLists(data)) files.insert(list.begin(), list.end());
  return Lines(files.begin(), files.end());
}

namespace {

// Reads a HUD block from the line after "hud NAME" up to "hend", as the
// director and the HUD key reader do; i ends on the "hend" line.
HudBlock parseHudBlock(const Lines& file, std::size_t& i) {
  HudBlock hud{scanWord(file[i], "hud %127s"), "", {}};
  HudKeyInfo key;  // the template: values carry over from key to key
  key.time = NAN;
  while (++i < file.size() && !startsWith(file[i], "hend")) {
    if (startsWith(file[i], "parent")) hud.parent = scanWord(file[i], "parent %127s");
    if (!startsWith(file[i], "KEYFRAMES")) continue;
    while (++i < file.size() && !startsWith(file[i], "ENDKEYS")) {
      if (!startsWith(file[i], "keyframe")) continue;
      while (++i < file.size()) {
        const std::string& line = file[i];
        float r = 0, g = 0, b = 0;
        if (startsWith(line, "show")) key.show = true;
        if (startsWith(line, "hide")) key.show = false;
        std::sscanf(line.c_str(), "color (%f %f %f %f)", &r, &g, &b, &key.alpha);
        if (startsWith(line, "quad")) key.placed = true;
        if (startsWith(line, "project") && std::sscanf(line.c_str(), "project %f", &key.distance) == 1)
          key.placed = key.project = true;
        std::sscanf(line.c_str(), "time %f", &key.time);
        if (startsWith(line, "unproj")) key.project = false;
        if (startsWith(line, "end")) break;
      }
      hud.keys.push_back(key);
    }
  }
  return hud;
}

CameraKey parseCameraKey(const Lines& file, std::size_t& i) {
  CameraKey key;
  key.time = NAN;
  while (++i < file.size()) {
    const std::string& line = file[i];
    float* p = key.position;
    float* q = key.quaternion;
    if (startsWith(line, "position")) std::sscanf(line.c_str(), "position V(%f %f %f)", &p[0], &p[1], &p[2]);
    if (startsWith(line, "quaternion")) std::sscanf(line.c_str(), "quaternion Q(%f %f %f %f)", &q[0], &q[1], &q[2], &q[3]);
    std::sscanf(line.c_str(), "time %f", &key.time);
    if (startsWith(line, "freeze")) key.freeze = true;
    if (startsWith(line, "end")) break;
  }
  return key;
}

}  // namespace

SceneScript parseScene(const Lines& file) {
  SceneScript scene;
  std::size_t i = 0;
  while (i < file.size() && !startsWith(file[i], "scene")) ++i;
  while (++i < file.size()) {
    const std::string& line = file[i];
    scene.body.push_back(line);
    if (startsWith(line, "KEYFRAMES")) {
      while (++i < file.size() && !startsWith(file[i], "ENDKEYS"))
        if (startsWith(file[i], "keyframe")) scene.keys.push_back(parseCameraKey(file, i));
    }
    if (startsWith(line, "text")) {
      char book[128] = "";
      PanelWindow panel;
      if (std::sscanf(line.c_str(), "text %127s %f %f", book, &panel.start, &panel.end) == 3) {
        panel.book = book;
        scene.panel = panel;
      }
    }
    if (startsWith(line, "hud")) scene.huds.push_back(parseHudBlock(file, i));
    if (startsWith(line, "end")) break;
  }
  return scene;
}

bool Stop::operator<(const Stop& o) const {
  return std::tie(world, directory, file, nextName) < std::tie(o.world, o.directory, o.file, o.nextName);
}

namespace {

// How many variants a "next" line may pick from: the integer part of the
// scene's variant factor (1.9, or a "random" line's number plus 0.9).
int variantCount(float factor) { return factor >= 1.0f && factor < 9.0f ? static_cast<int>(factor) : 1; }

}  // namespace

std::vector<Stop> following(const Stop& stop, const SceneScript& scene, bool random, const DataSet& data,
                            std::vector<std::string>& problems) {
  std::string world = stop.world, directory = stop.directory;
  std::vector<std::pair<std::string, std::string>> picks{{stop.file, stop.nextName}};  // file, next name
  float factor = 1.9f;
  for (const std::string& line : scene.body) {
    if (startsWith(line, "next")) {
      const std::string name = scanWord(line, "next %127s");
      picks.clear();
      for (int v = 0; v < variantCount(factor); ++v) picks.emplace_back(name + std::to_string(v) + ".txt", name);
    }
    if (startsWith(line, "world")) {
      const std::string name = scanWord(line, "world %127s");
      if (const WorldInfo* target = data.world(name)) {
        world = name;
        directory = target->sceneDir;
      } else {
        problems.push_back(stop.entry() + ": no world named \"" + name + "\"");
      }
    }
    float number = 0.0f;
    if (startsWith(line, "random") && std::sscanf(line.c_str(), "random %f", &number) == 1) factor = number + 0.9f;
  }
  if (random && stop.world != "system") {
    directory = "scenes\\" + stop.world + "\\";
    picks.assign({{"sun0.txt", "sun"}});
    for (const char* destination : kDestinations) picks.emplace_back(std::string(destination) + "0.txt", destination);
  }
  std::vector<Stop> result;
  for (const auto& [file, name] : picks) result.push_back(Stop{world, directory, file, name});
  return result;
}

std::string shownBook(const Stop& stop, const SceneScript& scene) {
  if (scene.panel) return scene.panel->opens() ? scene.panel->book : "";
  return stop.world == "system" ? stop.nextName : stop.world;
}

std::vector<Stop> firstStops(bool random, const DataSet& data) {
  const WorldInfo* system = data.world("system");
  if (!system) return {};
  std::vector<Stop> stops{Stop{"system", system->sceneDir, "intro0.txt", "sun"}};
  if (random)
    for (int n = 1; n <= 10; ++n)
      stops.push_back(Stop{"system", system->sceneDir, "intro" + std::to_string(n) + ".txt", kDestinations[n - 1]});
  return stops;
}

std::string Journey::route(const Stop& stop) const {
  std::string text = stop.entry() + " (" + stop.world + ")";
  for (auto it = cameFrom.find(stop); it != cameFrom.end(); it = cameFrom.find(it->second))
    text = it->second.entry() + " -> " + text;
  return text;
}

Journey walk(bool random, const DataSet& data) {
  Journey journey;
  std::vector<Stop> queue = firstStops(random, data);
  while (!queue.empty()) {
    const Stop stop = queue.back();
    queue.pop_back();
    if (journey.reached.count(stop)) continue;
    const std::optional<Lines> file = readEntry(stop.entry());
    if (!file) {
      journey.reached[stop] = std::nullopt;
      continue;
    }
    const SceneScript scene = parseScene(*file);
    journey.reached[stop] = scene;
    for (const Stop& next : following(stop, scene, random, data, journey.problems)) {
      if (!journey.reached.count(next) && !journey.cameFrom.count(next)) journey.cameFrom[next] = stop;
      queue.push_back(next);
    }
  }
  return journey;
}

}  // namespace journey
