// The clock: its text and its drawing.
#include "overlay/clock.h"

#include <GL/gl.h>

#include <cstdio>
#include <ctime>

#include "canvas/canvas_2d.h"
#include "overlay/fonts.h"
#include "state/settings.h"

namespace {

// "0%d" below 10, else "%d", followed by the separator.
void appendField(std::string& text, int value, const char* separator) {
  // A 16-byte field holds any int, its optional leading zero, the separator and the terminator.
  char field[16];
  // Values below 10 get a leading zero, so 7 becomes "07:" and 42 becomes "42:".
  std::snprintf(field, sizeof field, value < 10 ? "0%d%s" : "%d%s", value, separator);
  text += field;
}

}  // namespace

std::string clockText(int hour, int minute, int second, bool twelveHour) {
  // In 24-hour mode pm is set but never used, because no suffix is appended.
  bool pm = hour == 12;
  if (twelveHour) {
    // In 12-hour mode, midnight (0) shows as 12 without pm, and 13 to 23 lose 12 and are marked
    // pm: 15 becomes "03" followed by '<'.
    if (hour == 0) {
      hour = 12;
    } else if (hour > 12) {
      hour -= 12;
      pm = true;
    }
  }
  std::string text;
  appendField(text, hour, ":");
  appendField(text, minute, ":");
  appendField(text, second, "");
  // The digit font's last two glyphs, '<' and ';', mark pm and the other half of the day.
  if (twelveHour) text += pm ? '<' : ';';
  return text;
}

void drawClockTime(int hour, int minute, int second) {
  begin2D();
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_ALWAYS, 0.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, digitFont.texture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const std::string text = clockText(hour, minute, second, settings::TimeFormat != 0);
  glEnable(GL_BLEND);
  // The origin moves to the bottom-right corner, so on a wider window the clock stays at that
  // edge, offset by (525, 2) in drawDigits.
  moveOriginToCorner(ScreenCorner::BottomRight);
  drawDigits(525, 2, text.c_str());
  end2D();
}

void drawClock() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);  // one thread: the static result is safe
  // localtime can return null, and then nothing is drawn.
  if (!local) return;
  drawClockTime(local->tm_hour, local->tm_min, local->tm_sec);
}
