// The archive's block headers are walked once per version of the archive
// file: later reads of any entry find the scan kept, a changed file is walked
// again, a file written moments ago is walked at every read (a change within
// the same tick of the file system's clock keeps size and time), and a
// hostile archive is refused at every read from its kept scan.
#include "resources/rar_scan_cache.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive_test_support.h"
#include "resources/rar_reader.h"

namespace {

using namespace archive_test;
using std::chrono::hours;

const std::vector<rar::StoredEntry> kEntries = {
    {"scenes\\system\\intro0.txt", bytesOf("camera\r\n")},
    {"textures\\sky.jpg", patternBytes(3000, 4)},
    {"meshes\\aster.dat", patternBytes(500, 8)},
};

class ScanCache : public ::testing::Test {
 protected:
  // Writes the archive and dates it `age` back.
  void write(const rar::Bytes& archive, fs::file_time_type::duration age) {
    writeFile(path_, archive);
    fs::last_write_time(path_, fs::file_time_type::clock::now() - age);
  }

  // The entry's bytes, or "refused".
  std::string read(const std::string& entry) {
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    if (!rar::extractEntry(path_.string().c_str(), entry.c_str(), "", data, size)) return "refused";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return bytes;
  }

  static std::string text(const rar::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

  TempDir directory_;
  fs::path path_ = directory_.path() / "data.sdd";
};

TEST_F(ScanCache, ASettledArchiveIsWalkedOnceForAllItsReads) {
  write(buildArchive(kEntries), hours(1));
  const std::uint64_t before = rar::archiveWalks();
  for (int round = 0; round < 2; ++round)
    for (const rar::StoredEntry& entry : kEntries) EXPECT_EQ(read(entry.name), text(entry.data)) << entry.name;
  EXPECT_EQ(read("missing.txt"), "refused");
  std::vector<std::string> names;
  EXPECT_TRUE(rar::listEntries(path_.string().c_str(), names));
  EXPECT_EQ(names.size(), kEntries.size());
  EXPECT_EQ(rar::archiveWalks() - before, 1u);
}

TEST_F(ScanCache, AChangedArchiveIsWalkedAgain) {
  const fs::file_time_type dated = fs::file_time_type::clock::now() - hours(1);
  const rar::Bytes first = patternBytes(400, 1), sameSize = patternBytes(400, 2), longer = patternBytes(401, 3);
  struct Change {
    const char* what;
    rar::Bytes data;
    fs::file_time_type modified;
  };
  const Change changes[] = {
      {"same size, another time", sameSize, dated - hours(1)},
      {"another size, the same time", longer, dated},
  };
  for (const Change& change : changes) {
    writeFile(path_, buildArchive({{"a.bin", first}}));
    fs::last_write_time(path_, dated);
    EXPECT_EQ(read("a.bin"), text(first)) << change.what;
    const std::uint64_t before = rar::archiveWalks();
    writeFile(path_, buildArchive({{"a.bin", change.data}}));
    fs::last_write_time(path_, change.modified);
    EXPECT_EQ(read("a.bin"), text(change.data)) << change.what;
    EXPECT_EQ(read("a.bin"), text(change.data)) << change.what;
    EXPECT_EQ(rar::archiveWalks() - before, 1u) << change.what;
  }
}

TEST_F(ScanCache, AnArchiveWrittenMomentsAgoIsWalkedAtEveryRead) {
  // Both versions bear the same size and time, as two writes within one
  // tick of a coarse clock would.
  const fs::file_time_type moment = fs::file_time_type::clock::now();
  const rar::Bytes first = patternBytes(400, 1), second = patternBytes(400, 2);
  const std::uint64_t before = rar::archiveWalks();
  for (const rar::Bytes* data : {&first, &second}) {
    writeFile(path_, buildArchive({{"a.bin", *data}}));
    fs::last_write_time(path_, moment);
    EXPECT_EQ(read("a.bin"), text(*data));
  }
  EXPECT_EQ(rar::archiveWalks() - before, 2u);
}

TEST_F(ScanCache, AKeptScanStillRefusesAHostileArchive) {
  // The first entry declares a 4 MiB dictionary in an archive of a few
  // hundred bytes: no entry behind it may be reached.
  constexpr std::size_t kFirstHeader = 20, kFlagsOffset = 3;
  constexpr std::uint8_t kDictionary4MiB = 6 << 5;
  rar::Bytes archive = buildArchive(kEntries);
  archive[kFirstHeader + kFlagsOffset] |= kDictionary4MiB;
  rar::sealBlock(archive.data() + kFirstHeader, rar::kFileHeaderFixedSize + kEntries[0].name.size());
  write(archive, hours(1));
  const std::uint64_t before = rar::archiveWalks();
  for (int round = 0; round < 2; ++round)
    for (const rar::StoredEntry& entry : kEntries) EXPECT_EQ(read(entry.name), "refused") << entry.name;
  EXPECT_EQ(rar::archiveWalks() - before, 1u);
}

}  // namespace
