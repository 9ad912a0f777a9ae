// Reading an entry that the archive stores unpacked straight from the file.
//
// Of such an entry libunrar does no more than copy the bytes and check their
// CRC. When nothing on the way to it asks libunrar for more (no solid entry
// before it, which libunrar would unpack to step over it) and every block
// header up to it carries its right CRC (libunrar stops at a damaged one),
// reading the bytes where the scan found them gives what libunrar would give,
// with one seek instead of a walk through every header before the entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/rar_archive_scan.h"

namespace rar {

// Whether entries[index] of the scan can be read straight from the file.
bool isReadableStraight(const ArchiveScan& scan, std::size_t index);

// Reads such an entry as extractEntry hands it over. Its header is read
// again and must still be the one scanned, and the data must match its CRC;
// otherwise the result is false and data and size are left as they were.
bool readStraight(const char* archivePath, const ScannedEntry& entry, unsigned char*& data, std::uint32_t& size);

}  // namespace rar
