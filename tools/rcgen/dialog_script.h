// Dialog templates as resource-script DIALOG statements, for windres: every
// control with its id, class, text, styles and place in dialog units.
#pragma once

#include <string>

#include "platform/dialog_view.h"

namespace rcgen {

// The DIALOG statement of the template (its resourceId), ending in a newline.
// The script needs <windows.h> and <commctrl.h> for the style names.
std::string dialogScript(const platform::DialogTemplate& dialog);

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The area inside a picture control's sunken edge, in pixels, when the
// dialog's font is 8-point MS Sans Serif at 96 dots per inch: the size its
// bitmap is made at, so that the picture is shown unscaled there.
PixelSize pictureAreaPixels(const platform::DialogControl& picture);

}  // namespace rcgen
