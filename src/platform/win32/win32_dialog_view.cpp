// The Win32 dialog view: DialogBoxParamA on the program's dialog resource,
// the procedure's calls as control messages, and the controls'
// notifications passed on as WM_COMMAND and WM_HSCROLL with the control's id.
#include "platform/win32/win32_dialog_view.h"

#include <commctrl.h>

#include <vector>

#include "platform/win32/win32_state.h"

namespace platform::win32 {

Win32DialogView::Win32DialogView(const DialogTemplate& resource, DialogProcedure procedure)
    : resource_(resource), procedure_(procedure) {}

int Win32DialogView::run(HWND owner) {
  const INT_PTR result = DialogBoxParamA(instance(), MAKEINTRESOURCEA(resource_.resourceId), owner, nativeProcedure,
                                         reinterpret_cast<::LPARAM>(this));
  dialog_ = nullptr;
  return static_cast<int>(result);
}

INT_PTR CALLBACK Win32DialogView::nativeProcedure(HWND dialog, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  auto* view = reinterpret_cast<Win32DialogView*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    view = reinterpret_cast<Win32DialogView*>(lParam);
    view->dialog_ = dialog;
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    return view->procedure_(*view, message, 0, 0) ? TRUE : FALSE;
  }
  // Messages before WM_INITDIALOG (WM_SETFONT among them) find no view.
  if (!view) return FALSE;
  switch (message) {
    case WM_COMMAND:
      // The low word of wParam is the control's id (IDCANCEL for Escape and
      // the close box), the high word the notification.
      return view->procedure_(*view, message, wParam, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HSCROLL: {
      // lParam is the trackbar's window; the procedure wants its id.
      const auto trackbar = reinterpret_cast<HWND>(lParam);
      if (!trackbar) return FALSE;
      return view->procedure_(*view, message, wParam, GetDlgCtrlID(trackbar)) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

// ---- The procedure's calls ----------------------------------------------------

const DialogControl* Win32DialogView::findAny(int id) const {
  if (id == kStaticControl || !dialog_) return nullptr;
  for (const DialogControl& control : resource_.controls)
    if (control.id == id) return &control;
  return nullptr;
}

const DialogControl* Win32DialogView::find(int id, ControlKind kind) const {
  const DialogControl* control = findAny(id);
  return control && control->kind == kind ? control : nullptr;
}

LRESULT Win32DialogView::sendTo(int id, UINT message, ::WPARAM wParam, ::LPARAM lParam) const {
  return SendDlgItemMessageA(dialog_, id, message, wParam, lParam);
}

void Win32DialogView::addListString(int id, const std::string& text) {
  if (find(id, ControlKind::DropDownList)) sendTo(id, CB_ADDSTRING, 0, reinterpret_cast<::LPARAM>(text.c_str()));
}

int Win32DialogView::listCount(int id) const {
  if (!find(id, ControlKind::DropDownList)) return 0;
  const LRESULT count = sendTo(id, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

std::string Win32DialogView::listString(int id, int index) const {
  if (!find(id, ControlKind::DropDownList) || index < 0) return {};
  const LRESULT length = sendTo(id, CB_GETLBTEXTLEN, static_cast<::WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  if (sendTo(id, CB_GETLBTEXT, static_cast<::WPARAM>(index), reinterpret_cast<::LPARAM>(text.data())) == CB_ERR)
    return {};
  return text.data();
}

void Win32DialogView::setListSelection(int id, int index) {
  if (!find(id, ControlKind::DropDownList) || index >= listCount(id)) return;
  sendTo(id, CB_SETCURSEL, static_cast<::WPARAM>(index < 0 ? -1 : index), 0);
}

int Win32DialogView::listSelection(int id) const {
  if (!find(id, ControlKind::DropDownList)) return -1;
  const LRESULT selected = sendTo(id, CB_GETCURSEL, 0, 0);
  return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

void Win32DialogView::setChecked(int id, bool checked) {
  if (find(id, ControlKind::CheckBox) || find(id, ControlKind::RadioButton))
    CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Win32DialogView::isChecked(int id) const {
  return (find(id, ControlKind::CheckBox) || find(id, ControlKind::RadioButton)) &&
         IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
}

void Win32DialogView::setText(int id, const std::string& text) {
  const DialogControl* control = findAny(id);
  // A picture's text is its bitmap, and a list has no text of its own.
  if (control && control->kind != ControlKind::Picture && control->kind != ControlKind::DropDownList &&
      control->kind != ControlKind::Trackbar)
    SetDlgItemTextA(dialog_, id, text.c_str());
}

void Win32DialogView::enable(int id, bool enabled) {
  if (findAny(id)) EnableWindow(GetDlgItem(dialog_, id), enabled ? TRUE : FALSE);
}

void Win32DialogView::setTrackbarRange(int id, int low, int high) {
  // TBS_AUTOTICKS puts a tick at every position of the new range.
  if (find(id, ControlKind::Trackbar) && low <= high) sendTo(id, TBM_SETRANGE, TRUE, MAKELPARAM(low, high));
}

void Win32DialogView::setTrackbarPosition(int id, int position) {
  if (find(id, ControlKind::Trackbar)) sendTo(id, TBM_SETPOS, TRUE, position);
}

int Win32DialogView::trackbarPosition(int id) const {
  return find(id, ControlKind::Trackbar) ? static_cast<int>(sendTo(id, TBM_GETPOS, 0, 0)) : 0;
}

void Win32DialogView::endDialog(int result) {
  if (dialog_) EndDialog(dialog_, result);
}

int Win32DialogView::dialogBox(const DialogTemplate& resource, DialogProcedure procedure) {
  Win32DialogView child(resource, procedure);
  return child.run(dialog_);
}

}  // namespace platform::win32
