// The journey's text entries read straight from data/ with the rules of the
// saver's own readers: world and environment blocks, the object blocks of
// world files, scene scripts with their camera keys and HUD blocks, and the
// walk of the director through every scene it can reach from the first
// ones, with Random off and on (every random pick taken).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace journey {

using Lines = std::vector<std::string>;

// The director's destination table, in the order of the planets.
extern const char* const kDestinations[10];

// ----------------------------------------------------------------- reading

// An archive entry such as scenes\system\intro0.txt is the file
// data/scenes/system/intro0.txt. Lines as the script reader gives them:
// leading spaces skipped, carriage returns dropped.
std::optional<Lines> readEntry(const std::string& entry);

bool startsWith(const std::string& line, const char* keyword);

// The word that the format (such as "next %127s") scans from the line, or "".
std::string scanWord(const std::string& line, const char* format);

// The first word of every line of a texture list before END_TEXT.
Lines readTextureList(const std::string& entry, bool& terminated);

// Reads blocks opened by a line starting with opener and closed by "end",
// until a line starting with the terminator; handle gets each block's
// opening line and its lines.
template <typename Handle>
void readBlocks(const Lines& file, const char* opener, const char* terminator, Handle handle) {
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (startsWith(file[i], terminator)) return;
    if (!startsWith(file[i], opener)) continue;
    const std::string head = file[i];
    Lines body;
    while (++i < file.size()) {
      body.push_back(file[i]);
      if (startsWith(file[i], "end")) break;
    }
    handle(head, body);
  }
}

// One object block of a world file: its kind line, name, keyword lines,
// and the mesh of the last "geometry" line before it.
struct ObjectBlock {
  std::string kind;
  std::string name;
  Lines lines;
  std::string geometry;
};

// The blocks of a world file, classified in the loader's order of prefixes.
std::vector<ObjectBlock> readObjectBlocks(const Lines& file);

// ------------------------------------------------------------ the worlds

struct WorldInfo {
  std::string name;
  std::string environment;
  std::string sceneDir;
  Lines objectFiles;
  bool system = false;
};

struct DataSet {
  std::vector<WorldInfo> worlds;
  std::map<std::string, std::pair<Lines, Lines>> environments;  // name -> world files of the two passes

  const WorldInfo* world(const std::string& name) const;
};

// worlds.txt and env.txt, and the asteroid world the saver builds itself.
DataSet loadDataSet();

// The names of the objects of a world's own list (spheres and meshes).
std::set<std::string> objectNames(const WorldInfo& world);

// The world files read into each object list, in order: every world's own
// list, both passes of every environment, and dynamic.txt.
std::vector<Lines> objectLists(const DataSet& data);

// Every world file the saver reads, once.
Lines allWorldFiles(const DataSet& data);

// ------------------------------------------------------------ the scenes

struct CameraKey {
  float time = 0.0f;
  bool freeze = false;
  float position[3] = {0.0f, 0.0f, 0.0f};
  float quaternion[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x, y, z, w
};

// One key of a HUD block as the key reader leaves it: values carry over
// from the keys before it in the block.
struct HudKeyInfo {
  float time = 0.0f;
  bool placed = false;  // a quad or projection gives it a rectangle
  bool show = true;
  bool project = false;
  float distance = 0.0f;
  float alpha = 1.0f;
};

// A "hud NAME" ... "hend" block of a scene.
struct HudBlock {
  std::string layer;
  std::string parent;
  std::vector<HudKeyInfo> keys;
};

// A "text" line: the book shown in place of the director's choice, and
// the window of scene time in which it shows.
struct PanelWindow {
  std::string book;
  float start = 0.0f;
  float end = 0.0f;
  bool opens() const { return start <= end && end >= 0.0f; }
};

struct SceneScript {
  Lines body;  // the lines the director tests, outside keyframe and HUD blocks
  std::vector<CameraKey> keys;
  std::vector<HudBlock> huds;
  std::optional<PanelWindow> panel;  // the last "text" line

  // The scene time at which the track ends (0 without keys).
  float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// Reads a script as the director does: from the "scene" line to "end", with
// the keyframe reader taking the lines of a KEYFRAMES block up to ENDKEYS.
SceneScript parseScene(const Lines& file);

// ------------------------------------------------------------- the walk

// Where the director is: the world a script plays in, the script, and the
// destination name the scene starts with (the panel of a scene in the
// "system" world follows it).
struct Stop {
  std::string world;
  std::string directory;
  std::string file;
  std::string nextName;
  std::string entry() const { return directory + file; }
  bool operator<(const Stop& o) const;
  bool operator==(const Stop& o) const { return !(*this < o) && !(o < *this); }
};

// The text book whose panel the scene shows at some time, or "" for none:
// the book of its "text" line, or else the director's own choice (the
// destination's in the "system" world, the world's elsewhere).
std::string shownBook(const Stop& stop, const SceneScript& scene);

// Every stop that may follow a scene: its own next, world and random lines,
// replaced with Random on outside the "system" world by the directory of the
// world being left and any destination's script (or the sun's). Problems
// (a world that does not exist) are appended to problems.
std::vector<Stop> following(const Stop& stop, const SceneScript& scene, bool random, const DataSet& data,
                            std::vector<std::string>& problems);

// The first scene of a saver run: intro0.txt, and with Random on also the
// introduction of every destination.
std::vector<Stop> firstStops(bool random, const DataSet& data);

struct Journey {
  std::map<Stop, std::optional<SceneScript>> reached;  // no script: the entry is missing
  std::map<Stop, Stop> cameFrom;
  std::vector<std::string> problems;

  // The scenes that led to the stop from a first scene, for messages.
  std::string route(const Stop& stop) const;
};

// Every stop reachable from the first scenes of a saver run.
Journey walk(bool random, const DataSet& data);

}  // namespace journey
