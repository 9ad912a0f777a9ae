// Any bytes as the data archive: the block scan, libunrar's listing and
// extraction of every listed entry (and of one it lacks, which steps over
// them all), and the line reader and seeks over what comes out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "resources/archive_file.h"
#include "resources/rar_reader.h"

namespace {

constexpr std::size_t kEntriesTried = 8;

void readThrough(ArchiveFile& file) {
  if (file.size() > rar::kMaxEntrySize) __builtin_trap();
  char line[128];
  while (!file.atEnd()) file.readLine(line);
  unsigned char tail[16];
  file.seek(static_cast<std::int32_t>(sizeof tail), 2);
  file.read(tail, sizeof tail);
  file.seek(0, 0);
  file.readIfNotAtEnd(tail, sizeof tail);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(ArchiveFile::kArchiveName, data, size);
  std::vector<std::string> names;
  rar::listEntries(ArchiveFile::kArchiveName, names);
  names.resize(std::min(names.size(), kEntriesTried));
  names.push_back("no such entry");
  for (const std::string& name : names) {
    ArchiveFile file;
    if (file.open(name.c_str())) readThrough(file);
  }
  return 0;
}
