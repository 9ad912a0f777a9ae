// What the block headers of a RAR archive declare, read straight from its
// bytes so that the archive can be judged before libunrar touches it.
//
// libunrar believes the headers it reads: before it unpacks an entry it
// allocates the dictionary that the entry's header declares, and to step
// over an entry of a solid archive it has to unpack it. A few hundred
// hostile bytes can so ask for gigabytes. The scan walks the blocks itself
// and reports, for every file header, the facts that decide what unpacking
// the entry or stepping over it would cost, where its data lies and whether
// the headers up to it are intact, so that an entry stored unpacked can be
// read straight from the file.
//
// Only the block format of RAR 1.5 to 4.x is read, the one that starts with
// the marker block 52 61 72 21 1A 07 00 at the first byte: the entries the
// reader extracts (unpack versions 1.3 to 2.0) are written in it. Every
// block starts with a 7-byte header: CRC (2 bytes), type (1), flags (2),
// header size (2), all little-endian; flag 0x8000 adds a 4-byte size of the
// data that follows the header. File headers (type 0x74) and service
// headers (0x7A) always carry their packed size there, with its high 32
// bits at offset 32 under flag 0x100. The end-of-archive block (0x7B) ends
// the walk; bytes after it are not looked at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rar {

struct ScannedEntry {
  // The method byte of an entry stored without packing.
  static constexpr unsigned kStored = 0x30;

  std::string name;  // the single-byte form of the name, as stored
  std::uint64_t headerOffset = 0;  // where the file header starts; its data follows it
  std::uint32_t headerSize = 0;
  std::uint16_t headerCrc = 0;     // as the header carries it
  std::uint64_t packedSize = 0;
  std::uint64_t unpackedSize = 0;
  std::uint64_t dictionarySize = 0;  // 0 for a directory
  std::uint32_t dataCrc = 0;         // CRC-32 of the unpacked data
  unsigned unpackVersion = 0;        // 10 × major + minor
  unsigned method = 0;               // kStored, or 0x31 to 0x35: packed
  bool directory = false;
  bool encrypted = false;
  bool split = false;        // continued from or in another volume
  bool solid = false;        // unpacked on the way to any later entry
  bool unicodeName = false;  // a Unicode form of the name follows the single-byte one
  // This header and every block header before it carry the CRC of their bytes.
  bool headersIntact = false;

  std::uint64_t dataOffset() const { return headerOffset + headerSize; }
};

struct ArchiveScan {
  std::uint64_t archiveSize = 0;
  std::vector<ScannedEntry> entries;  // one per file header, in archive order
};

// Walks every block of the archive at path. False when the file cannot be
// read, does not start with the RAR 1.5 to 4.x marker block, has encrypted
// headers, or holds a block too short for its kind or running past the end
// of the file. The entries take memory in proportion to the header bytes
// they come from.
bool scanArchive(const char* path, ArchiveScan& out);

}  // namespace rar
