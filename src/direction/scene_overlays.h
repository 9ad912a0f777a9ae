// What the scene director hands to the overlays of a scene: the sign text and
// the HUD layers' keys.
#pragma once

#include <optional>

class ArchiveFile;
class WorldObject;
class HudLayer;

// Sign text: what the director asks of the overlay that shows it, handed
// over by the shell at start (the director does not know the overlays). A
// handler not set ignores the request.
struct SceneTextHandlers {
  // The book of `name` becomes the scene's text, shown timed (appearing by
  // showTime, or shown and folding away by it) ...
  void (*showTimed)(const char* name, bool appearing, float showTime) = nullptr;
  // ... or in the window of a "text" line; a bound the line did not give
  // keeps the book's.
  void (*showWindowed)(const char* name, std::optional<float> windowStart, std::optional<float> windowEnd) = nullptr;
};
void setSceneTextHandlers(const SceneTextHandlers& handlers);

// HUD layers: every layer loses its keys at a scene start; a "hud" block
// gives one layer keys and a parent.
void clearAllHudKeys();
HudLayer* findHudLayerByName(const char* name);
void readHudLayerKeys(HudLayer& layer, ArchiveFile& script);
void setHudLayerParent(HudLayer& layer, WorldObject* parent);
