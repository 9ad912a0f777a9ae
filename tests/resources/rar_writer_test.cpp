// The RAR writer's blocks against the published RAR 2.x layout.
#include "rar_writer.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "archive_test_support.h"
#include "resources/rar_crc.h"

namespace {

using archive_test::bytesOf;

// Little-endian reads: the low byte sits at `at`, so the bytes 0x00 0x80 give 0x8000, and read32
// joins two such halves with the lower one first.
std::uint32_t read16(const rar::Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t read32(const rar::Bytes& b, std::size_t at) { return read16(b, at) | (read16(b, at + 2) << 16); }

TEST(RarWriter, StartAndEndBlocksAreTheWellKnownBytes) {
  // The marker block, then a flagless archive header whose CRC is 0x90CF.
  const rar::Bytes start = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, 0xCF, 0x90, 0x73,
                            0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(rar::archiveStart(), start);
  const rar::Bytes end = {0xC4, 0x3D, 0x7B, 0x00, 0x40, 0x07, 0x00};
  EXPECT_EQ(rar::archiveEnd(), end);
}

TEST(RarWriter, FileHeaderFieldsOfAStoredEntry) {
  const std::string name = "meshes\\a.dat";
  rar::Bytes data = bytesOf("hello");
  rar::Bytes header;
  std::string error;
  ASSERT_TRUE(rar::storedFileHeader(name, data.data(), data.size(), header, error)) << error;

  // The header is 32 fixed bytes followed by the name with no terminator, so "meshes\\a.dat" (12
  // characters) gives 44 bytes.
  ASSERT_EQ(header.size(), 32 + name.size());
  // The header CRC is the low 16 bits of the CRC-32 over everything after its own two bytes, from
  // the type byte through the name's last character.
  EXPECT_EQ(read16(header, 0), rar::crcOf(header.data() + 2, header.size() - 2) & 0xFFFFu);
  EXPECT_EQ(header[2], 0x74);                       // file header
  EXPECT_EQ(read16(header, 3), 0x8000u);            // data follows, 64 KB dictionary
  // The size field counts the whole header, its two CRC bytes included.
  EXPECT_EQ(read16(header, 5), header.size());
  EXPECT_EQ(read32(header, 7), 5u);                 // packed size
  EXPECT_EQ(read32(header, 11), 5u);                // unpacked size
  EXPECT_EQ(header[15], 0);                         // MS-DOS
  EXPECT_EQ(read32(header, 16), 0x3610A686u);       // CRC-32 of "hello"
  EXPECT_EQ(read32(header, 20), 0x28210000u);       // 2000-01-01 00:00:00
  EXPECT_EQ(header[24], 20);                        // unpack version 2.0
  EXPECT_EQ(header[25], 0x30);                      // stored
  EXPECT_EQ(read16(header, 26), name.size());
  EXPECT_EQ(read32(header, 28), 0x20u);             // archive attribute
  EXPECT_EQ(std::string(header.begin() + 32, header.end()), name);
}

TEST(RarWriter, RefusesNamesThatCannotBeStored) {
  // The header size is a 16-bit field: 32 + 65503 = 65535 still fits, while 65504 characters would
  // need 65536; an empty name and one holding a NUL are refused as well, each with a message.
  const std::string bad[] = {"", std::string("a\0b", 3), std::string(65504, 'x')};
  rar::Bytes header;
  for (const std::string& name : bad) {
    std::string error;
    EXPECT_FALSE(rar::storedFileHeader(name, nullptr, 0, header, error)) << name.size();
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_TRUE(rar::storedFileHeader(std::string(65503, 'x'), nullptr, 0, header, error));
}

TEST(RarWriter, ArchiveIsStartEntriesEnd) {
  rar::Bytes archive;
  std::string error;
  ASSERT_TRUE(rar::buildStoredArchive({{"a", bytesOf("xy")}, {"b", {}}}, archive, error));
  // 20 start bytes, then the 33-byte header for "a" plus its 2 data bytes, then 33 bytes for "b",
  // which has no data, then the 7-byte end block: 95 in all.
  EXPECT_EQ(archive.size(), 20 + (33 + 2) + 33 + 7u);
  EXPECT_EQ(archive[20 + 33], 'x');
  // The second header begins 35 bytes after the start block, and its name follows its 32 fixed
  // bytes.
  EXPECT_EQ(archive[20 + 35 + 32], 'b');
  EXPECT_FALSE(rar::buildStoredArchive({{"", {}}}, archive, error));
}

}  // namespace
