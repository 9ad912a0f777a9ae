// What the fuzz targets share: a private scratch directory as the current
// directory, where the data archive "data.sdd" is written from each input,
// and the headless OpenGL context for the loaders that make textures and
// display lists.
//
// Script targets take several entries from one input: the bytes up to the
// first line "@@ NAME" form the target's own entry, and each such line starts
// the entry NAME (a world file, a mesh, a picture) that the script may refer
// to. Seeds written that way stay readable text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rar_writer.h"

namespace fuzz {

// Makes a fresh directory (in /dev/shm where there is one) the current
// directory; it is removed with its files when the process exits normally.
// Relative paths among the fuzzer's arguments (corpus directories, inputs,
// the artifact prefix, a dictionary) are made absolute first, so that they
// keep naming what they named: call it from LLVMFuzzerInitialize with its
// arguments.
void enterScratchDirectory(int* argc, char*** argv);

// The input as the entries described above; entries whose names an archive
// cannot hold are left out.
std::vector<rar::StoredEntry> splitEntries(const std::uint8_t* data, std::size_t size, const char* firstName);

// Writes the entries as "data.sdd" in the current directory.
void writeDataArchive(const std::vector<rar::StoredEntry>& entries);
// The same for one entry holding the whole input.
void writeDataArchive(const char* entryName, const std::uint8_t* data, std::size_t size);

// Writes bytes to a file of the current directory, replacing it.
void writeFile(const char* name, const std::uint8_t* data, std::size_t size);

// The OpenGL side of one input. At its end it waits for the driver, which
// frees some of a frame's memory only then (the leak check looks at every
// input whose allocations outnumber its frees), and deletes the display
// lists and textures made meanwhile, so that a long run does not pile them
// up in the context. OpenGL hands out names in rising order, so they lie
// between a name taken at the start and one taken at the end.
class GlInputScope {
 public:
  GlInputScope();
  ~GlInputScope();
  GlInputScope(const GlInputScope&) = delete;
  GlInputScope& operator=(const GlInputScope&) = delete;

 private:
  std::uint32_t firstList_ = 0;
  std::uint32_t firstTexture_ = 0;
};

// Starts the headless backend with a small window whose OpenGL context is
// current and holds the saver's base state. Stops the process when there is
// no context.
void startHeadlessGl();

}  // namespace fuzz
