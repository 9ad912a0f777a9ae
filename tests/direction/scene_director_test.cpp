// The scene director: reading a scene script in one pass and choosing the
// scene after it, with and without the random destination order.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "direction/camera.h"
#include "direction/scene_director.h"
#include "direction/scene_overlays.h"
#include "math/random.h"
#include "math/random_control.h"
#include "overlay/scene_text.h"
#include "overlay/text_book.h"
#include "platform/headless_fixture.h"
#include "resources/scoped_data_archive.h"
#include "state/run_state.h"
#include "state/scene_state.h"
#include "state/settings.h"
#include "world/sphere.h"
#include "world/world.h"

namespace {

using archive_test::ScopedDataArchive;
using random_test::stateBeforeDraw;

// One KEYFRAMES section with two keys ten time units apart, closed by ENDKEYS, so two copies show
// whether sections add to one track.
const char kTwoKeys[] =
    "KEYFRAMES\nkeyframe\ntime 0\nposition V(0 0 0)\nquaternion Q(0 0 0 1)\nend\n"
    "keyframe\ntime 10\nposition V(10 0 0)\nquaternion Q(0 0 0 1)\nend\nENDKEYS\n";

class SceneDirectorTest : public headless_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The shell hands the director the overlays' sign-text handlers.
    setSceneTextHandlers({showSceneTextTimed, showSceneTextWindowed});
    // The fog tests read fog state back with glGet, which needs a GL context.
    makeGlWindow();
    // Random order off, so next lines choose the destination unless a test turns it on.
    settings::Random = 0;
    // Every destination starts unvisited, so random-order tests set exactly the flags they need.
    for (auto& flag : visitedDestinations) flag = 0;
    // The worlds added below are heap objects on this list, and TearDown frees them with
    // deleteWorlds.
    worldList.clear();
    earth_ = addWorld("earth", "scenes\\earth\\");
    mars_ = addWorld("mars", "scenes\\mars\\");
    system_ = addWorld("system", "scenes\\system\\");
    // The camera starts in earth with s.txt as its script and no world switch pending, which is
    // the state play relies on.
    currentWorld = earth_;
    camera.worldPending = false;
    std::strcpy(camera.sceneDir, "scenes\\earth\\");
    std::strcpy(camera.sceneFile, "s.txt");
    std::strcpy(camera.nextName, "earth");
  }
  void TearDown() override {
    deleteWorlds(worldList);
    currentWorld = nullptr;
    settings::Random = 0;
    HeadlessTest::TearDown();
  }

  World* addWorld(const char* name, const char* sceneDir) {
    auto* world = new World();
    copyCut(world->name, World::kNameCapacity, name);
    copyCut(world->sceneDir, World::kSceneDirCapacity, sceneDir);
    worldList.push_back(world);
    return world;
  }

  // Pushes the sphere into the world's objects so that name lookups in scene lines find it. The
  // moon flag makes a later scene start hide it again.
  static Sphere* addSphere(World& world, const char* name, bool isMoon = false) {
    auto* sphere = new Sphere();
    sphere->setName(name);
    sphere->moon = isMoon;
    world.objects.push_back(sphere);
    return sphere;
  }

  // Plays scenes\earth\s.txt holding `script`.
  static void play(const std::string& script) {
    std::strcpy(camera.sceneDir, "scenes\\earth\\");
    std::strcpy(camera.sceneFile, "s.txt");
    // The archive lives only for this call, so startNextScene must read the whole script while it
    // exists.
    ScopedDataArchive archive({{"scenes\\earth\\s.txt", script}});
    camera.startNextScene();
  }

  World* earth_ = nullptr;
  World* mars_ = nullptr;
  World* system_ = nullptr;
};

// Without a random line, next gives the script of variant 0 and leaves the scene directory
// unchanged.
TEST_F(SceneDirectorTest, NextNamesTheScriptOfAVariant) {
  play("scene\nnext saturn\nend\n");
  EXPECT_STREQ(camera.nextName, "saturn");
  EXPECT_STREQ(camera.sceneFile, "saturn0.txt");
  EXPECT_STREQ(camera.sceneDir, "scenes\\earth\\");

  // "random 2.1" allows three variants: the highest draw picks the third.
  seedRandom(stateBeforeDraw(32767));
  play("scene\nrandom 2.1\nnext saturn\nend\n");
  EXPECT_STREQ(camera.sceneFile, "saturn2.txt");
}

// Each row gives a factor, the draw forced to come next and the variant expected. With 3.0, the
// draws 0, 16383 and 32767 give 0, 1 and 2, while 1.9, 0.5 and 100 give variant 0 even at the
// highest draw.
TEST(VariantPick, FactorBoundsThePick) {
  struct Case {
    float factor;
    int draw;
    int variant;
  };
  const Case cases[] = {{1.9f, 32767, 0}, {3.0f, 0, 0}, {3.0f, 16383, 1}, {3.0f, 32767, 2},
                        {8.9f, 32767, 7}, {0.5f, 32767, 0}, {100.0f, 32767, 0}};
  for (const Case& c : cases) {
    seedRandom(stateBeforeDraw(c.draw));
    EXPECT_EQ(pickVariant(c.factor), c.variant) << c.factor << " " << c.draw;
  }
}

// A world line only marks the switch as pending and points the scene directory at mars. The
// current world changes when the next scene starts.
TEST_F(SceneDirectorTest, WorldLineSwitchesAtTheNextSceneStart) {
  play("scene\nworld mars\nnext mars\nend\n");
  EXPECT_EQ(currentWorld, earth_);
  EXPECT_TRUE(camera.worldPending);
  EXPECT_STREQ(camera.sceneDir, "scenes\\mars\\");
  EXPECT_STREQ(camera.sceneFile, "mars0.txt");

  // The second start needs its own archive, holding the mars script the first scene named.
  ScopedDataArchive archive({{"scenes\\mars\\mars0.txt", "scene\nend\n"}});
  camera.startNextScene();
  EXPECT_EQ(currentWorld, mars_);
  EXPECT_FALSE(camera.worldPending);
}

// With flags 0 to 8 set, only destination 9 is left unvisited, so random order overrides the
// script's next and world lines and stays in the earth directory. Once every flag is set, the next
// scene goes to the sun and all flags are cleared.
TEST_F(SceneDirectorTest, RandomOrderVisitsEveryDestinationOnceThenTheSun) {
  settings::Random = 1;
  for (int i = 0; i < 9; ++i) visitedDestinations[i] = 1;
  play("scene\nnext mars\nworld mars\nend\n");
  EXPECT_STREQ(camera.sceneDir, "scenes\\earth\\");
  EXPECT_STREQ(camera.sceneFile, "pluto0.txt");
  EXPECT_STREQ(camera.nextName, "pluto");
  EXPECT_EQ(visitedDestinations[9], 1);

  play("scene\nend\n");
  EXPECT_STREQ(camera.sceneFile, "sun0.txt");
  EXPECT_STREQ(camera.nextName, "sun");
  for (auto flag : visitedDestinations) EXPECT_EQ(flag, 0);
}

// The highest draw would point past the last destination and is taken as 9. Since 9 is visited,
// the pick wraps to destination 0.
TEST_F(SceneDirectorTest, RandomPickWrapsPastTheLastDestination) {
  settings::Random = 1;
  visitedDestinations[9] = 1;
  seedRandom(stateBeforeDraw(32767));  // 10, taken as 9: visited, so 0
  play("scene\nend\n");
  EXPECT_STREQ(camera.sceneFile, "mercury0.txt");
  EXPECT_EQ(visitedDestinations[0], 1);
}

// In the system world, random order is not applied, and the script's own next line picks the
// scene.
TEST_F(SceneDirectorTest, RandomOrderLeavesTheSystemWorldToItsScripts) {
  settings::Random = 1;
  currentWorld = system_;
  std::strcpy(camera.sceneDir, "scenes\\system\\");
  ScopedDataArchive archive({{"scenes\\system\\s.txt", "scene\nnext earth\nend\n"}});
  camera.startNextScene();
  EXPECT_STREQ(camera.sceneFile, "earth0.txt");
  EXPECT_STREQ(camera.sceneDir, "scenes\\system\\");
}

// With nothing in the archive, the headless platform records one message box with this text and
// title, and the scene keeps an empty track.
TEST_F(SceneDirectorTest, MissingScriptIsReportedAndLeavesAnEndlessScene) {
  ScopedDataArchive archive({});
  camera.startNextScene();
  const auto& boxes = platform::headless::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Scene: scenes\\earth\\s.txt not open");
  EXPECT_EQ(boxes[0].second, "ARCHIVE Error");
  EXPECT_TRUE(camera.track.keys.empty());
}

// Of two expfog lines the later density wins, and soffice turns particles off. A scene without
// these lines sets the windows back to -1, turns particles on and turns fog off, while fogcolor
// alone turns fog on.
TEST_F(SceneDirectorTest, TransitionsFogAndParticlesAreSetPerScene) {
  play("scene\nfout 28 30\nfback 0 2\nwout 5 6\nwback 7 8\nsoffice\nexpfog 0.5\nexpfog 0.25\nend\n");
  EXPECT_FLOAT_EQ(fadeOutWindow.start, 28.0f);
  EXPECT_FLOAT_EQ(fadeOutWindow.end, 30.0f);
  EXPECT_FLOAT_EQ(fadeBackWindow.end, 2.0f);
  EXPECT_FLOAT_EQ(wipeOutWindow.start, 5.0f);
  EXPECT_FLOAT_EQ(wipeBackWindow.end, 8.0f);
  EXPECT_EQ(particlesEnabled, 0);
  EXPECT_EQ(fogEnabled, 1);
  GLfloat density = 0.0f;
  glGetFloatv(GL_FOG_DENSITY, &density);
  EXPECT_FLOAT_EQ(density, 0.25f);

  play("scene\nend\n");
  EXPECT_FLOAT_EQ(fadeOutWindow.start, -1.0f);
  EXPECT_FLOAT_EQ(wipeBackWindow.end, -1.0f);
  EXPECT_EQ(particlesEnabled, 1);
  EXPECT_EQ(fogEnabled, 0);

  play("scene\nfogcolor V(0.1 0.2 0.3)\nend\n");
  EXPECT_EQ(fogEnabled, 1);
  GLfloat color[4] = {};
  glGetFloatv(GL_FOG_COLOR, color);
  EXPECT_FLOAT_EQ(color[2], 0.3f);
}

// Names resolve only among the current world's objects, and a name that finds nothing leaves the
// earlier target: orient nobody keeps planet, and crosslook with nobody keeps luna. The moon line
// shows the moon and stores its number negated, as -30.
TEST_F(SceneDirectorTest, ObjectLinesResolveInTheCurrentWorld) {
  Sphere* planet = addSphere(*earth_, "planet");
  Sphere* luna = addSphere(*earth_, "luna", true);
  addSphere(*mars_, "elsewhere");
  play("scene\nphase planet 45\norient planet\nmoon luna 30\ncrosslook planet luna 5\n"
       "phase elsewhere 10\norient nobody\ncrosslook planet nobody 3\nend\n");
  EXPECT_FLOAT_EQ(planet->orbitPhase, 45.0f);
  EXPECT_EQ(camera.lookTarget, planet);
  EXPECT_TRUE(luna->visible);
  EXPECT_FLOAT_EQ(luna->orbitPhase, -30.0f);
  EXPECT_EQ(camera.crossFrom, planet);
  EXPECT_EQ(camera.crossTo, luna);
  EXPECT_FLOAT_EQ(camera.crossDistance, 5.0f);

  // The next scene hides the moons again and forgets the targets.
  play("scene\nend\n");
  EXPECT_FALSE(luna->visible);
  EXPECT_EQ(camera.lookTarget, nullptr);
  EXPECT_EQ(camera.crossFrom, nullptr);
}

// A number that does not parse keeps what it would have set; the rest of its
// line still takes effect.
TEST_F(SceneDirectorTest, NumbersThatDoNotParseKeepTheirValuesAndTheLineItsEffect) {
  Sphere* planet = addSphere(*earth_, "planet");
  Sphere* luna = addSphere(*earth_, "luna", true);
  textBooks.push_back(std::make_unique<TextBook>());
  TextBook& book = *textBooks.back();
  std::strcpy(book.name, "earth");
  // Reads only the first component, which is enough for the scalar fog values and for red.
  auto fogValue = [](GLenum name) {
    GLfloat value[4] = {};
    glGetFloatv(name, value);
    return value[0];
  };
  auto fogMode = [] {
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    return mode;
  };
  struct UnparsedCase {
    const char* line;
    std::function<void()> check;
  };
  const std::vector<UnparsedCase> cases = {
      {"moon luna", [&] {
         EXPECT_TRUE(luna->visible);
         EXPECT_FLOAT_EQ(luna->orbitPhase, 7.0f);
       }},
      {"moon luna far", [&] { EXPECT_TRUE(luna->visible); }},
      {"crosslook planet luna", [&] {
         EXPECT_EQ(camera.crossFrom, planet);
         EXPECT_EQ(camera.crossTo, luna);
         EXPECT_FLOAT_EQ(camera.crossDistance, 9.0f);
       }},
      {"fout 28", [&] {
         EXPECT_FLOAT_EQ(fadeOutWindow.start, 28.0f);
         EXPECT_FLOAT_EQ(fadeOutWindow.end, -1.0f);
       }},
      {"wback x 3", [&] {
         EXPECT_FLOAT_EQ(wipeBackWindow.start, -1.0f);
         EXPECT_FLOAT_EQ(wipeBackWindow.end, -1.0f);
       }},
      {"expfog dense", [&] {
         EXPECT_EQ(fogEnabled, 1);
         EXPECT_EQ(fogMode(), GL_EXP);
         EXPECT_FLOAT_EQ(fogValue(GL_FOG_DENSITY), 0.125f);
       }},
      {"linefog 10", [&] {
         EXPECT_EQ(fogEnabled, 1);
         EXPECT_EQ(fogMode(), GL_LINEAR);
         EXPECT_FLOAT_EQ(fogValue(GL_FOG_START), 10.0f);
         EXPECT_FLOAT_EQ(fogValue(GL_FOG_END), 500.0f);
       }},
      {"fogcolor V(0.5 green", [&] {
         EXPECT_EQ(fogEnabled, 1);
         GLfloat colour[4] = {};
         glGetFloatv(GL_FOG_COLOR, colour);
         EXPECT_FLOAT_EQ(colour[0], 0.5f);
         EXPECT_FLOAT_EQ(colour[1], 0.25f);
         EXPECT_FLOAT_EQ(colour[2], 0.75f);
       }},
      {"fogcolor", [&] { EXPECT_EQ(fogEnabled, 1); }},
      {"text earth 4", [&] {
         EXPECT_EQ(currentText, &book);
         EXPECT_TRUE(book.windowed);
         EXPECT_FLOAT_EQ(book.windowStart, 4.0f);
         EXPECT_FLOAT_EQ(book.windowEnd, 6.0f);
       }},
  };
  // Each run starts from known values that no line sets on its own (phase 7, distance 9, density
  // 0.125, fog end 500, mode EXP2), so a kept value is told apart from a new one. An incomplete
  // line keeps the numbers that come after its first bad word.
  for (const UnparsedCase& c : cases) {
    SCOPED_TRACE(c.line);
    luna->orbitPhase = 7.0f;
    camera.crossDistance = 9.0f;
    book.windowed = false;
    book.windowStart = 1.0f;
    book.windowEnd = 6.0f;
    glFogf(GL_FOG_DENSITY, 0.125f);
    glFogf(GL_FOG_START, 1.0f);
    glFogf(GL_FOG_END, 500.0f);
    const GLfloat colour[4] = {0.1f, 0.25f, 0.75f, 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
    glFogi(GL_FOG_MODE, GL_EXP2);
    play(std::string("scene\n") + c.line + "\nend\n");
    c.check();
  }
  // The book and the current text are globals, cleared here so later tests do not see them.
  textBooks.clear();
  currentText = nullptr;
}

// A draw of 16384 places mars at 16384 / 32767 of a full turn, about 180 degrees. A phase line in
// the script overrides the random start.
TEST_F(SceneDirectorTest, PlanetsStartAtRandomPhasesUnlessAPhaseLineSetsThem) {
  Sphere* mars = addSphere(*earth_, "mars");
  Sphere* pluto = addSphere(*earth_, "pluto");
  seedRandom(stateBeforeDraw(16384));
  play("scene\nend\n");
  EXPECT_NEAR(mars->orbitPhase, 16384 / 32767.0 * 360.0, 1e-3);
  EXPECT_FLOAT_EQ(pluto->orbitPhase, 0.0f);  // pluto keeps its phase
  play("scene\nphase mars 12\nend\n");
  EXPECT_FLOAT_EQ(mars->orbitPhase, 12.0f);
}

// Two KEYFRAMES sections in one scene give four keys, and the next scene starts its track empty
// again.
TEST_F(SceneDirectorTest, KeyframeBlocksAppendToOneTrack) {
  play(std::string("scene\n") + kTwoKeys + kTwoKeys + "end\n");
  EXPECT_EQ(camera.track.keys.size(), 4u);
  play("scene\nend\n");
  EXPECT_TRUE(camera.track.keys.empty());
}

// Lines between hud and hend, including a KEYFRAMES section and fout, change neither the camera
// track nor the fade windows. The next line after hend still takes effect.
TEST_F(SceneDirectorTest, HudBlocksKeepTheirLinesToThemselves) {
  play(std::string("scene\nhud frame\nparent planet\n") + kTwoKeys + "fout 1 2\nhend\nnext mars\nend\n");
  EXPECT_TRUE(camera.track.keys.empty());
  EXPECT_FLOAT_EQ(fadeOutWindow.start, -1.0f);
  EXPECT_STREQ(camera.sceneFile, "mars0.txt");
}

// Lines before any scene line are ignored, and a script that lacks an end line still applies every
// line it has.
TEST_F(SceneDirectorTest, ScriptsWithoutSceneOrEndStopAtTheEnd) {
  play("next mars\n");  // no scene line: nothing applies
  EXPECT_STREQ(camera.sceneFile, "s.txt");
  play("scene\nnext mars\nfout 1 2");  // no end line
  EXPECT_STREQ(camera.sceneFile, "mars0.txt");
  EXPECT_FLOAT_EQ(fadeOutWindow.end, 2.0f);
}

}  // namespace
