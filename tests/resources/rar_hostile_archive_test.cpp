// Tiny archives whose headers ask for far more memory than their size
// justifies are refused before libunrar allocates anything, while archives
// that declare what RAR 1.5 and 2.0 really write keep loading. The memory an
// extraction takes is measured as the growth of the address space at its
// peak (a dictionary libunrar allocates but never touches shows there, not
// in the resident size).
#include "resources/rar_reader.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive_test_support.h"

namespace {

using namespace archive_test;

constexpr std::uint64_t kMiB = 1u << 20;
// What an extraction may add to the address space: libunrar's buffers and a
// dictionary of 1 MiB fit easily, a dictionary of 4 MiB or more does not.
constexpr std::uint64_t kAllowedGrowth = 4 * kMiB;

std::uint64_t statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0) return std::strtoull(line.c_str() + length, nullptr, 10);
  return 0;
}

struct Outcome {
  bool extracted = false;
  rar::Bytes bytes;
  std::uint64_t growth = 0;  // bytes of address space at the peak, beyond the start
};

// Extracts in a forked child, whose peak address space starts at its size.
Outcome extractMeasured(const fs::path& archive, const std::string& entry) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::uint64_t before = statusKiB("VmSize:");
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    const bool ok = rar::extractEntry(archive.string().c_str(), entry.c_str(), "", data, size);
    const std::uint64_t growth = (statusKiB("VmPeak:") - before) * 1024;
    std::string report = std::to_string(ok) + " " + std::to_string(growth) + "\n";
    if (ok) report.append(reinterpret_cast<const char*>(data), size);
    for (std::size_t sent = 0; sent < report.size();) {
      const ssize_t written = write(ends[1], report.data() + sent, report.size() - sent);
      if (written <= 0) _exit(1);
      sent += static_cast<std::size_t>(written);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << archive << " " << entry;

  Outcome outcome;
  const std::size_t lineEnd = report.find('\n');
  if (lineEnd == std::string::npos) return outcome;
  unsigned long long growth = 0;
  int extracted = 0;
  std::sscanf(report.c_str(), "%d %llu", &extracted, &growth);
  outcome.extracted = extracted != 0;
  outcome.growth = growth;
  outcome.bytes.assign(report.begin() + static_cast<std::ptrdiff_t>(lineEnd + 1), report.end());
  return outcome;
}

// ---- RAR 5 archives, bytes as RAR writes them ----------------------------------
// Signature; main header (CRC32, size, type 1, flags, archive flags 4:
// solid); file headers (CRC32, size, type 2, flags 2: data follows, data
// size, file flags 4: CRC follows, unpacked size, attributes, data CRC32,
// compression info, host, name length, name), each followed by its data;
// end of archive (type 5). Compression info C0 7B is 0x3DC0: solid, method
// 3, dictionary 128 KiB << 15 = 4 GiB.

// A solid entry "a" of no data with a 4 GiB dictionary (44 bytes).
const rar::Bytes kRar5OneSolidEntry = {
    0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00,                          // signature
    0xDC, 0xDE, 0x5E, 0x35, 0x03, 0x01, 0x00, 0x04,                          // main header
    0x35, 0xCE, 0x67, 0x11, 0x0F, 0x02, 0x02, 0x00, 0x04, 0x00, 0x20, 0x00,  // file header "a"
    0x00, 0x00, 0x00, 0xC0, 0x7B, 0x00, 0x01, 0x61,                          //
    0x19, 0xB2, 0x3A, 0x35, 0x03, 0x05, 0x00, 0x00,                          // end of archive
};

// The solid entry "a" (the byte x, 4 GiB dictionary) before the stored
// entry "b" (the byte y): 65 bytes.
const rar::Bytes kRar5SolidEntryFirst = {
    0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00,                          // signature
    0xDC, 0xDE, 0x5E, 0x35, 0x03, 0x01, 0x00, 0x04,                          // main header
    0xC4, 0x71, 0x62, 0xED, 0x0F, 0x02, 0x02, 0x01, 0x04, 0x01, 0x20, 0x83,  // file header "a"
    0x16, 0xDC, 0x8C, 0xC0, 0x7B, 0x00, 0x01, 0x61, 0x78,                    // ... and x
    0x78, 0x33, 0x51, 0x98, 0x0E, 0x02, 0x02, 0x01, 0x04, 0x01, 0x20, 0x15,  // file header "b"
    0x26, 0xDB, 0xFB, 0x00, 0x00, 0x01, 0x62, 0x79,                          // ... and y
    0x19, 0xB2, 0x3A, 0x35, 0x03, 0x05, 0x00, 0x00,                          // end of archive
};

// The main header alone, its extra area a metadata record (type 2) that
// says it holds a name and gives the name's length as 0: libunrar 6.2
// dereferences null as it opens this (24 bytes).
const rar::Bytes kRar5EmptyArchiveName = {
    0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00,  // signature
    0x09, 0xEF, 0xC8, 0x6F, 0x0B, 0x01, 0x05, 0x07,  // main header: extra area of 7 bytes
    0x04, 0x06, 0x02, 0x01, 0x80, 0x80, 0x80, 0x00,  // ... a metadata record with a name of length 0
};

// ---- RAR 2.0 archives of our writer, with a header altered ------------------------

constexpr std::size_t kArchiveHeader = 7, kArchiveHeaderSize = 13;  // after the marker block
constexpr std::size_t kFirstHeader = 20;                            // after the archive header
constexpr std::size_t kFlagsOffset = 3, kUnpackedSizeOffset = 11, kUnpackVersionOffset = 24, kMethodOffset = 25;
constexpr std::uint16_t kEncrypted = 0x0004, kSolid = 0x0010;
constexpr std::uint16_t kDictionary1MiB = 4 << 5, kDictionary4MiB = 6 << 5;
constexpr std::uint8_t kSolidArchive = 0x08, kEncryptedHeaders = 0x80;
constexpr std::uint8_t kStored = 0x30, kBestMethod = 0x35;
const std::string kFirstName = "first.bin";
const rar::Bytes kFirstData = patternBytes(100, 5), kSecondData = patternBytes(200, 9);

struct HeaderChange {
  std::uint16_t addFlags = 0;
  std::uint8_t unpackVersion = 20;
  std::uint8_t method = kStored;
  std::uint32_t unpackedSize = 0;  // 0: as written
};

// The archive with its first file header (for an entry named kFirstName) changed.
rar::Bytes withFirstHeader(rar::Bytes archive, const HeaderChange& change) {
  std::uint8_t* header = archive.data() + kFirstHeader;
  header[kFlagsOffset] = static_cast<std::uint8_t>(header[kFlagsOffset] | change.addFlags);
  header[kFlagsOffset + 1] = static_cast<std::uint8_t>(header[kFlagsOffset + 1] | change.addFlags >> 8);
  header[kUnpackVersionOffset] = change.unpackVersion;
  header[kMethodOffset] = change.method;
  for (std::size_t i = 0; change.unpackedSize != 0 && i < 4; ++i)
    header[kUnpackedSizeOffset + i] = static_cast<std::uint8_t>(change.unpackedSize >> (8 * i));
  rar::sealBlock(header, rar::kFileHeaderFixedSize + kFirstName.size());
  return archive;
}

rar::Bytes twoEntries(const rar::Bytes& secondData = kSecondData) {
  return buildArchive({{kFirstName, kFirstData}, {"second.bin", secondData}});
}

rar::Bytes withArchiveFlags(rar::Bytes archive, std::uint8_t flags) {
  archive[kArchiveHeader + kFlagsOffset] |= flags;
  rar::sealBlock(archive.data() + kArchiveHeader, kArchiveHeaderSize);
  return archive;
}

class HostileArchive : public ::testing::Test {
 protected:
  Outcome extract(const rar::Bytes& archive, const std::string& entry) {
    const fs::path path = directory_.path() / "archive.rar";
    writeFile(path, archive);
    return extractMeasured(path, entry);
  }
  TempDir directory_;
};

TEST_F(HostileArchive, IsRefusedBeforeLibunrarAllocatesWhatItsHeadersDeclare) {
  struct Case {
    const char* what;
    rar::Bytes archive;
    const char* entry;
  };
  const Case cases[] = {
      {"RAR 5: a missing name behind a solid entry of 4 GiB", kRar5OneSolidEntry, "zz"},
      {"RAR 5: an entry behind a solid one of 4 GiB", kRar5SolidEntryFirst, "b"},
      {"a compressed entry of 4 MiB on the way through a solid archive of 400 bytes",
       withArchiveFlags(withFirstHeader(twoEntries(), {kDictionary4MiB, 20, kBestMethod}), kSolidArchive),
       "second.bin"},
      {"a solid entry of 4 MiB on the way", withFirstHeader(twoEntries(), {kSolid | kDictionary4MiB}), "second.bin"},
      {"a solid entry of unpack version 2.9 on the way", withFirstHeader(twoEntries(), {kSolid, 29}), "second.bin"},
      {"an encrypted solid entry on the way", withFirstHeader(twoEntries(), {kSolid | kEncrypted}), "second.bin"},
      {"an entry of 4 MiB, not solid, on the way", withFirstHeader(twoEntries(), {kDictionary4MiB}), "second.bin"},
      {"the entry asked for declaring 4 MiB", withFirstHeader(twoEntries(), {kDictionary4MiB}), "first.bin"},
      {"one packed byte claiming 4097 times as many",
       withFirstHeader(buildArchive({{kFirstName, {0}}}), {0, 20, kBestMethod, 4097}), "first.bin"},
      {"encrypted block headers", withArchiveFlags(twoEntries(), kEncryptedHeaders), "second.bin"},
  };
  for (const Case& c : cases) {
    const Outcome got = extract(c.archive, c.entry);
    EXPECT_FALSE(got.extracted) << c.what;
    EXPECT_LT(got.growth, kAllowedGrowth) << c.what;
  }
}

TEST_F(HostileArchive, ListingHandsLibunrarOnlyHeadersTheScanWalked) {
  const fs::path path = directory_.path() / "archive.rar";
  writeFile(path, kRar5EmptyArchiveName);
  std::vector<std::string> names;
  EXPECT_FALSE(rar::listEntries(path.string().c_str(), names));
  EXPECT_TRUE(names.empty());
}

TEST_F(HostileArchive, DictionariesThatRar20WritesOrTheArchiveJustifiesStillLoad) {
  struct Case {
    const char* what;
    rar::Bytes archive;
    rar::Bytes expected;
  };
  const rar::Bytes large = patternBytes(5 * kMiB, 3);
  const Case cases[] = {
      {"behind a solid entry of 1 MiB", withFirstHeader(twoEntries(), {kSolid | kDictionary1MiB}), kSecondData},
      {"behind a solid entry of 4 MiB in an archive of 5 MiB",
       withFirstHeader(twoEntries(large), {kSolid | kDictionary4MiB}), large},
  };
  for (const Case& c : cases) {
    const Outcome got = extract(c.archive, "second.bin");
    EXPECT_TRUE(got.extracted) << c.what;
    EXPECT_TRUE(got.bytes == c.expected) << c.what;
  }
  // A compressed RAR 2.0 entry and the 1 MiB dictionary it declares.
  const Outcome real = extractMeasured(fixturePath("rar2-unix-owner.rar"), "file.txt");
  EXPECT_TRUE(real.extracted);
  EXPECT_EQ(real.bytes, bytesOf("foo\n"));
  EXPECT_LT(real.growth, kAllowedGrowth);
}

}  // namespace
