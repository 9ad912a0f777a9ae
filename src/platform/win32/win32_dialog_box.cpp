// Modal dialogs on Windows: the common controls registered, the owner taken
// from a window number of any program, and the dialog resource run.
#include "platform/win32/win32_dialog_view.h"

#include <commctrl.h>

namespace platform {

int dialogBox(const DialogTemplate& resource, std::uint64_t ownerNativeWindow, DialogProcedure procedure) {
  // The trackbars' window class.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // A number that names no window (gone, or never one) gives no owner.
  auto owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ownerNativeWindow));
  if (owner && !IsWindow(owner)) owner = nullptr;
  win32::Win32DialogView view(resource, procedure);
  return view.run(owner);
}

}  // namespace platform
