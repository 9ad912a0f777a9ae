// Walking the block headers of a RAR 1.5 to 4.x archive.
#include "resources/rar_archive_scan.h"

#include <algorithm>
#include <utility>

#include "resources/file_bytes.h"
#include "resources/rar_crc.h"

namespace rar {
namespace {

constexpr unsigned char kMarker[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};

// Block types.
constexpr std::uint8_t kArchiveHeader = 0x73;
constexpr std::uint8_t kFileHeader = 0x74;
constexpr std::uint8_t kServiceHeader = 0x7A;
constexpr std::uint8_t kEndOfArchive = 0x7B;

// Every block: the common header and the optional data size after it. The
// header CRC covers the header's bytes from the type on.
constexpr std::size_t kBlockHeaderSize = 7;
constexpr std::size_t kTypeOffset = 2, kFlagsOffset = 3, kHeaderSizeOffset = 5, kDataSizeOffset = 7;
constexpr std::uint16_t kHasDataSize = 0x8000;

// Archive header flags.
constexpr std::uint16_t kSolidArchive = 0x0008;
constexpr std::uint16_t kEncryptedHeaders = 0x0080;

// File header flags. Bits 5 to 7 give the dictionary, 64 KiB << n, where
// n = 7 marks a directory.
constexpr std::uint16_t kSplitBefore = 0x0001, kSplitAfter = 0x0002, kEncrypted = 0x0004, kSolidEntry = 0x0010,
                        kLargeSizes = 0x0100, kUnicodeName = 0x0200;
constexpr unsigned kDictionaryShift = 5, kDictionaryBits = 7, kDirectoryDictionary = 7;
constexpr std::uint64_t kSmallestDictionary = 64u << 10;

// File header fields after the common header: packed size (4, the data
// size), unpacked size (4), host (1), data CRC (4), time (4), unpack
// version (1), method (1), name size (2), attributes (4); then, under
// kLargeSizes, the high halves of both sizes (4 + 4); then the name.
constexpr std::size_t kUnpackedSizeOffset = 11, kDataCrcOffset = 16, kUnpackVersionOffset = 24, kMethodOffset = 25,
                      kNameSizeOffset = 26;
constexpr std::size_t kFixedFileHeaderSize = 32, kHighSizesSize = 8;

std::uint16_t get16(const unsigned char* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
std::uint32_t get32(const unsigned char* bytes) {
  return std::uint32_t{get16(bytes)} | std::uint32_t{get16(bytes + 2)} << 16;
}

// The entry a whole file header describes; false when its fields do not
// fit the header.
bool readFileHeader(const std::vector<unsigned char>& header, bool solidArchive, ScannedEntry& entry) {
  const std::uint16_t flags = get16(&header[kFlagsOffset]);
  const bool largeSizes = (flags & kLargeSizes) != 0;
  const std::size_t nameOffset = kFixedFileHeaderSize + (largeSizes ? kHighSizesSize : 0);
  if (header.size() < nameOffset) return false;
  const std::size_t nameSize = get16(&header[kNameSizeOffset]);
  if (nameSize > header.size() - nameOffset) return false;

  entry.headerSize = static_cast<std::uint32_t>(header.size());
  entry.headerCrc = get16(header.data());
  entry.packedSize = get32(&header[kDataSizeOffset]);
  entry.unpackedSize = get32(&header[kUnpackedSizeOffset]);
  if (largeSizes) {
    entry.packedSize |= std::uint64_t{get32(&header[kFixedFileHeaderSize])} << 32;
    entry.unpackedSize |= std::uint64_t{get32(&header[kFixedFileHeaderSize + 4])} << 32;
  }
  entry.dataCrc = get32(&header[kDataCrcOffset]);
  entry.unpackVersion = header[kUnpackVersionOffset];
  entry.method = header[kMethodOffset];
  const unsigned dictionary = (flags >> kDictionaryShift) & kDictionaryBits;
  entry.directory = dictionary == kDirectoryDictionary;
  entry.dictionarySize = entry.directory ? 0 : kSmallestDictionary << dictionary;
  entry.encrypted = (flags & kEncrypted) != 0;
  entry.split = (flags & (kSplitBefore | kSplitAfter)) != 0;
  entry.solid = solidArchive || (flags & kSolidEntry) != 0;
  entry.unicodeName = (flags & kUnicodeName) != 0;

  // A Unicode name follows the single-byte one after a NUL.
  const auto* name = reinterpret_cast<const char*>(&header[nameOffset]);
  entry.name.assign(name, std::find(name, name + nameSize, '\0'));
  return true;
}

}  // namespace

bool scanArchive(const char* path, ArchiveScan& out) {
  out = ArchiveScan{};
  if (path == nullptr) return false;
  FileBytes file(path);
  if (!file.isOpen()) return false;
  out.archiveSize = file.size();

  unsigned char marker[sizeof kMarker];
  if (!file.read(0, marker, sizeof marker) || !std::equal(marker, marker + sizeof marker, kMarker)) return false;

  bool solidArchive = false;
  bool headersIntact = true;
  std::vector<unsigned char> header;
  for (std::uint64_t at = sizeof kMarker; at < out.archiveSize;) {
    unsigned char start[kBlockHeaderSize];
    if (!file.read(at, start, sizeof start)) return false;
    const std::uint8_t type = start[kTypeOffset];
    const std::uint16_t flags = get16(start + kFlagsOffset);
    const std::uint16_t headerSize = get16(start + kHeaderSizeOffset);
    if (type == kEndOfArchive) break;
    if (headerSize < kBlockHeaderSize || headerSize > out.archiveSize - at) return false;
    header.resize(headerSize);
    if (!file.read(at, header.data(), header.size())) return false;
    headersIntact = headersIntact && carriesItsCrc(header.data(), header.size());

    std::uint64_t dataSize = 0;
    if (type == kFileHeader || type == kServiceHeader) {
      if (headerSize < kFixedFileHeaderSize) return false;
      dataSize = get32(&header[kDataSizeOffset]);
      if (flags & kLargeSizes) {
        if (headerSize < kFixedFileHeaderSize + kHighSizesSize) return false;
        dataSize |= std::uint64_t{get32(&header[kFixedFileHeaderSize])} << 32;
      }
    } else if (flags & kHasDataSize) {
      if (headerSize < kDataSizeOffset + 4) return false;
      dataSize = get32(&header[kDataSizeOffset]);
    }
    const std::uint64_t blockEnd = at + headerSize;
    if (dataSize > out.archiveSize - blockEnd) return false;

    if (type == kArchiveHeader) {
      if (flags & kEncryptedHeaders) return false;
      solidArchive = (flags & kSolidArchive) != 0;
    } else if (type == kFileHeader) {
      ScannedEntry entry;
      if (!readFileHeader(header, solidArchive, entry)) return false;
      entry.headerOffset = at;
      entry.headersIntact = headersIntact;
      out.entries.push_back(std::move(entry));
    }
    at = blockEnd + dataSize;
  }
  return true;
}

}  // namespace rar
