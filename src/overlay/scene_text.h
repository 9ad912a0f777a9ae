// The sign text a scene asks for: the director's requests, which the shell
// hands to the director as its scene-text handlers.
#pragma once

#include <optional>

// The book of `name` becomes the scene's text, shown timed (appearing by
// showTime, or shown and folding away by it) ...
void showSceneTextTimed(const char* name, bool appearing, float showTime);
// ... or in the window of a "text" line; a bound the line did not give keeps
// the book's. A name no book has leaves the scene without text.
void showSceneTextWindowed(const char* name, std::optional<float> windowStart, std::optional<float> windowEnd);
