// The DIALOG statements rcgen writes: each kind of control with its window
// class and styles, and dialogs 101 and 105 compiled by windres and read back
// from the .res file control by control against their templates.
#include "dialog_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "shell/config_dialog_resources.h"

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

DialogControl control(int id, ControlKind kind, const char* text) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.text = text;
  c.x = 1;
  c.y = 2;
  c.width = 30;
  c.height = 4;
  return c;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DialogScript, EveryKindOfControlHasItsClassAndStyles) {
  DialogTemplate dialog;
  dialog.resourceId = 321;
  dialog.caption = "Say \"hi\"";
  dialog.fontName = "MS Sans Serif";
  dialog.width = 100;
  dialog.height = 50;
  DialogControl first = control(11, ControlKind::RadioButton, "One");
  first.startsGroup = true;
  DialogControl ticks = control(14, ControlKind::Trackbar, "");
  ticks.autoTicks = true;
  DialogControl picture = control(platform::kStaticControl, ControlKind::Picture, "/tmp/picture.png");
  picture.bitmapId = 107;
  dialog.controls = {control(1, ControlKind::DefaultPushButton, "OK"),
                     control(2, ControlKind::PushButton, "Cancel"),
                     control(platform::kStaticControl, ControlKind::GroupBox, "Group"),
                     control(10, ControlKind::DropDownList, ""),
                     control(12, ControlKind::CheckBox, "Box"),
                     first,
                     control(13, ControlKind::RadioButton, "Two"),
                     ticks,
                     control(15, ControlKind::Trackbar, ""),
                     control(16, ControlKind::Label, "C:\\path"),
                     control(platform::kStaticControl, ControlKind::CentredLabel, "two\nlines"),
                     picture};
  // A control after radio buttons closes their group.
  dialog.controls.insert(dialog.controls.begin() + 7, control(17, ControlKind::PushButton, "After"));

  const std::vector<std::string> expected = {
      "321 DIALOG 0, 0, 100, 50",
      "STYLE DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU",
      "CAPTION \"Say \"\"hi\"\"\"",
      "FONT 8, \"MS Sans Serif\"",
      "BEGIN",
      "  CONTROL \"OK\", 1, \"Button\", BS_DEFPUSHBUTTON | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"Cancel\", 2, \"Button\", BS_PUSHBUTTON | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"Group\", -1, \"Button\", BS_GROUPBOX, 1, 2, 30, 4",
      "  CONTROL \"\", 10, \"ComboBox\", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"Box\", 12, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"One\", 11, \"Button\", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"Two\", 13, \"Button\", BS_AUTORADIOBUTTON, 1, 2, 30, 4",
      "  CONTROL \"After\", 17, \"Button\", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 1, 2, 30, 4",
      "  CONTROL \"\", 14, \"msctls_trackbar32\", TBS_AUTOTICKS | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"\", 15, \"msctls_trackbar32\", TBS_NOTICKS | WS_TABSTOP, 1, 2, 30, 4",
      "  CONTROL \"C:\\\\path\", 16, \"Static\", SS_LEFT | WS_GROUP, 1, 2, 30, 4",
      "  CONTROL \"two\\nlines\", -1, \"Static\", SS_CENTER | WS_GROUP, 1, 2, 30, 4",
      "  CONTROL 107, -1, \"Static\", SS_BITMAP | SS_SUNKEN | SS_REALSIZECONTROL, 1, 2, 30, 4",
      "END",
  };
  EXPECT_EQ(linesOf(rcgen::dialogScript(dialog)), expected);
}

// ---- The compiled resources ---------------------------------------------------

// Reads the 16-bit words of a .res file (resource headers, DLGTEMPLATE).
class ResReader {
 public:
  explicit ResReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool more() const { return at_ + 2 <= bytes_.size(); }
  std::uint32_t word() {
    if (at_ + 2 > bytes_.size()) return failed();
    const std::uint32_t value = bytes_[at_] | bytes_[at_ + 1] << 8;
    at_ += 2;
    return value;
  }
  std::uint32_t dword() { return word() | word() << 16; }
  // A name or an ordinal; ordinals read as "#N".
  std::string nameOrOrdinal() {
    const std::uint32_t first = word();
    if (first == 0xFFFF) return "#" + std::to_string(word());
    std::string text;
    for (std::uint32_t c = first; c != 0 && ok_; c = word()) text += static_cast<char>(c);
    return text;
  }
  void alignToDword() { at_ = (at_ + 3) & ~std::size_t{3}; }
  std::size_t position() const { return at_; }
  void seek(std::size_t at) { at_ = at; }
  bool ok() const { return ok_; }

 private:
  std::uint32_t failed() {
    ok_ = false;
    at_ = bytes_.size();
    return 0;
  }
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

struct CompiledControl {
  std::uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0, id = 0;
  std::string windowClass, text;
};

struct CompiledDialog {
  std::uint32_t style = 0;
  int width = 0, height = 0, fontPoints = 0;
  std::string caption, fontName;
  std::vector<CompiledControl> controls;
};

int signedWord(std::uint32_t value) { return static_cast<std::int16_t>(value); }

CompiledDialog readDialog(ResReader& in) {
  CompiledDialog dialog;
  dialog.style = in.dword();
  in.dword();  // extended style
  const std::uint32_t count = in.word();
  in.word();  // x
  in.word();  // y
  dialog.width = signedWord(in.word());
  dialog.height = signedWord(in.word());
  in.nameOrOrdinal();  // menu
  in.nameOrOrdinal();  // class
  dialog.caption = in.nameOrOrdinal();
  dialog.fontPoints = static_cast<int>(in.word());
  dialog.fontName = in.nameOrOrdinal();
  for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
    in.alignToDword();
    CompiledControl c;
    c.style = in.dword();
    in.dword();  // extended style
    c.x = signedWord(in.word());
    c.y = signedWord(in.word());
    c.width = signedWord(in.word());
    c.height = signedWord(in.word());
    c.id = signedWord(in.word());
    c.windowClass = in.nameOrOrdinal();
    c.text = in.nameOrOrdinal();
    const std::uint32_t extra = in.word();
    in.seek(in.position() + extra);
    dialog.controls.push_back(c);
  }
  return dialog;
}

// The DIALOG resources of a .res file by id.
std::map<int, CompiledDialog> dialogsOf(std::vector<std::uint8_t> res) {
  std::map<int, CompiledDialog> dialogs;
  ResReader in(std::move(res));
  while (in.more() && in.ok()) {
    const std::size_t start = in.position();
    const std::uint32_t dataSize = in.dword(), headerSize = in.dword();
    const std::string type = in.nameOrOrdinal(), name = in.nameOrOrdinal();
    const std::size_t data = start + headerSize;
    if (type == "#5" && name[0] == '#') {  // RT_DIALOG
      in.seek(data);
      dialogs[std::stoi(name.substr(1))] = readDialog(in);
    }
    in.seek(data + dataSize);
    in.alignToDword();
  }
  return dialogs;
}

// Window styles as <windows.h> and <commctrl.h> number them.
constexpr std::uint32_t kChildVisible = 0x50000000, kTabStop = 0x00010000, kGroup = 0x00020000,
                        kVScroll = 0x00200000;

struct KindExpectation {
  const char* windowClass;
  std::uint32_t style;
};

// What each kind compiles to, without the group and tab stop flags that
// depend on the neighbours.
KindExpectation expectationFor(const DialogControl& c) {
  switch (c.kind) {
    case ControlKind::DefaultPushButton: return {"Button", 0x1};           // BS_DEFPUSHBUTTON
    case ControlKind::PushButton: return {"Button", 0x0};                  // BS_PUSHBUTTON
    case ControlKind::GroupBox: return {"Button", 0x7};                    // BS_GROUPBOX
    case ControlKind::CheckBox: return {"Button", 0x3};                    // BS_AUTOCHECKBOX
    case ControlKind::RadioButton: return {"Button", 0x9};                 // BS_AUTORADIOBUTTON
    case ControlKind::DropDownList: return {"ComboBox", 0x3 | kVScroll};     // CBS_DROPDOWNLIST
    case ControlKind::Trackbar: return {"msctls_trackbar32", c.autoTicks ? 0x1u : 0x10u};  // TBS_(AUTO|NO)TICKS
    case ControlKind::Label: return {"Static", 0x0};                       // SS_LEFT
    case ControlKind::CentredLabel: return {"Static", 0x1};                // SS_CENTER
    case ControlKind::Picture: return {"Static", 0xE | 0x1000 | 0x40};     // SS_BITMAP, SS_SUNKEN, SS_REALSIZECONTROL
  }
  return {"", 0};
}

bool caseInsensitiveEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TEST(DialogResource, WindresBuildsDialogs101And105ExactlyAsTheirTemplates) {
  char pattern[] = "/tmp/vt-rcgen-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path directory = pattern;
  const std::vector<DialogTemplate> templates = {configDialogResource("unused.png"), aboutBoxResource()};
  {
    std::ofstream script(directory / "dialogs.rc");
    script << "#include <windows.h>\n#include <commctrl.h>\n";
    for (const DialogTemplate& dialog : templates) script << rcgen::dialogScript(dialog);
  }
  const std::string command = "x86_64-w64-mingw32-windres -i " + (directory / "dialogs.rc").string() + " -O res -o " +
                              (directory / "dialogs.res").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream res(directory / "dialogs.res", std::ios::binary);
  const auto dialogs = dialogsOf(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(res), {}));
  std::filesystem::remove_all(directory);

  for (const DialogTemplate& expected : templates) {
    SCOPED_TRACE(expected.resourceId);
    ASSERT_EQ(dialogs.count(expected.resourceId), 1u);
    const CompiledDialog& dialog = dialogs.at(expected.resourceId);
    // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER
    EXPECT_EQ(dialog.style, 0x80C808C0u);
    EXPECT_EQ(dialog.width, expected.width);
    EXPECT_EQ(dialog.height, expected.height);
    EXPECT_EQ(dialog.caption, expected.caption);
    EXPECT_EQ(dialog.fontPoints, expected.fontPoints);
    EXPECT_EQ(dialog.fontName, expected.fontName);
    ASSERT_EQ(dialog.controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      const DialogControl& want = expected.controls[i];
      const CompiledControl& got = dialog.controls[i];
      SCOPED_TRACE("control " + std::to_string(i) + " \"" + want.text + "\"");
      EXPECT_EQ(got.id, want.id);
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.height, want.height);
      EXPECT_EQ(got.text, want.kind == ControlKind::Picture ? "#" + std::to_string(want.bitmapId) : want.text);
      const KindExpectation kind = expectationFor(want);
      EXPECT_TRUE(caseInsensitiveEqual(got.windowClass, kind.windowClass)) << got.windowClass;
      EXPECT_EQ(got.style & ~(kTabStop | kGroup), kChildVisible | kind.style);
    }
  }

  // Tab stops and groups of dialog 101: the controls a user tabs to, and the
  // two radio groups, each closed by the control after it.
  const CompiledDialog& config = dialogs.at(kConfigDialogId);
  for (std::size_t i = 0; i < config.controls.size(); ++i) {
    const DialogControl& c = templates[0].controls[i];
    const bool radio = c.kind == ControlKind::RadioButton;
    const bool tabStop = c.kind == ControlKind::DefaultPushButton || c.kind == ControlKind::PushButton ||
                         c.kind == ControlKind::CheckBox || c.kind == ControlKind::DropDownList ||
                         c.kind == ControlKind::Trackbar || (radio && c.startsGroup);
    EXPECT_EQ((config.controls[i].style & kTabStop) != 0, tabStop) << c.text << " " << c.id;
    if (radio) {
      EXPECT_EQ((config.controls[i].style & kGroup) != 0, c.startsGroup) << c.id;
    } else if (i > 0 && templates[0].controls[i - 1].kind == ControlKind::RadioButton) {
      EXPECT_NE(config.controls[i].style & kGroup, 0u) << "after the group: " << c.text;
    }
  }
}

}  // namespace
