// Parsing of the Linux launch options, and what they set.
#include "shell/launch_options.h"

#include <cerrno>
#include <cstdlib>

#include "state/settings.h"

namespace {

// On and off switches of a setting.
struct SwitchOption {
  // The exact option name, compared after singleDash, so "--no-clock" also matches.
  const char* name;
  // Pointer to the SettingOverrides member this switch writes.
  std::optional<bool> SettingOverrides::*setting;
  bool value;
};

// Each entry writes a fixed true or false. A bare "-fps" is missing because parseLaunchOptions
// handles it itself: it may take a frame rate.
constexpr SwitchOption kSwitchOptions[] = {
    {"-random", &SettingOverrides::random, true},  {"-no-random", &SettingOverrides::random, false},
    {"-clock", &SettingOverrides::showClock, true}, {"-no-clock", &SettingOverrides::showClock, false},
    {"-music", &SettingOverrides::music, true},    {"-no-music", &SettingOverrides::music, false},
    {"-no-fps", &SettingOverrides::showFps, false}, {"-vsync", &SettingOverrides::vsync, true},
    {"-no-vsync", &SettingOverrides::vsync, false},
};

// Settings chosen by a word; the words are in the order of their values,
// null after the last.
constexpr int kMaxChoiceWords = 3;
// A word's index in words is passed to set. For -detail, low, medium and high become 0, 1 and 2.
// For -clock-format, "12" at index 1 turns on twelveHourClock.
struct ChoiceOption {
  const char* name;
  const char* words[kMaxChoiceWords];
  void (*set)(SettingOverrides& overrides, int index);
};

const ChoiceOption kChoiceOptions[] = {
    {"-detail", {"low", "medium", "high"}, [](SettingOverrides& o, int index) { o.detail = index; }},
    {"-clock-format", {"24", "12", nullptr}, [](SettingOverrides& o, int index) { o.twelveHourClock = index == 1; }},
    {"-units", {"metric", "english", nullptr}, [](SettingOverrides& o, int index) { o.english = index == 1; }},
};

// Linear search on the exact name. Null means this is not a switch, so parseLaunchOptions tries
// its later branches.
const SwitchOption* findSwitch(const std::string& option) {
  for (const SwitchOption& candidate : kSwitchOptions)
    if (option == candidate.name) return &candidate;
  return nullptr;
}

const ChoiceOption* findChoice(const std::string& option) {
  for (const ChoiceOption& candidate : kChoiceOptions)
    if (option == candidate.name) return &candidate;
  return nullptr;
}

// Stops at the first null word. An unknown word sets nothing and returns false.
bool chooseWord(const ChoiceOption& choice, const std::string& word, SettingOverrides& overrides) {
  for (int index = 0; index < kMaxChoiceWords && choice.words[index]; ++index) {
    if (word == choice.words[index]) {
      choice.set(overrides, index);
      return true;
    }
  }
  return false;
}

// For -detail, index 1 sees a word at index 2 and adds ", ", while index 2 adds " or ", giving
// "--detail needs low, medium or high". For -units the second word is last, giving "--units needs
// metric or english".
std::string choiceHelp(const ChoiceOption& choice) {
  std::string help = std::string("-") + choice.name + " needs ";
  for (int index = 0; index < kMaxChoiceWords && choice.words[index]; ++index) {
    if (index > 0) help += index + 1 < kMaxChoiceWords && choice.words[index + 1] ? ", " : " or ";
    help += choice.words[index];
  }
  return help;
}

// The whole text must be taken up by strtod, so "60" passes and "-root" does not. Text such as
// "nan" also passes here but then fails parseNumber's range check.
bool isNumber(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return *end == '\0';
}

// errno is cleared first so an earlier ERANGE is not taken as this call's. The range test is
// written negated so NaN fails it. On failure, out keeps its value.
bool parseNumber(const std::string& text, double low, double high, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !(value >= low && value <= high)) return false;
  out = value;
  return true;
}

// Splits at the first 'x'. Both sides must be whole numbers: in "800.5x600" the width truncates to
// 800, which differs from 800.5, so it is rejected even though width has already been written.
bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  double w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), 16, 16384, w) || !parseNumber(text.substr(x + 1), 16, 16384, h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return width == w && height == h;
}

// "--x" is the same as "-x", as xscreensaver's hacks accept both.
std::string singleDash(const std::string& arg) {
  // The size check leaves a bare "--" as it is. "--render" becomes "-render".
  if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') return arg.substr(1);
  return arg;
}

}  // namespace

// Base 0 reads "0x1a00003" as hex, plain digits as decimal and a leading 0 as octal. Zero is
// refused because a hostWindow of 0 means no window.
bool parseWindowId(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || value == 0) return false;
  out = value;
  return true;
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args, const char* xscreensaverWindow) {
  LaunchOptions options;
  std::string rest;
  // Only the first error is kept. Parsing goes on after it, except where a branch breaks out of
  // the loop.
  auto fail = [&options](const std::string& message) {
    if (options.error.empty()) options.error = message;
  };

  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string option = singleDash(args[i]);
    // Branches that consume the value advance i, so the value is never read as an option.
    const bool hasValue = i + 1 < args.size();
    if (option == "-render") {
      if (!hasValue) {
        fail("--render needs a directory");
        break;
      }
      options.render = true;
      options.renderDirectory = args[++i];
    } else if (option == "-seconds") {
      if (!hasValue || !parseNumber(args[++i], 0.0, 86400.0, options.seconds))
        fail("--seconds needs a number of seconds from 0 to 86400");
    } else if (option == "-fps" && hasValue && isNumber(args[i + 1])) {
      if (!parseNumber(args[++i], 1.0, 1000.0, options.framesPerSecond))
        fail("--fps needs a frame rate from 1 to 1000");
    } else if (option == "-fps") {
      options.overrides.showFps = true;
    } else if (const SwitchOption* toggle = findSwitch(option)) {
      options.overrides.*(toggle->setting) = toggle->value;
    } else if (const ChoiceOption* choice = findChoice(option)) {
      if (!hasValue || !chooseWord(*choice, args[++i], options.overrides)) fail(choiceHelp(*choice));
    } else if (option == "-volume") {
      double volume = 0;
      // A fractional volume such as 50.5 is refused even though it is in range.
      if (!hasValue || !parseNumber(args[++i], 1.0, 100.0, volume) || volume != static_cast<int>(volume))
        fail("--volume needs a whole percentage from 1 to 100");
      else
        options.overrides.volume = static_cast<std::int32_t>(volume);
    } else if (option == "-delay") {
      double microseconds = 0;
      // The number is only checked, then dropped.
      if (!hasValue || !parseNumber(args[++i], 0.0, 1e9, microseconds))
        fail("-delay needs a number of microseconds");
    } else if (option == "-size") {
      if (!hasValue || !parseSize(args[++i], options.width, options.height))
        fail("--size needs WIDTHxHEIGHT, each from 16 to 16384");
    } else if (option == "-start-scene") {
      if (!hasValue) {
        fail("--start-scene needs a scene name");
        break;
      }
      options.startScene = args[++i];
    } else if (option == "-window-id") {
      if (!hasValue || !parseWindowId(args[++i], options.hostWindow))
        fail("-window-id needs a window id");
    } else if (option == "-root") {
      options.hostRoot = true;
    } else if (option == "-install-xscreensaver") {
      options.installXscreensaver = true;
    } else {
      // Unknown arguments keep their original spelling, with no dash folding. Each is added after
      // a space, forming the switches that follow the program path.
      rest += ' ';
      rest += args[i];
    }
  }

  // xscreensaver starts its hacks with -root and names its own window in
  // the environment, xscreensaver-settings its preview's with -window-id:
  // a window so named is the "root" to draw into.
  if (!options.render && options.hostWindow == 0 && xscreensaverWindow && *xscreensaverWindow &&
      !parseWindowId(xscreensaverWindow, options.hostWindow))
    fail("XSCREENSAVER_WINDOW does not hold a window id");
  if (options.hostWindow != 0) options.hostRoot = false;

  const std::string program = args.empty() ? std::string("vantorel") : args[0];
  // The program is quoted so a path with blanks stays one token. {"/usr/bin/vantorel", "/s"} gives
  // "\"/usr/bin/vantorel\" /s", the form switchesLine in entry.cpp compares against.
  options.commandLine = "\"" + program + "\"" + rest;
  return options;
}

void applySettingOverrides(const SettingOverrides& overrides) {
  // An unset optional leaves the stored setting untouched. true stores 1 and false stores 0.
  auto flag = [](const std::optional<bool>& value, std::uint8_t& setting) {
    if (value) setting = *value ? 1 : 0;
  };
  // The detail index is stored as it is: low 0, medium 1, high 2.
  if (overrides.detail) settings::Detail = *overrides.detail;
  flag(overrides.random, settings::Random);
  flag(overrides.showClock, settings::ShowClock);
  flag(overrides.twelveHourClock, settings::TimeFormat);
  flag(overrides.english, settings::English);
  flag(overrides.music, settings::EnableMusic);
  if (overrides.volume) settings::Volume = *overrides.volume;
  flag(overrides.showFps, settings::ShowFPS);
  flag(overrides.vsync, settings::VSync);
}

bool windowOnPrimaryMonitor(const platform::Rect& window, const std::vector<platform::DisplayAdapter>& adapters) {
  // The centre uses integer halves. A window at left 1920 with width 1920 has x = 1920 + 960 =
  // 2880.
  const int x = window.left + window.width() / 2, y = window.top + window.height() / 2;
  for (const platform::DisplayAdapter& adapter : adapters) {
    // Bounds are half-open, so a centre on a monitor's right or bottom edge falls outside it. With
    // no primary adapter attached to the desktop, the result is false.
    if (!adapter.primary || !adapter.attachedToDesktop) continue;
    const platform::Rect& monitor = adapter.rect;
    if (x >= monitor.left && x < monitor.right && y >= monitor.top && y < monitor.bottom) return true;
  }
  return false;
}
