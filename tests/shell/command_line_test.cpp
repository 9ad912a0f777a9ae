// The screensaver switches, the monitor table and the Linux launch options.
#include <gtest/gtest.h>

#include "shell/launch_options.h"
#include "shell/saver_app.h"
#include "state/settings.h"

namespace {

// One command line with the run mode and window number it should yield.
struct SwitchCase {
  const char* commandLine;
  RunMode mode;
  std::uintptr_t windowNumber;
};

TEST(CommandLine, SwitchesGiveTheirRunModes) {
  // A switch may start with / or -, in either case, and its number may follow after a colon, a
  // space or directly. No switch, or only plain words, means Configure. An unknown letter or a
  // bare / means Saver. A quoted program path is skipped up to its closing quote; without one the
  // whole line is path. Negative numbers wrap to their 64-bit two's-complement value (-1 to all
  // ones, the lowest 64-bit value to 1 << 63), and any value outside the 64-bit ranges gives 0.
  const SwitchCase cases[] = {
      {"\"C:\\Program Files\\Vantorel\\vantorel.scr\" /p 1234", RunMode::Preview, 1234},
      {"vantorel.scr", RunMode::Configure, 0},
      {"\"C:\\a b\\vantorel.scr\"", RunMode::Configure, 0},
      {"vantorel.scr /c", RunMode::Configure, 0},
      {"vantorel.scr /c:1234", RunMode::Configure, 1234},
      {"vantorel.scr /c 1234", RunMode::Configure, 1234},
      {"vantorel.scr -C1234", RunMode::Configure, 1234},
      {"vantorel.scr /p 42", RunMode::Preview, 42},
      {"vantorel.scr /P", RunMode::Preview, 0},
      {"vantorel.scr -t", RunMode::Test, 0},
      {"vantorel.scr /T", RunMode::Test, 0},
      {"vantorel.scr /s", RunMode::Saver, 0},
      {"vantorel.scr /S", RunMode::Saver, 0},
      {"vantorel.scr /x", RunMode::Saver, 0},
      {"vantorel.scr /", RunMode::Saver, 0},
      {"vantorel.scr plain words", RunMode::Configure, 0},
      // The program path is skipped whole, even when it holds a switch character.
      {"\"/usr/bin/x-t\" /s", RunMode::Saver, 0},
      {"\"unterminated /t", RunMode::Configure, 0},
      {"", RunMode::Configure, 0},
      // Handles as 64-bit Windows passes them: beyond 2^31, and printed signed.
      {"vantorel.scr /p 4294967298", RunMode::Preview, 4294967298u},
      {"vantorel.scr /p 18446744073709551615", RunMode::Preview, UINTPTR_MAX},
      {"vantorel.scr /p -1", RunMode::Preview, UINTPTR_MAX},
      {"vantorel.scr /c:-2", RunMode::Configure, UINTPTR_MAX - 1},
      {"vantorel.scr /p -9223372036854775808", RunMode::Preview, std::uintptr_t{1} << 63},
      // Too large for a handle either way: none.
      {"vantorel.scr /p 18446744073709551616", RunMode::Preview, 0},
      {"vantorel.scr /p -9223372036854775809", RunMode::Preview, 0},
      {"vantorel.scr /p 99999999999999999999999", RunMode::Preview, 0},
  };
  for (const SwitchCase& c : cases) {
    SaverApp app;
    // A value no case expects, so each case shows the parser always writes windowNumber, with 0
    // when no number is given.
    app.windowNumber = 99;
    EXPECT_EQ(app.parseCommandLine(c.commandLine), c.mode) << c.commandLine;
    EXPECT_EQ(app.windowNumber, c.windowNumber) << c.commandLine;
  }
}

// The rectangle is stored as edges: right is left + width, bottom is top + height. The handle 100
// + left differs for each left edge and is non-zero for left ≥ 0.
platform::DisplayAdapter attached(int left, int top, int width, int height, bool primary = false) {
  platform::DisplayAdapter adapter;
  adapter.attachedToDesktop = true;
  adapter.primary = primary;
  adapter.rect = {left, top, left + width, top + height};
  adapter.monitorHandle = static_cast<std::uintptr_t>(100 + left);
  return adapter;
}

TEST(MonitorTable, SkipsMirrorsKeepsDetachedAndStopsAtNine) {
  std::vector<platform::DisplayAdapter> adapters;
  adapters.push_back(attached(0, 0, 1920, 1080, true));
  platform::DisplayAdapter mirror = attached(0, 0, 1920, 1080);
  mirror.mirroring = true;
  adapters.push_back(mirror);
  adapters.push_back(platform::DisplayAdapter{});  // not attached: a record with a null monitor
  // With the primary, the mirror and the detached record that makes 12 adapters for a table of 9.
  for (int i = 1; i <= 9; ++i) adapters.push_back(attached(1920 * i, 0, 1280, 1024));

  SaverApp app;
  app.fillMonitorTable(adapters);
  // The mirror is dropped. The table keeps the primary, the detached record with handle 0, and the
  // first seven extra monitors.
  ASSERT_EQ(app.monitorCount, 9u);
  EXPECT_EQ(app.monitors[0].rect.right, 1920);
  EXPECT_EQ(app.monitors[0].rect.bottom, 1080);
  EXPECT_NE(app.monitors[0].monitor, 0u);
  EXPECT_EQ(app.monitors[1].monitor, 0u);
  EXPECT_EQ(app.monitors[2].rect.left, 1920);
  EXPECT_EQ(app.monitors[2].rect.right, 1920 + 1280);
  EXPECT_EQ(app.monitors[8].rect.left, 1920 * 7);  // the eighth and ninth extra ones never fit
}

// The primary is listed second and stays second, so the table keeps the adapters' order rather
// than moving the primary first.
TEST(MonitorTable, PrimaryKeepsItsPlaceAndIsMarked) {
  SaverApp app;
  app.fillMonitorTable({attached(1280, 0, 1024, 768), attached(200, 100, 800, 600, true)});
  ASSERT_EQ(app.monitorCount, 2u);
  EXPECT_FALSE(app.monitors[0].primary);
  EXPECT_TRUE(app.monitors[1].primary);
  EXPECT_EQ(app.monitors[1].rect.left, 200);
  EXPECT_EQ(app.monitors[1].rect.top, 100);
  EXPECT_EQ(app.monitors[1].rect.right, 1000);
  // 200 + 800 and 100 + 600: the edges are copied as given.
  EXPECT_EQ(app.monitors[1].rect.bottom, 700);
}

TEST(MonitorTable, ClonesTakeNoRecordAndThePrimaryKeepsItsOwn) {
  SaverApp app;
  // Two pairs of adapters share a rectangle. One record is kept per pair, and where a pair holds
  // the primary its record is the one kept, so the first adapter gives way to the third.
  app.fillMonitorTable({attached(0, 0, 1920, 1080), attached(1920, 0, 1280, 1024), attached(0, 0, 1920, 1080, true),
                        attached(1920, 0, 1280, 1024)});
  ASSERT_EQ(app.monitorCount, 2u);
  EXPECT_EQ(app.monitors[0].rect.left, 1920);
  EXPECT_TRUE(app.monitors[1].primary);
  EXPECT_EQ(app.monitors[1].rect.right, 1920);
}

TEST(LaunchOptions, RenderOptionsAndWhatIsLeft) {
  // A null second argument means no window named by the environment.
  const LaunchOptions options = parseLaunchOptions(
      {"/opt/v/vantorel", "--render", "out", "--seconds", "2", "--fps", "10", "--size", "1024x768",
       "--start-scene", "earth1.txt", "/s"},
      nullptr);
  EXPECT_TRUE(options.error.empty()) << options.error;
  EXPECT_TRUE(options.render);
  EXPECT_EQ(options.renderDirectory, "out");
  EXPECT_DOUBLE_EQ(options.seconds, 2.0);
  EXPECT_DOUBLE_EQ(options.framesPerSecond, 10.0);
  EXPECT_EQ(options.width, 1024);
  EXPECT_EQ(options.height, 768);
  EXPECT_EQ(options.startScene, "earth1.txt");
  // Render options are consumed. What is left is rebuilt as a Windows-style line with the program
  // path in quotes.
  EXPECT_EQ(options.commandLine, "\"/opt/v/vantorel\" /s");
}

TEST(LaunchOptions, XscreensaverWindows) {
  // Window ids are read as hexadecimal after 0x and as decimal otherwise, from an option or from
  // the environment value.
  EXPECT_EQ(parseLaunchOptions({"v", "-window-id", "0x1a00003"}, nullptr).hostWindow, 0x1a00003u);
  EXPECT_EQ(parseLaunchOptions({"v", "--window-id", "4242"}, nullptr).hostWindow, 4242u);
  EXPECT_EQ(parseLaunchOptions({"v"}, "0x2c00001").hostWindow, 0x2c00001u);
  EXPECT_EQ(parseLaunchOptions({"v"}, "12345").hostWindow, 12345u);
  EXPECT_TRUE(parseLaunchOptions({"v", "-root"}, nullptr).hostRoot);
  // An explicit option wins over the environment.
  EXPECT_EQ(parseLaunchOptions({"v", "-window-id", "7"}, "0x99").hostWindow, 7u);
}

TEST(LaunchOptions, RootMeansXscreensaversWindowWhenItNamesOne) {
  // With an environment window, --root means that window and not the real root.
  const LaunchOptions hack = parseLaunchOptions({"v", "--root"}, "0x2c00001");
  EXPECT_EQ(hack.hostWindow, 0x2c00001u);
  EXPECT_FALSE(hack.hostRoot);
  // An empty environment value names no window, so -root keeps its plain meaning.
  const LaunchOptions root = parseLaunchOptions({"v", "-root"}, "");
  EXPECT_TRUE(root.hostRoot);
  EXPECT_EQ(root.hostWindow, 0u);
  // xscreensaver-settings runs its preview as "--root --window-id ID".
  for (const std::vector<std::string>& args : {std::vector<std::string>{"v", "--root", "--window-id", "0x400e49"},
                                               {"v", "--window-id", "0x400e49", "-root"}}) {
    const LaunchOptions preview = parseLaunchOptions(args, "0x2c00001");
    EXPECT_EQ(preview.hostWindow, 0x400e49u);
    EXPECT_FALSE(preview.hostRoot);
  }
}

// The hack-style options fill overrides that applySettingOverrides later writes into the settings.
// -delay takes its number and changes none of the settings checked.
TEST(LaunchOptions, XscreensaverSettingOptionsOverrideTheStoredSettingsForTheRun) {
  const LaunchOptions options = parseLaunchOptions(
      {"v", "--detail", "medium", "--random", "--no-clock", "--clock-format", "12", "--units", "english",
       "--no-music", "--volume", "40", "-fps", "--vsync", "-delay", "20000", "-root"},
      nullptr);
  ASSERT_TRUE(options.error.empty()) << options.error;
  EXPECT_TRUE(options.hostRoot);
  // Every option was consumed, leaving only the quoted program.
  EXPECT_EQ(options.commandLine, "\"v\"");

  using namespace settings;
  // Each setting starts opposite to the value its option should give, so every override shows.
  // medium gives Detail 1, a 12-hour clock gives TimeFormat 1, and english gives English 1.
  Detail = 2, Random = 0, ShowClock = 1, TimeFormat = 0, English = 0, EnableMusic = 1, Volume = 100, ShowFPS = 0,
  VSync = 0, MouseExit = 1, UseDesktop = 1;
  applySettingOverrides(options.overrides);
  EXPECT_EQ(Detail, 1);
  EXPECT_EQ(Random, 1);
  EXPECT_EQ(ShowClock, 0);
  EXPECT_EQ(TimeFormat, 1);
  EXPECT_EQ(English, 1);
  EXPECT_EQ(EnableMusic, 0);
  EXPECT_EQ(Volume, 40);
  EXPECT_EQ(ShowFPS, 1);
  EXPECT_EQ(VSync, 1);
  EXPECT_EQ(MouseExit, 1);  // no option touches the others
  EXPECT_EQ(UseDesktop, 1);

  // The opposite words, and options left out leave the settings alone.
  applySettingOverrides(parseLaunchOptions({"v", "--detail", "low", "--no-random", "--clock", "--clock-format", "24",
                                            "--units", "metric", "--music", "--no-fps", "--no-vsync"},
                                           nullptr)
                            .overrides);
  EXPECT_EQ(Detail, 0);
  EXPECT_EQ(Random, 0);
  EXPECT_EQ(ShowClock, 1);
  EXPECT_EQ(TimeFormat, 0);
  EXPECT_EQ(English, 0);
  EXPECT_EQ(EnableMusic, 1);
  EXPECT_EQ(Volume, 40);
  EXPECT_EQ(ShowFPS, 0);
  EXPECT_EQ(VSync, 0);
  // No setting options at all: the overrides carry nothing and the settings keep their values.
  applySettingOverrides(parseLaunchOptions({"v", "/s"}, nullptr).overrides);
  EXPECT_EQ(Detail, 0);
  EXPECT_EQ(Volume, 40);
}

// --fps takes the next argument as the renderer's rate only when it is a number. Otherwise it is a
// flag that turns on the frame counter, and the next argument stays for later parsing.
TEST(LaunchOptions, FpsBeforeANumberIsTheRenderersRateAndElsewhereTheFrameCounter) {
  const LaunchOptions render = parseLaunchOptions({"v", "--render", "d", "--fps", "12.5"}, nullptr);
  EXPECT_DOUBLE_EQ(render.framesPerSecond, 12.5);
  EXPECT_FALSE(render.overrides.showFps.has_value());
  for (const std::vector<std::string>& args : {std::vector<std::string>{"v", "-fps"}, {"v", "-fps", "-root"},
                                               {"v", "--fps", "/s"}}) {
    const LaunchOptions hack = parseLaunchOptions(args, nullptr);
    EXPECT_TRUE(hack.error.empty()) << hack.error;
    EXPECT_EQ(hack.overrides.showFps, true) << args.size();
  }
  // /s was not taken as the rate, so it survives into the rebuilt line.
  EXPECT_EQ(parseLaunchOptions({"v", "--fps", "/s"}, nullptr).commandLine, "\"v\" /s");
}

TEST(HostedMusic, OnlyTheWindowOnThePrimaryMonitorPlays) {
  // Monitors 1920 wide, placed side by side by their left edge.
  auto monitor = [](int left, bool primary) {
    platform::DisplayAdapter adapter;
    adapter.attachedToDesktop = true;
    adapter.primary = primary;
    adapter.rect = {left, 0, left + 1920, 1080};
    return adapter;
  };
  const std::vector<platform::DisplayAdapter> adapters = {monitor(0, false), monitor(1920, true)};
  EXPECT_FALSE(windowOnPrimaryMonitor({0, 0, 1920, 1080}, adapters));
  EXPECT_TRUE(windowOnPrimaryMonitor({1920, 0, 3840, 1080}, adapters));
  EXPECT_TRUE(windowOnPrimaryMonitor({2000, 100, 2400, 400}, adapters));  // a preview window inside it
  // The window spans both monitors, but its centre at x 2000 lies on the primary.
  EXPECT_TRUE(windowOnPrimaryMonitor({1000, 0, 3000, 1080}, adapters));   // its centre is there
  // The centre at x 2880 is outside the only, primary, monitor.
  EXPECT_FALSE(windowOnPrimaryMonitor({1920, 0, 3840, 1080}, {monitor(0, true)}));
  // With no monitors there is no primary to be on.
  EXPECT_FALSE(windowOnPrimaryMonitor({0, 0, 100, 100}, {}));
}

TEST(LaunchOptions, BadValuesAreReported) {
  // Missing values, a rate of 0, a size without two parts or with a negative or oversized side,
  // words outside the known ones, a volume outside 1 to 100 or not whole, and a clock format other
  // than 12 or 24 are all errors.
  const std::vector<std::vector<std::string>> bad = {
      {"v", "--render"},           {"v", "--render", "d", "--fps", "0"},
      {"v", "--size", "800"},      {"v", "--size", "800x-6"},
      {"v", "--seconds", "lots"},  {"v", "-window-id", "zz"},
      {"v", "-window-id"},         {"v", "--size", "99999x600"},
      {"v", "--detail", "ultra"},  {"v", "--detail"},
      {"v", "--volume", "0"},      {"v", "--volume", "101"},
      {"v", "--volume", "5.5"},    {"v", "--volume"},
      {"v", "--units", "furlongs"}, {"v", "--clock-format", "13"},
      {"v", "-delay", "soon"},     {"v", "-delay"},
  };
  for (const auto& args : bad) EXPECT_FALSE(parseLaunchOptions(args, nullptr).error.empty()) << args.back();
  EXPECT_EQ(parseLaunchOptions({"v", "--units", "x"}, nullptr).error, "--units needs metric or english");
  // An environment window value that is not a number is reported too.
  EXPECT_FALSE(parseLaunchOptions({"v"}, "not-a-window").error.empty());
}

}  // namespace
