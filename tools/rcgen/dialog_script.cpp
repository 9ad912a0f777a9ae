// DIALOG statements from dialog templates. Every control is a CONTROL
// statement with its window class and its whole style, so nothing rests on
// the defaults a resource compiler gives its shorthand statements.
#include "dialog_script.h"

#include <sstream>

namespace rcgen {
namespace {

using platform::ControlKind;
using platform::DialogControl;

// MS Sans Serif 8 at 96 dots per inch: four dialog units across are six
// pixels, eight down are thirteen.
constexpr int kPixelsPerFourUnitsAcross = 6;
constexpr int kPixelsPerEightUnitsDown = 13;
// The common controls' trackbar window class (TRACKBAR_CLASS).
constexpr char kTrackbarClass[] = "msctls_trackbar32";
// The one-pixel sunken edge (WS_EX_STATICEDGE) on each side of a picture.
constexpr int kSunkenEdge = 1;

// MulDiv's rounding, as the dialog manager places controls.
int mulDiv(int value, int numerator, int denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator);
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += "\"\"";
    else if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}

struct ControlClass {
  const char* windowClass;
  std::string style;
};

ControlClass classOf(const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::DefaultPushButton:
      return {"Button", "BS_DEFPUSHBUTTON | WS_TABSTOP"};
    case ControlKind::PushButton:
      return {"Button", "BS_PUSHBUTTON | WS_TABSTOP"};
    case ControlKind::GroupBox:
      return {"Button", "BS_GROUPBOX"};
    case ControlKind::DropDownList:
      return {"ComboBox", "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP"};
    case ControlKind::CheckBox:
      return {"Button", "BS_AUTOCHECKBOX | WS_TABSTOP"};
    case ControlKind::RadioButton:
      // Tab reaches a group at its first button; the arrows move within it.
      return {"Button", control.startsGroup ? "BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP" : "BS_AUTORADIOBUTTON"};
    case ControlKind::Trackbar:
      return {kTrackbarClass, control.autoTicks ? "TBS_AUTOTICKS | WS_TABSTOP" : "TBS_NOTICKS | WS_TABSTOP"};
    case ControlKind::Label:
      return {"Static", "SS_LEFT | WS_GROUP"};
    case ControlKind::CentredLabel:
      return {"Static", "SS_CENTER | WS_GROUP"};
    case ControlKind::Picture:
      // Stretched to the control wherever the dialog's units are not the
      // pixels the bitmap was made for (another font, another DPI).
      return {"Static", "SS_BITMAP | SS_SUNKEN | SS_REALSIZECONTROL"};
  }
  return {"Static", "SS_LEFT"};
}

}  // namespace

std::string dialogScript(const platform::DialogTemplate& dialog) {
  std::ostringstream out;
  out << dialog.resourceId << " DIALOG 0, 0, " << dialog.width << ", " << dialog.height << "\n"
      << "STYLE DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
      << "CAPTION " << quoted(dialog.caption) << "\n"
      << "FONT " << dialog.fontPoints << ", " << quoted(dialog.fontName) << "\n"
      << "BEGIN\n";
  bool afterRadioGroup = false;
  for (const DialogControl& control : dialog.controls) {
    ControlClass cls = classOf(control);
    // The control after a group of radio buttons closes the group.
    const bool isRadio = control.kind == ControlKind::RadioButton;
    if (afterRadioGroup && !isRadio && cls.style.find("WS_GROUP") == std::string::npos) cls.style += " | WS_GROUP";
    afterRadioGroup = isRadio;

    const std::string text =
        control.kind == ControlKind::Picture ? std::to_string(control.bitmapId) : quoted(control.text);
    out << "  CONTROL " << text << ", " << control.id << ", " << quoted(cls.windowClass) << ", " << cls.style << ", "
        << control.x << ", " << control.y << ", " << control.width << ", " << control.height << "\n";
  }
  out << "END\n";
  return out.str();
}

PixelSize pictureAreaPixels(const platform::DialogControl& picture) {
  return {mulDiv(picture.width, kPixelsPerFourUnitsAcross, 4) - 2 * kSunkenEdge,
          mulDiv(picture.height, kPixelsPerEightUnitsDown, 8) - 2 * kSunkenEdge};
}

}  // namespace rcgen
