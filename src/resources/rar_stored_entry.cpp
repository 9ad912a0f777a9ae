// Stored entries read at the place the scan found them.
#include "resources/rar_stored_entry.h"

#include <cstdlib>
#include <vector>

#include "resources/file_bytes.h"
#include "resources/rar_crc.h"

namespace rar {
namespace {

bool isStoredAlone(const ScannedEntry& entry) {
  return entry.method == ScannedEntry::kStored && entry.packedSize == entry.unpackedSize && !entry.directory &&
         !entry.encrypted && !entry.split && !entry.solid && !entry.unicodeName && entry.headersIntact;
}

bool isHeaderAsScanned(FileBytes& file, const ScannedEntry& entry) {
  std::vector<unsigned char> header(entry.headerSize);
  if (!file.read(entry.headerOffset, header.data(), header.size()) || !carriesItsCrc(header.data(), header.size()))
    return false;
  return static_cast<std::uint16_t>(header[0] | header[1] << 8) == entry.headerCrc;
}

}  // namespace

bool isReadableStraight(const ArchiveScan& scan, std::size_t index) {
  if (index >= scan.entries.size() || !isStoredAlone(scan.entries[index])) return false;
  for (std::size_t before = 0; before < index; ++before)
    if (scan.entries[before].solid) return false;
  return true;
}

bool readStraight(const char* archivePath, const ScannedEntry& entry, unsigned char*& data, std::uint32_t& size) {
  FileBytes file(archivePath);
  if (!file.isOpen() || !isHeaderAsScanned(file, entry)) return false;
  // Never more than the file holds.
  if (entry.unpackedSize > UINT32_MAX || entry.dataOffset() > file.size() ||
      entry.unpackedSize > file.size() - entry.dataOffset())
    return false;
  const auto length = static_cast<std::size_t>(entry.unpackedSize);
  // At least one byte, as for every extracted entry.
  auto* bytes = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
  if (bytes == nullptr) return false;
  if (!file.read(entry.dataOffset(), bytes, length) || crcOf(bytes, length) != entry.dataCrc) {
    std::free(bytes);
    return false;
  }
  data = bytes;
  size = static_cast<std::uint32_t>(length);
  return true;
}

}  // namespace rar
