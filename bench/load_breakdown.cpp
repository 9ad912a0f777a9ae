// Timing the startup load and its parts. The total is the saver's own load
// (loadEverything) with no window to send the progress messages to, so the
// loading screen is never redrawn; the parts repeat the pictures' and meshes'
// work step by step with the same functions the loaders call.
#include "load_breakdown.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_surface.h"
#include "median.h"
#include "resources/archive_file.h"
#include "resources/jpeg_decoder.h"
#include "resources/mesh_file.h"
#include "resources/texture.h"
#include "resources/texture_upload.h"
#include "shell/gl_setup.h"
#include "shell/saver_loading.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Case-sensitive, hence both spellings at each call; for "a.jpg" and "jpg" the size 5 is at least
// 3 and the compare starts at index 2.
bool endsWith(const std::string& text, const char* ending) {
  const std::size_t length = std::strlen(ending);
  return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

// The archive paths of the pictures a texture list names, as the list
// loader reads them: the first word of each line up to "END_TEXT".
void appendListedPictures(const char* listEntry, std::vector<std::string>& paths) {
  ArchiveFile list;
  // A list entry that cannot be opened adds no paths.
  if (!list.open(listEntry)) return;
  char line[128];
  for (;;) {
    // The line is examined even when readLine reports no more, so a last line without a successor
    // still counts before the loop ends.
    const bool more = list.readLine(line);
    if (std::strncmp(line, "END_TEXT", 8) == 0) break;
    char name[128];
    // %127s keeps the word inside the 128-byte buffer; a line with no word adds nothing.
    if (std::sscanf(line, "%127s", name) == 1) paths.push_back(std::string(Texture::kPathPrefix) + name);
    if (!more) break;
  }
}

// Opens the entry only to time its unpacking; the ArchiveFile is dropped on return.
double timeUnpacking(const std::string& path) {
  const Clock::time_point start = Clock::now();
  ArchiveFile entry;
  entry.open(path.c_str());
  return secondsSince(start);
}

void timePictures(LoadBreakdown& parts) {
  std::vector<std::string> paths;
  appendListedPictures("sign.txt", paths);
  appendListedPictures("texture.txt", paths);
  for (const std::string& path : paths) {
    const double unpacking = timeUnpacking(path);
    parts.unpacking += unpacking;
    if (endsWith(path, "jpg") || endsWith(path, "JPG")) {
      DecodedImage image;
      Clock::time_point start = Clock::now();
      // decodeJpeg unpacks the entry again, so the unpacking time just measured is subtracted, and
      // max with 0 keeps a quicker second unpack from giving a negative figure. A failed decode
      // skips the picture, though its unpacking stays counted.
      if (!decodeJpeg(path.c_str(), image, textureSideLimit())) continue;
      parts.jpegDecoding += std::max(0.0, secondsSince(start) - unpacking);
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      start = Clock::now();
      gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
      // Waits for GL to finish the upload, so its cost falls inside this measurement.
      glFinish();
      parts.mipmaps += secondsSince(start);
      glDeleteTextures(1, &texture);
    } else if (endsWith(path, "tga") || endsWith(path, "TGA")) {
      const Clock::time_point start = Clock::now();
      // loadTgaTexture also unpacks the entry, so the unpacking time is subtracted here too.
      GLuint texture = loadTgaTexture(path.c_str());
      glFinish();
      parts.tgaPictures += std::max(0.0, secondsSince(start) - unpacking);
      glDeleteTextures(1, &texture);
    }
  }
}

void timeMeshLists(LoadBreakdown& parts) {
  const Clock::time_point start = Clock::now();
  loadStartupMeshes();
  // The three asteroid meshes are recorded as well, each into a local list id.
  for (const char* entry : {"meshes\\aster.dat", "meshes\\aster2.dat", "meshes\\aster3.dat"}) {
    std::uint32_t list = 0;
    recordMeshList(entry, list);
  }
  glFinish();
  parts.meshLists = secondsSince(start);
}

LoadBreakdown measureOnce(int width, int height) {
  LoadBreakdown parts;
  {
    BenchSurface surface(width, height);
    // On failure every figure stays 0; a failure at 325 keeps only the total.
    if (!surface.ready()) return parts;
    setupGl();
    // The clear comes before the clock starts, so it is not counted.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Clock::time_point start = Clock::now();
    loadEverything();
    glFinish();
    parts.total = secondsSince(start);
    // Empties the object lists the load filled before the next load.
    emptyObjectLists();
  }
  BenchSurface surface(width, height);
  if (!surface.ready()) return parts;
  setupGl();
  timePictures(parts);
  timeMeshLists(parts);
  return parts;
}

}  // namespace

LoadBreakdown measureLoad(int width, int height, int runs) {
  std::vector<LoadBreakdown> all;
  // A runs of 0 or less leaves all empty, and every median is then 0.
  for (int run = 0; run < runs; ++run) all.push_back(measureOnce(width, height));
  // Each field takes its own median across the runs (3.0, 3.2, 3.1 give 3.1), so the result's
  // parts may come from different runs and rest() need not match any single run.
  auto medianOf = [&](double LoadBreakdown::*field) {
    std::vector<double> values;
    for (const LoadBreakdown& parts : all) values.push_back(parts.*field);
    return median(values);
  };
  LoadBreakdown result;
  result.total = medianOf(&LoadBreakdown::total);
  result.unpacking = medianOf(&LoadBreakdown::unpacking);
  result.jpegDecoding = medianOf(&LoadBreakdown::jpegDecoding);
  result.mipmaps = medianOf(&LoadBreakdown::mipmaps);
  result.tgaPictures = medianOf(&LoadBreakdown::tgaPictures);
  result.meshLists = medianOf(&LoadBreakdown::meshLists);
  return result;
}
