// The saver's fonts step: both fonts, built once while it loads.
#include "overlay/fonts.h"

void buildFonts() {
  buildDigitFont();
  buildTextFont();
}
