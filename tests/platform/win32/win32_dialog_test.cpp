// The Win32 dialog view on Wine: dialog 101 of the test program's own
// resources runs modally with a recording procedure that calls the view,
// while a second thread plays the user through the controls' own messages.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog_view.h"
#include "shell/config_dialog_resources.h"

// After the portable headers: <windows.h> makes macros of names they use.
#include "platform/win32/win32_api.h"

#include <commctrl.h>

namespace {

namespace ctl = config_control;

struct Notice {
  std::uint32_t message;
  int low, high;
  platform::LPARAM lParam;
};

// What the procedure saw and read; the dialog runs on the test's thread.
struct Record {
  std::vector<Notice> notices;
  int count = -1, selected = -2, afterTooFar = -2, afterNone = -2, detail = -1, brightness = -1;
  std::string second, beyond;
  bool checked = false, wrongKindChecked = true, wrongKindCount = true, boxAfterClick = true;
} record;

bool recordingProc(platform::DialogView& view, std::uint32_t message, platform::WPARAM wParam,
                   platform::LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    for (const char* text : {"640 x 480 16 bits", "800 x 600 32 bits", "1024 x 768 32 bits"})
      view.addListString(ctl::ModeList, text);
    record.count = view.listCount(ctl::ModeList);
    record.second = view.listString(ctl::ModeList, 1);
    record.beyond = view.listString(ctl::ModeList, 3);
    view.setListSelection(ctl::ModeList, 1);
    record.selected = view.listSelection(ctl::ModeList);
    view.setListSelection(ctl::ModeList, 3);
    record.afterTooFar = view.listSelection(ctl::ModeList);
    view.setListSelection(ctl::ModeList, -1);
    record.afterNone = view.listSelection(ctl::ModeList);
    view.setListSelection(ctl::ModeList, 2);

    view.setChecked(ctl::UseDesktop, true);
    record.checked = view.isChecked(ctl::UseDesktop);
    record.wrongKindChecked = view.isChecked(ctl::ModeList);
    record.wrongKindCount = view.listCount(ctl::UseDesktop) != 0;

    view.setTrackbarRange(ctl::Detail, 0, 2);
    view.setTrackbarPosition(ctl::Detail, 5);  // past the end: the trackbar keeps it in range
    record.detail = view.trackbarPosition(ctl::Detail);
    view.setTrackbarRange(ctl::Brightness, 0, 100);
    view.setTrackbarPosition(ctl::Brightness, 40);
    record.brightness = view.trackbarPosition(ctl::Brightness);

    view.setText(ctl::BrightnessLabel, "Brightness (90%)");
    view.enable(ctl::Volume, false);
    return true;
  }
  if (message != WM_COMMAND && message != WM_HSCROLL) return false;
  record.notices.push_back({message, LOWORD(wParam), HIWORD(wParam), lParam});
  if (message == WM_COMMAND && LOWORD(wParam) == ctl::UseDesktop) record.boxAfterClick = view.isChecked(ctl::UseDesktop);
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) view.endDialog(77);
  return message == WM_COMMAND;
}

// The test thread's dialog with this caption once it shows, which is after
// WM_INITDIALOG; other programs on the same screen may show theirs.
HWND waitForDialog(DWORD thread, const char* caption) {
  struct Search {
    const char* caption;
    HWND found;
  };
  for (int tries = 0; tries < 500; ++tries) {
    Search search{caption, nullptr};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          char text[64] = {};
          GetWindowTextA(window, text, sizeof text);
          if (IsWindowVisible(window) && std::string(text) == s.caption) s.found = window;
          return s.found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(20);
  }
  return nullptr;
}

TEST(Win32DialogTest, TheViewDrivesRealControlsAndTheirNotificationsReachTheProcedure) {
  std::atomic<bool> sawWindow{false};
  std::string labelText;
  bool volumeEnabled = true;
  const DWORD thread = GetCurrentThreadId();
  std::thread user([&] {
    HWND dialog = waitForDialog(thread, "Vantorel Configuration");
    if (!dialog) return;
    sawWindow = true;
    char text[64] = {};
    GetDlgItemTextA(dialog, ctl::BrightnessLabel, text, sizeof text);
    labelText = text;
    volumeEnabled = IsWindowEnabled(GetDlgItem(dialog, ctl::Volume)) != 0;
    // A click on a check box, Page Down on the brightness trackbar, then the
    // close box.
    SendMessageA(GetDlgItem(dialog, ctl::UseDesktop), BM_CLICK, 0, 0);
    HWND brightness = GetDlgItem(dialog, ctl::Brightness);
    SendMessageA(brightness, WM_KEYDOWN, VK_NEXT, 0);
    SendMessageA(brightness, WM_KEYUP, VK_NEXT, 0);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
  });
  const int result = platform::dialogBox(configDialogResource(""), 0, recordingProc);
  user.join();

  ASSERT_TRUE(sawWindow) << "dialog 101 never appeared";
  EXPECT_EQ(result, 77);
  EXPECT_EQ(record.count, 3);
  EXPECT_EQ(record.second, "800 x 600 32 bits");
  EXPECT_EQ(record.beyond, "");
  EXPECT_EQ(record.selected, 1);
  EXPECT_EQ(record.afterTooFar, 1) << "an index past the end changes nothing";
  EXPECT_EQ(record.afterNone, -1);
  EXPECT_TRUE(record.checked);
  EXPECT_FALSE(record.wrongKindChecked);
  EXPECT_FALSE(record.wrongKindCount);
  EXPECT_EQ(record.detail, 2);
  EXPECT_EQ(record.brightness, 40);
  EXPECT_EQ(labelText, "Brightness (90%)");
  EXPECT_FALSE(volumeEnabled);

  // The click toggled the automatic check box before its owner heard of it.
  ASSERT_GE(record.notices.size(), 3u);
  const Notice& click = record.notices[0];
  EXPECT_EQ(click.message, static_cast<std::uint32_t>(WM_COMMAND));
  EXPECT_EQ(click.low, ctl::UseDesktop);
  EXPECT_EQ(click.high, BN_CLICKED);
  EXPECT_EQ(click.lParam, ctl::UseDesktop);
  EXPECT_FALSE(record.boxAfterClick);

  // Page Down, then the key's release, each with the trackbar's id.
  std::vector<int> codes;
  for (const Notice& notice : record.notices)
    if (notice.message == WM_HSCROLL) {
      EXPECT_EQ(notice.lParam, ctl::Brightness);
      codes.push_back(notice.low);
    }
  EXPECT_EQ(codes, (std::vector<int>{TB_PAGEDOWN, TB_ENDTRACK}));

  const Notice& close = record.notices.back();
  EXPECT_EQ(close.message, static_cast<std::uint32_t>(WM_COMMAND));
  EXPECT_EQ(close.low, IDCANCEL);
}

TEST(Win32DialogTest, AnOwnerNumberThatNamesNoWindowGivesNoOwner) {
  const DWORD thread = GetCurrentThreadId();
  std::thread user([thread] {
    if (HWND about = waitForDialog(thread, "About Vantorel")) PostMessageA(about, WM_COMMAND, IDOK, 0);
  });
  const auto closeOnOk = [](platform::DialogView& view, std::uint32_t message, platform::WPARAM wParam,
                            platform::LPARAM) {
    if (message == WM_INITDIALOG) return true;
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return false;
    view.endDialog(IDOK);
    return true;
  };
  EXPECT_EQ(platform::dialogBox(aboutBoxResource(), 0x7FFFFFF0u, closeOnOk), IDOK);
  user.join();
}

}  // namespace
