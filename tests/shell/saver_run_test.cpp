// The saver run end to end on the headless backend: startup, the frame loop's
// ways of ending, mouse travel, display mode, gamma and the first scene.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "direction/camera.h"
#include "direction/hud_layer.h"
#include "math/random.h"
#include "math/random_control.h"
#include "overlay/text_book.h"
#include "platform/headless/headless.h"
#include "platform/headless/png_image.h"
#include "platform/platform.h"
#include "resources/scoped_data_archive.h"
#include "shell/frame_lists.h"
#include "shell/frame_timer.h"
#include "shell/saver_app.h"
#include "shell/saver_loading.h"
#include "shell/saver_run.h"
#include "shell/saver_window.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "world/environment.h"
#include "world/world.h"

namespace {

using namespace platform;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// At 10 frames a second each frame lasts 0.1 s, which is where the 0.9 s scene clock in
// SceneClockAdvancesByTheFrameTime comes from.
constexpr double kFps = 10.0;
// A swap count equal to this value means the run did not end by itself.
constexpr std::uint64_t kSafetyStop = 200;  // swaps after which a run that should go on is stopped

class SaverRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless runs must not find an X display through the environment.
    unsetenv("DISPLAY");
    ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, kFps}));
    settings::Width = kWidth;
    settings::Height = kHeight;
    settings::Depth = 32;
    // With these settings a mouse move never ends a run, the gamma ramp is left untouched and the
    // first scene is fixed; tests change only the setting they exercise.
    settings::MouseExit = 0;
    settings::EnableMusic = 0;
    settings::DefGamma = 1;
    settings::Gamma = 50;
    settings::Random = 0;
    settings::VSync = 0;
    // Travel is a global that would otherwise carry over from an earlier test.
    mouseTravel = 0.0f;
    // Fills app_.monitors from the backend; some tests then overwrite entries to build other
    // layouts.
    app_.enumerateMonitors();
  }
  void TearDown() override { stop(); }

  // Runs the saver until it ends by itself or the safety stop quits it.
  int run() {
    headless::quitAfterSwaps(kSafetyStop);
    return runSaver(app_);
  }

  // Offsets are measured from the window centre (160, 120); (24, 0) becomes the point (184, 120).
  static LPARAM offsetFromCentre(int dx, int dy) { return makeMouseLParam(kWidth / 2 + dx, kHeight / 2 + dy); }

  SaverApp app_;
};

TEST_F(SaverRunTest, KeyPressEndsTheRunAfterTheFrameInProgress) {
  // The key arrives during the sixth frame, which is still finished and swapped, so there are 6
  // swaps; any key also sets keyState[0].
  headless::scheduleMessage(5, WM_KEYDOWN, 'A', 0);
  run();
  EXPECT_EQ(headless::swapCount(), 6u);
  EXPECT_EQ(keyState[0], 1);
  EXPECT_EQ(keyState['A'], 1);
}

TEST_F(SaverRunTest, ButtonsEndTheRunButNotTheMiddleOneOrTheWheel) {
  struct Case {
    std::uint32_t message;
    bool ends;
  };
  const Case cases[] = {{WM_LBUTTONDOWN, true}, {WM_RBUTTONDOWN, true}, {WM_MBUTTONDOWN, false},
                        {WM_MOUSEWHEEL, false}, {WM_SYSKEYDOWN, false}, {WM_KEYUP, false}};
  for (const Case& c : cases) {
    // Restarting the backend for each case resets the swap count and the schedule, so every case
    // counts from zero.
    stop();
    ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, kFps}));
    // Every case uses the Alt key as wParam; WM_SYSKEYDOWN with it must not end the run.
    headless::scheduleMessage(3, c.message, vk::Menu, 0);
    run();
    // An ending message at swap 3 gives 4 swaps; a message that does not end the run lets it reach
    // the safety stop.
    EXPECT_EQ(headless::swapCount(), c.ends ? 4u : kSafetyStop) << "message " << c.message;
  }
}

TEST_F(SaverRunTest, QuitEndsTheRunWithoutAnotherFrame) {
  // Unlike a key, which gives 6 swaps, a close at swap 5 gives exactly 5, so no further frame is
  // drawn.
  headless::scheduleMessage(5, WM_CLOSE, 0, 0);
  run();
  EXPECT_EQ(headless::swapCount(), 5u);
}

TEST_F(SaverRunTest, FramesAreBlackWithoutData) {
  headless::scheduleMessage(3, WM_KEYDOWN, vk::Space, 0);
  const std::string directory = ::testing::TempDir() + "vantorel-black";
  // Old frames are removed so only this run's output is counted.
  std::filesystem::remove_all(directory);
  headless::recordFrames(directory, 0);
  run();
  // A space at swap 3 ends the run after 4 frames, numbered from zero, so frame_00003 is the last
  // one.
  EXPECT_EQ(headless::framesWritten(), 4u);
  EXPECT_EQ(currentWorld, nullptr);
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(image::readPng(directory + "/frame_00003.png", width, height, rgba));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // Only the RGB bytes must be zero; alpha is ignored.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    ASSERT_EQ(rgba[i] | rgba[i + 1] | rgba[i + 2], 0) << "pixel " << i / 4;
  }
  std::filesystem::remove_all(directory);
}

// A process may run the saver more than once: each run reads its scripts
// afresh and fills its loading screen from empty, and nothing read stays
// behind to be found by the next one.
TEST_F(SaverRunTest, ARunLeavesNothingOfItsScriptsBehind) {
  archive_test::ScopedDataArchive archive({{"etext.txt", "text sun\nThe Sun\ntxtend\n"},
                                           {"hud.txt", "hud frame\nend\nHUD_END\n"},
                                           {"texture.txt", "a.tga\nb.tga\n"}});
  settings::English = 1;
  for (int pass = 0; pass < 2; ++pass) {
    headless::scheduleMessage(2, WM_CLOSE, 0, 0);
    run();
    // A second pass would show text, HUD entries or progress left from the first pass as
    // duplicates or a progress count above 2.
    EXPECT_TRUE(textBooks.empty()) << "pass " << pass;
    EXPECT_EQ(currentText, nullptr) << "pass " << pass;
    EXPECT_TRUE(hudLayers.empty()) << "pass " << pass;
    EXPECT_EQ(loadProgress, 2) << "pass " << pass;  // one step a texture
  }
}

// An object that counts how many of its kind are alive.
class CountedObject : public WorldObject {
 public:
  CountedObject() { ++alive; }
  ~CountedObject() override { --alive; }
  void draw(const CameraView&) override {}
  void update(double) override {}
  // Two objects go to the environment, one to the world and one to the dynamic list, so 4 are
  // alive before emptying.
  static inline int alive = 0;
};

TEST(SaverEnd, EmptyingTheListsFreesEveryLoadedObjectAndWhatPointedIntoThem) {
  auto* environment = new Environment();
  environment->firstPass.push_back(new CountedObject());
  environment->postPass.push_back(new CountedObject());
  environmentList.push_back(environment);
  auto* world = new World();
  world->useEnvironment(*environment);
  world->objects.push_back(new CountedObject());
  worldList.push_back(world);
  dynamicObjects.push_back(new CountedObject());
  currentWorld = world;
  // The world's objects are now held in two lists and the camera points at one of them, so
  // emptying must free each object once and clear both pointers.
  worldObjects = world->objects;
  camera.lookTarget = world->objects.front();
  ASSERT_EQ(CountedObject::alive, 4);

  emptyObjectLists();
  EXPECT_EQ(CountedObject::alive, 0);
  EXPECT_TRUE(worldList.empty() && environmentList.empty() && dynamicObjects.empty() && worldObjects.empty());
  EXPECT_EQ(currentWorld, nullptr);
  EXPECT_EQ(camera.lookTarget, nullptr);
}

TEST_F(SaverRunTest, MouseTravelAboveSevenEndsTheRunWithMouseExit) {
  struct Case {
    std::vector<int> moves;  // x offsets from the centre, one frame apart
    bool ends;
  };
  // Each pixel of offset counts 0.3, so 24 gives 7.2 and 23 gives 6.9; travel is signed, which is
  // why -6.0 and +12.0 add up to 6.0 and not 18.0.
  const Case cases[] = {
      {{24}, true},        // 7.2
      {{23}, false},       // 6.9
      {{-20, 40}, false},  // -6.0 then +12.0: a sum of 6.0
      {{10, 14}, true},    // 3.0 then 4.2: 7.2
  };
  for (const Case& c : cases) {
    stop();
    ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, kFps}));
    settings::MouseExit = 1;
    mouseTravel = 0.0f;
    // Moves come one per swap from swap 2 on, each measured again from the centre.
    std::uint64_t swap = 2;
    for (int dx : c.moves) headless::scheduleMessage(swap++, WM_MOUSEMOVE, 0, offsetFromCentre(dx, 0));
    run();
    EXPECT_EQ(headless::swapCount() < kSafetyStop, c.ends) << c.moves.front();
    // The cursor goes back to the centre after every consumed move.
    EXPECT_EQ(headless::cursorPosition().x, kWidth / 2);
  }
}

TEST_F(SaverRunTest, OnlyTheLastOfSeveralMovesBetweenFramesCounts) {
  settings::MouseExit = 1;
  // Both moves arrive before the same frame; only the second one, 10 × 0.3 = 3.0, is counted, so
  // the run keeps going.
  headless::scheduleMessage(2, WM_MOUSEMOVE, 0, offsetFromCentre(24, 0));
  headless::scheduleMessage(2, WM_MOUSEMOVE, 0, offsetFromCentre(10, 0));
  run();
  EXPECT_EQ(headless::swapCount(), kSafetyStop);
  EXPECT_FLOAT_EQ(mouseTravel, 3.0f);
}

TEST_F(SaverRunTest, MouseTravelIsHarmlessWithoutMouseExit) {
  // This move is 100 × 0.3 = 30 across, far above 7, and still does not end the run.
  headless::scheduleMessage(2, WM_MOUSEMOVE, 0, offsetFromCentre(100, 80));
  run();
  EXPECT_EQ(headless::swapCount(), kSafetyStop);
}

TEST_F(SaverRunTest, InputOnACoverWindowDoesNothing) {
  // A second monitor beside the virtual one gets a black cover window.
  app_.monitors[1].monitor = 2;
  app_.monitors[1].rect = {kWidth, 0, 2 * kWidth, kHeight};
  app_.monitorCount = 2;
  settings::MouseExit = 1;
  const WindowHandle cover = kFirstWindowHandle + 1;  // windows are numbered from each start
  // A click, a key and a move each go to the cover window, not the main one; none of them may end
  // the run.
  headless::scheduleMessageTo(2, cover, WM_LBUTTONDOWN, 0, 0);
  headless::scheduleMessageTo(3, cover, WM_KEYDOWN, 'Q', 0);
  headless::scheduleMessageTo(4, cover, WM_MOUSEMOVE, 0, makeMouseLParam(300, 10));
  run();
  EXPECT_EQ(headless::swapCount(), kSafetyStop);
}

TEST_F(SaverRunTest, NoMonitorWithAHandleMeansNoRun) {
  app_.monitorCount = 1;
  // A monitor entry with handle 0 gives no window to run in, so runSaver returns 0 before the
  // first swap.
  app_.monitors[0].monitor = 0;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(headless::swapCount(), 0u);
}

TEST_F(SaverRunTest, DisplayModeIsSwitchedAndRestored) {
  // The mode differs from the backend's 320x240, so one switch and one restore are recorded.
  settings::Width = 640;
  settings::Height = 480;
  settings::Depth = 16;
  headless::scheduleMessage(1, WM_KEYDOWN, 'A', 0);
  run();
  const auto& changes = headless::recordedModeChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FALSE(changes[0].restore);
  EXPECT_EQ(changes[0].mode.width, 640);
  EXPECT_EQ(changes[0].mode.height, 480);
  EXPECT_EQ(changes[0].mode.bitsPerPixel, 16);
  EXPECT_TRUE(changes[1].restore);
  EXPECT_TRUE(headless::cursorVisible());
}

TEST_F(SaverRunTest, GammaRampIsSetAndMadeLinearAgainUnlessDefGamma) {
  settings::DefGamma = 0;
  settings::Gamma = 0;
  headless::scheduleMessage(1, WM_KEYDOWN, 'A', 0);
  run();
  ASSERT_EQ(headless::gammaRampCount(), 2);
  // A linear ramp maps entry 255 to 255 × 256 = 65280; index 1 is the green channel.
  EXPECT_EQ((*headless::lastGammaRamp())[1][255], 65280);  // linear again at the end

  stop();
  ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, kFps}));
  settings::DefGamma = 1;
  headless::scheduleMessage(1, WM_KEYDOWN, 'A', 0);
  run();
  // With DefGamma set, the ramp is never written, neither at the start nor at the end.
  EXPECT_EQ(headless::gammaRampCount(), 0);
}

TEST_F(SaverRunTest, VSyncSetsTheSwapInterval) {
  for (int vsync : {0, 1}) {
    stop();
    ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, kFps}));
    settings::VSync = static_cast<std::uint8_t>(vsync);
    headless::scheduleMessage(1, WM_KEYDOWN, 'A', 0);
    run();
    EXPECT_EQ(headless::swapInterval(), vsync);
  }
}

TEST_F(SaverRunTest, SceneClockAdvancesByTheFrameTime) {
  headless::scheduleMessage(9, WM_KEYDOWN, 'A', 0);
  run();
  // Ten frames: the first one's dt covers only the start of the first scene.
  EXPECT_EQ(headless::swapCount(), 10u);
  // A key at swap 9 gives 10 swaps; 9 frame times of 0.1 s make 0.9.
  EXPECT_NEAR(sceneClock, 0.9, 1e-5);
}

using random_test::stateBeforeDraw;

TEST(FirstScene, RandomOffAlwaysStartsWithTheSunIntro) {
  settings::Random = 0;
  // Even the largest draw, 32767, must not change the intro when Random is 0.
  seedRandom(stateBeforeDraw(32767));
  const FirstScene first = chooseFirstScene();
  EXPECT_EQ(first.sceneFile, "intro0.txt");
  EXPECT_EQ(first.nextName, "sun");
}

TEST(FirstScene, RandomDrawsPickTheIntro) {
  settings::Random = 1;
  // Visited flags are globals; clearing them keeps earlier draws from changing the pick.
  for (auto& flag : visitedDestinations) flag = 0;

  seedRandom(stateBeforeDraw(0));
  FirstScene first = chooseFirstScene();
  EXPECT_EQ(first.sceneFile, "intro0.txt");
  EXPECT_EQ(first.nextName, "sun");

  seedRandom(stateBeforeDraw(32767));
  first = chooseFirstScene();
  // A draw of 32767 scales to 10.9, the top of the range: the last intro, which marks only
  // visitedDestinations[9].
  EXPECT_EQ(first.sceneFile, "intro10.txt");
  EXPECT_EQ(first.nextName, "pluto");
  EXPECT_EQ(visitedDestinations[9], 1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(visitedDestinations[i], 0);

  seedRandom(stateBeforeDraw(9000));  // 9000 / 32767 × 10.9 = 2.99: the second
  EXPECT_EQ(chooseFirstScene().nextName, "venus");
  // Restored so later tests in the process start with Random off.
  settings::Random = 0;
}

TEST(FirstScene, StartSceneReplacesTheScript) {
  settings::Random = 0;
  // The given file replaces only the scene script; the next destination stays sun.
  const FirstScene first = chooseFirstScene("earth2.txt");
  EXPECT_EQ(first.sceneFile, "earth2.txt");
  EXPECT_EQ(first.nextName, "sun");
}

}  // namespace
