// A dialog template on Windows: the program's dialog resource built from the
// same template (src/platform/win32/resources.cmake) with real controls,
// whose notifications reach the portable procedure as the messages that
// dialog_view.h describes.
#pragma once

#include "platform/dialog_view.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

class Win32DialogView final : public DialogView {
 public:
  Win32DialogView(const DialogTemplate& resource, DialogProcedure procedure);
  Win32DialogView(const Win32DialogView&) = delete;
  Win32DialogView& operator=(const Win32DialogView&) = delete;

  // Shows dialog resource.resourceId modally, owned by owner (may be null),
  // and returns the result given to endDialog; -1 when it cannot be shown.
  int run(HWND owner);

  void addListString(int id, const std::string& text) override;
  int listCount(int id) const override;
  std::string listString(int id, int index) const override;
  void setListSelection(int id, int index) override;
  int listSelection(int id) const override;
  void setChecked(int id, bool checked) override;
  bool isChecked(int id) const override;
  void setText(int id, const std::string& text) override;
  void enable(int id, bool enabled) override;
  void setTrackbarRange(int id, int low, int high) override;
  void setTrackbarPosition(int id, int position) override;
  int trackbarPosition(int id) const override;
  void endDialog(int result) override;
  int dialogBox(const DialogTemplate& resource, DialogProcedure procedure) override;

 private:
  static INT_PTR CALLBACK nativeProcedure(HWND dialog, UINT message, ::WPARAM wParam, ::LPARAM lParam);

  // The template's control with this id (and kind), or null: controls
  // without an id share one and are never addressed.
  const DialogControl* findAny(int id) const;
  const DialogControl* find(int id, ControlKind kind) const;
  LRESULT sendTo(int id, UINT message, ::WPARAM wParam, ::LPARAM lParam) const;

  const DialogTemplate& resource_;
  DialogProcedure procedure_;
  HWND dialog_ = nullptr;
};

}  // namespace platform::win32
