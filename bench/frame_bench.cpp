// Prints the figures of the headless saver: the drawing rate of every world
// beside that of a reference frame (four full-screen, textured, blended
// quads) measured in the same run at the same size, and the archive's load
// time with where it goes.
//
//   vantorel_bench [DATA_DIR] [FRAMES] [RUNS] [--no-culling]
//                  [--load-only | --world SCENE]
//
// DATA_DIR defaults to the build's data directory; FRAMES (default 300) is
// the number of frames per measurement, RUNS (default 3) how many times each
// figure is measured; the median is printed. World and reference runs
// alternate, so a machine busy with other work slows both alike and their
// ratio stays meaningful. Runs on the headless backend at 800 × 600,
// 1024 × 768, 1920 × 1080 and 3840 × 2160, so it needs no X server; the load
// is timed at each size, since the size decides how large the pictures are
// loaded. --no-culling draws every object, also
// those wholly outside the view, to measure what skipping them gains.
// --load-only prints only the load time and where it goes; --world SCENE only
// draws FRAMES frames from that first scene at 800 × 600, once, and prints
// their rate (a run to profile).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_surface.h"
#include "load_breakdown.h"
#include "median.h"
#include "platform/platform.h"
#include "reference_frame.h"
#include "shell/saver_app.h"
#include "shell/saver_run.h"
#include "shell/settings_store.h"
#include "world/view_frustum.h"

namespace {

struct Size {
  int width;
  int height;
};

// 4:3 at two sizes, and the 16:9 screens most people have: 1080p and 4K (the
// pictures are loaded larger there, and every pixel costs).
constexpr Size kSizes[] = {{800, 600}, {1024, 768}, {1920, 1080}, {3840, 2160}};

// The frame loop's frames per second from the first scene of a world, after
// the saver's own load.
double measureWorld(const char* startScene, Size size, std::uint64_t frames) {
  if (!startHeadless(size.width, size.height)) return 0.0;
  SaverApp app;
  app.enumerateMonitors();
  SaverRunOptions options;
  options.startScene = startScene;
  options.frameLimit = frames;
  SaverRunStats stats;
  runSaver(app, options, &stats);
  return stats.loopSeconds > 0.0 ? static_cast<double>(stats.loopFrames) / stats.loopSeconds : 0.0;
}

void printWorldTable(Size size, std::uint64_t frames, int runs) {
  // The first scene of each world.
  const char* const starts[] = {"system/intro0.txt", "earth/earth0.txt",     "mars/mars0.txt",
                                "aster/aster0.txt",  "jupiter/jupiter0.txt", "saturn/saturn0.txt"};
  std::printf("%dx%d, %llu frames, median of %d runs\n", size.width, size.height,
              static_cast<unsigned long long>(frames), runs);
  std::printf("  %-20s %9s %9s %7s\n", "world", "fps", "reference", "ratio");
  for (const char* start : starts) {
    std::vector<double> world, reference;
    for (int run = 0; run < runs; ++run) {
      world.push_back(measureWorld(start, size, frames));
      reference.push_back(measureReferenceFrame(size.width, size.height, frames));
    }
    const double worldFps = median(world);
    const double referenceFps = median(reference);
    std::printf("  %-20s %9.1f %9.1f %7.2f\n", start, worldFps, referenceFps,
                referenceFps > 0.0 ? worldFps / referenceFps : 0.0);
    std::fflush(stdout);
  }
}

void printLoadTime(Size size, int runs) {
  const LoadBreakdown load = measureLoad(size.width, size.height, runs);
  std::printf("load at %dx%d without the loading screen, median of %d runs: %.3f s\n", size.width, size.height,
              runs, load.total);
  std::printf("  unpacking pictures       %.3f s\n", load.unpacking);
  std::printf("  JPEG decoding            %.3f s\n", load.jpegDecoding);
  std::printf("  mipmaps (JPEG pictures)  %.3f s\n", load.mipmaps);
  std::printf("  TGA pictures             %.3f s\n", load.tgaPictures);
  std::printf("  meshes to display lists  %.3f s\n", load.meshLists);
  std::printf("  the rest (scripts, objects, fonts, texts) %.3f s\n", load.rest());
}

}  // namespace

int main(int argc, char** argv) {
  bool loadOnly = false;
  const char* onlyWorld = nullptr;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-culling") == 0) {
      viewCullingEnabled = false;
    } else if (std::strcmp(argv[i], "--load-only") == 0) {
      loadOnly = true;
    } else if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc) {
      onlyWorld = argv[++i];
    } else {
      positional.push_back(argv[i]);
    }
  }
  const char* data = positional.size() > 0 ? positional[0] : nullptr;
  const std::uint64_t frames = positional.size() > 1 ? std::strtoull(positional[1], nullptr, 10) : 300;
  const int runs = positional.size() > 2 ? std::max(1, std::atoi(positional[2])) : 3;
  unsetenv("DISPLAY");
  platform::start({platform::BackendKind::Headless, 800, 600, 60.0});
  settings::loadSettings();
  settings::EnableMusic = 0;
  if (data) std::snprintf(settings::Path, sizeof settings::Path, "%s", data);
  platform::setCurrentDirectory(settings::Path);

  std::printf("view culling %s\n", viewCullingEnabled ? "on" : "off");
  if (onlyWorld) {
    std::printf("%s at 800x600, %llu frames: %.1f fps\n", onlyWorld, static_cast<unsigned long long>(frames),
                measureWorld(onlyWorld, {800, 600}, frames));
  } else {
    for (Size size : kSizes) printLoadTime(size, runs);
    if (!loadOnly)
      for (Size size : kSizes) printWorldTable(size, frames, runs);
  }
  platform::stop();
  return 0;
}
