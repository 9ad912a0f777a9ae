// What the block headers of a RAR archive declare, read straight from its
// bytes so that the archive can be judged before libunrar touches it.
//
// libunrar believes the headers it reads: before it unpacks an entry it
// allocates the dictionary that the entry's header declares, and to step
// over an entry of a solid archive it has to unpack it. A few hundred
// hostile bytes can so ask for gigabytes. The scan walks the blocks itself
// and reports, for every file header, the facts that decide what unpacking
// the entry or stepping over it would cost.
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
#include <vector>

namespace rar {

struct ScannedEntry {
  std::uint64_t packedSize = 0;
  std::uint64_t unpackedSize = 0;
  std::uint64_t dictionarySize = 0;  // 0 for a directory
  unsigned unpackVersion = 0;        // 10 × major + minor
  bool directory = false;
  bool encrypted = false;
  bool split = false;        // continued from or in another volume
  bool solid = false;        // unpacked on the way to any later entry
  bool nameMatches = false;  // it bears the name the scan was asked about
};

struct ArchiveScan {
  std::uint64_t archiveSize = 0;
  std::vector<ScannedEntry> entries;  // one per file header, in archive order
};

// Walks every block of the archive at path and marks the entries whose
// names match entryName (as entryNamesMatch compares them; for a name that
// is also stored in Unicode, its single-byte form). False when the file
// cannot be read, does not start with the RAR 1.5 to 4.x marker block, has
// encrypted headers, or holds a block too short for its kind or running
// past the end of the file.
bool scanArchive(const char* path, const char* entryName, ArchiveScan& out);

}  // namespace rar
