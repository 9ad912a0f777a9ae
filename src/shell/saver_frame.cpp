// The frame step and the frame's drawing.
#include "shell/saver_frame.h"

#include <GL/gl.h>

#include "canvas/canvas_2d.h"
#include "direction/camera.h"
#include "direction/hud_layer.h"
#include "overlay/clock.h"
#include "overlay/text_book.h"
#include "overlay/transitions.h"
#include "platform/platform.h"
#include "shell/frame_lists.h"
#include "shell/frame_timer.h"
#include "shell/saver_run.h"
#include "shell/saver_window.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "world/frame_view.h"
#include "world/particle_system.h"
#include "world/world.h"

namespace {

void updateAll(const ObjectList& list, double dt) {
  for (WorldObject* object : list) object->update(dt);
}

void drawAll(const ObjectList& list) {
  for (WorldObject* object : list) object->draw(camera);
}

// Consumes one mouse offset: it counts towards the travel, and the cursor
// goes back to the centre so the next offset is measured from there again.
void consumeMouseDelta(float& delta, bool hosted) {
  // No move since the last frame: the cursor is left alone and travel does not grow.
  if (delta == 0.0f) return;
  mouseTravel += delta;
  delta = 0.0f;
  // A hosted run never moves the cursor, though its offsets still count towards travel.
  if (!hosted) centreCursor();
}

}  // namespace

void centreCursor() {
  const platform::Point centre = windowCentreOnScreen(mainWindow);
  platform::setCursorPos(centre.x, centre.y);
}

bool frameStep(const SaverRunOptions& options) {
  // A hosted run belongs to its host: input never ends it.
  bool keepRunning = !(keyState[0] && !options.hosted);
  consumeMouseDelta(mouseDeltaX, options.hosted);
  consumeMouseDelta(mouseDeltaY, options.hosted);
  // Offsets are 0.3 of a pixel distance, so travel above 7 takes about 24 pixels of movement (24 ×
  // 0.3 = 7.2) before drawFrame resets it once a second.
  if (settings::MouseExit && mouseTravel > 7.0f && !options.hosted) keepRunning = false;

  // Read before mark, so dt is the time since the previous frame's mark; the first frame measures
  // from the mark runSaver sets just before its loop.
  const double dt = frameTimer.elapsed();
  frameTimer.mark();
  sceneClock += static_cast<float>(dt);

  camera.stepTrack(dt);
  if (camera.trackFinished) {
    camera.startNextScene();
    // The new scene's track is stepped by zero time, so it takes effect in this frame without
    // spending this frame's dt on it.
    camera.stepTrack(0.0);
  }
  updateAll(firstPassObjects, dt);
  updateAll(worldObjects, dt);
  updateAll(dynamicObjects, dt);
  updateAll(postPassObjects, dt);

  glLoadIdentity();
  camera.eye = camera.position;
  camera.lookAt();
  updateAllHudLayers(static_cast<float>(dt));
  globalParticles.update(dt);
  camera.trackTargets();
  // eye is copied again after trackTargets, so the lookAt in drawFrame starts from the position as
  // it now stands.
  camera.eye = camera.position;

  drawFrame();
  platform::swapBuffers(drawingContext);
  return keepRunning;
}

void drawFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Returning here also skips ++framesThisSecond, so black frames do not count towards the rate.
  if (!currentWorld) return;  // a black frame

  // Copied from the world on every frame, so a change of world shows from the next drawn frame;
  // dynamicObjects is not taken from the world.
  firstPassObjects = *currentWorld->firstPass;
  postPassObjects = *currentWorld->postPass;
  worldObjects = currentWorld->objects;

  glLoadIdentity();
  camera.lookAt();
  const GLfloat sun[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat farLight[4] = {0.0f, 0.0f, 1000000.0f, 1.0f};
  // The system world is lit from the origin and every other world from a point a million units
  // along z; both lights are positional, as w is 1.
  glLightfv(GL_LIGHT1, GL_POSITION, currentWorld->system ? sun : farLight);

  {
    const FrameView frameView;  // the view every object pass starts from
    drawAll(firstPassObjects);
    drawAll(worldObjects);
    drawAll(dynamicObjects);
    if (particlesEnabled) globalParticles.draw(camera);
    drawAll(postPassObjects);
  }

  glLoadIdentity();
  camera.lookAt();

  // Once more than a second has passed, the count becomes the shown rate and mouse travel starts
  // again from zero.
  if (fpsTimer.elapsed() > 1.0) {
    framesPerSecond = framesThisSecond;
    framesThisSecond = 0;
    mouseTravel = 0.0f;
    fpsTimer.mark();
  }
  drawTransitions(camera);
  glFlush();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  begin2D();
  glLoadIdentity();
  drawAllHudLayers();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  if (settings::ShowFPS) drawFrameRate(framesPerSecond);
  if (currentText) currentText->draw();
  end2D();
  if (settings::ShowClock) drawClock();

  glEnable(GL_BLEND);
  ++framesThisSecond;
  glFlush();
}
