// Single-entry extraction and listing of RAR archives through libunrar.
#include "resources/rar_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "resources/rar_archive_scan.h"
#include "resources/rar_scan_cache.h"
#include "resources/rar_stored_entry.h"

// Last: libunrar's header defines LPARAM, HANDLE and friends as macros.
#include <unrar/dll.hpp>

namespace rar {
namespace {

// First buffer size for an entry; the header's size is only a hint.
constexpr std::size_t kInitialReserve = 1u << 20;

// RAR 2.0 writes dictionaries of at most 1 MiB. A larger one (the format
// has room for 4 MiB) is believed only of an archive at least as large.
constexpr std::uint64_t kLargestRar20Dictionary = 1u << 20;
// The RAR 1.5 and 2.0 methods code a match of at most a few hundred bytes
// in one bit or more, so what they pack unpacks to at most some two
// thousand times its size; twice that is the most an entry may claim.
constexpr std::uint64_t kLargestExpansion = 4096;

char foldForMatch(char c) {
  if (c == '\\' || c == '/') return '_';
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

// Collects the unpacked bytes of the one entry being extracted. libunrar
// also reports the data of entries it has to unpack on the way through a
// solid archive; those arrive while `collecting` is false and are ignored.
class EntrySink {
 public:
  EntrySink() = default;
  EntrySink(const EntrySink&) = delete;
  EntrySink& operator=(const EntrySink&) = delete;
  ~EntrySink() { std::free(data_); }

  bool begin(std::uint32_t expectedSize) {
    capacity_ = std::max<std::size_t>(1, std::min<std::size_t>(expectedSize, kInitialReserve));
    data_ = static_cast<unsigned char*>(std::malloc(capacity_));
    collecting_ = data_ != nullptr;
    return collecting_;
  }

  // False stops the extraction: too much data, or no memory for it.
  bool append(const unsigned char* bytes, std::size_t count) {
    if (!collecting_) return true;
    if (count > kMaxEntrySize - size_) return fail();
    if (size_ + count > capacity_) {
      std::size_t grown = capacity_;
      while (grown < size_ + count) grown *= 2;
      grown = std::min<std::size_t>(grown, kMaxEntrySize);
      auto* moved = static_cast<unsigned char*>(std::realloc(data_, grown));
      if (moved == nullptr) return fail();
      data_ = moved;
      capacity_ = grown;
    }
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
    return true;
  }

  void end() { collecting_ = false; }
  bool failed() const { return failed_; }
  std::size_t size() const { return size_; }

  // Hands the buffer over; the sink no longer owns it.
  unsigned char* release() {
    unsigned char* taken = data_;
    data_ = nullptr;
    return taken;
  }

 private:
  bool fail() {
    failed_ = true;
    collecting_ = false;
    return false;
  }

  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool collecting_ = false;
  bool failed_ = false;
};

// Data goes to the sink; volume changes and password requests are refused,
// which makes libunrar give up on split or encrypted entries quietly.
int CALLBACK onUnrarEvent(UINT message, LPARAM userData, LPARAM p1, LPARAM p2) {
  if (message != UCM_PROCESSDATA) return -1;
  auto* sink = reinterpret_cast<EntrySink*>(userData);
  if (sink == nullptr || p2 < 0) return -1;
  return sink->append(reinterpret_cast<const unsigned char*>(p1), static_cast<std::size_t>(p2)) ? 1 : -1;
}

// An open archive, closed when it goes out of scope.
class OpenArchive {
 public:
  OpenArchive(const char* path, unsigned mode, EntrySink* sink) {
    std::vector<char> name(path, path + std::strlen(path) + 1);
    RAROpenArchiveDataEx request{};
    request.ArcName = name.data();
    request.OpenMode = mode;
    request.Callback = onUnrarEvent;
    request.UserData = reinterpret_cast<LPARAM>(sink);
    handle_ = RAROpenArchiveEx(&request);
    if (request.OpenResult != ERAR_SUCCESS && handle_ != nullptr) {
      RARCloseArchive(handle_);
      handle_ = nullptr;
    }
  }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;
  ~OpenArchive() {
    if (handle_ != nullptr) RARCloseArchive(handle_);
  }

  bool isOpen() const { return handle_ != nullptr; }
  HANDLE handle() const { return handle_; }

  // The next header, with its names terminated; ERAR_END_ARCHIVE at the end.
  int readHeader(RARHeaderDataEx& header) {
    int result = RARReadHeaderEx(handle_, &header);
    header.FileName[sizeof header.FileName - 1] = '\0';
    return result;
  }

 private:
  HANDLE handle_ = nullptr;
};

bool isDirectory(const RARHeaderDataEx& header) { return (header.Flags & RHDF_DIRECTORY) != 0; }

bool isSupportedVersion(unsigned version) { return version >= kOldestUnpackVersion && version <= kNewestUnpackVersion; }

// ---- What libunrar may be asked to do ----------------------------------------
//
// libunrar allocates the dictionary an entry declares before it unpacks the
// entry, and unpacks every solid entry it steps over. So before it opens
// the archive, the scan of the block headers must show that every entry
// declares a dictionary and an unpacked size that the archive's own size
// can justify, and that every entry on the way to the wanted one can be
// stepped over cheaply: by seeking past it, or, for a solid entry, by
// unpacking it with the methods this reader supports.

std::uint64_t dictionaryLimit(std::uint64_t archiveSize) { return std::max(kLargestRar20Dictionary, archiveSize); }

bool declaresTooMuch(const ScannedEntry& entry, std::uint64_t archiveSize) {
  const bool expandsTooFar = entry.packedSize <= UINT64_MAX / kLargestExpansion &&
                             entry.unpackedSize > entry.packedSize * kLargestExpansion;
  return entry.dictionarySize > dictionaryLimit(archiveSize) || expandsTooFar;
}

// Unpacked from this one archive file, an encrypted entry only with a
// password.
bool canUnpack(const ScannedEntry& entry, bool withPassword) {
  return isSupportedVersion(entry.unpackVersion) && (withPassword || !entry.encrypted) && !entry.split;
}

// The index of the first file entry named entryName, or nothing when the
// archive must not reach it: no such entry, a refused one, or a hostile
// header.
std::optional<std::size_t> entryToExtract(const ArchiveScan& scan, const char* entryName, bool withPassword) {
  for (const ScannedEntry& entry : scan.entries)
    if (declaresTooMuch(entry, scan.archiveSize)) return std::nullopt;
  for (std::size_t index = 0; index < scan.entries.size(); ++index) {
    const ScannedEntry& entry = scan.entries[index];
    if (!entry.directory && entryNamesMatch(entry.name.c_str(), entryName)) {
      if (!canUnpack(entry, withPassword) || entry.unpackedSize > kMaxEntrySize) return std::nullopt;
      return index;
    }
    if (entry.solid && !entry.directory && !canUnpack(entry, withPassword)) return std::nullopt;
  }
  return std::nullopt;
}

std::uint64_t joined(unsigned int high, unsigned int low) { return std::uint64_t{high} << 32 | low; }

// libunrar's header is the one the scan saw at that place, and what libunrar
// says it costs to unpack stays within the bound as well.
bool agrees(const RARHeaderDataEx& header, const ScannedEntry& entry, std::uint64_t archiveSize) {
  const bool solid = (header.Flags & RHDF_SOLID) != 0;
  return header.UnpVer == entry.unpackVersion && isDirectory(header) == entry.directory &&
         joined(header.PackSizeHigh, header.PackSize) == entry.packedSize &&
         joined(header.UnpSizeHigh, header.UnpSize) == entry.unpackedSize && (!solid || entry.solid) &&
         (entry.directory || std::uint64_t{header.DictSize} * 1024 <= dictionaryLimit(archiveSize));
}

// Unpacks the entry whose header was just read into the sink.
bool unpackCurrent(OpenArchive& archive, const RARHeaderDataEx& header, EntrySink& sink) {
  if (header.UnpSizeHigh != 0 || header.UnpSize > kMaxEntrySize) return false;
  if (!sink.begin(header.UnpSize)) return false;
  int result = RARProcessFile(archive.handle(), RAR_TEST, nullptr, nullptr);
  sink.end();
  return result == ERAR_SUCCESS && !sink.failed() && sink.size() == header.UnpSize;
}

}  // namespace

bool entryNamesMatch(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (foldForMatch(*a) != foldForMatch(*b)) return false;
    if (*a == '\0') return true;
  }
}

namespace {

bool extractCheckedEntry(const char* archivePath, const char* entryName, const char* password,
                         unsigned char*& data, std::uint32_t& size) {
  if (archivePath == nullptr || entryName == nullptr || entryName[0] == '\0') return false;
  const std::shared_ptr<const ArchiveScan> kept = scanOf(archivePath);
  if (!kept) return false;
  const ArchiveScan& scan = *kept;
  const bool withPassword = password != nullptr && password[0] != '\0';
  const std::optional<std::size_t> wanted = entryToExtract(scan, entryName, withPassword);
  if (!wanted) return false;
  if (isReadableStraight(scan, *wanted)) return readStraight(archivePath, scan.entries[*wanted], data, size);

  EntrySink sink;
  OpenArchive archive(archivePath, RAR_OM_EXTRACT, &sink);
  if (!archive.isOpen()) return false;
  if (withPassword) {
    std::vector<char> secret(password, password + std::strlen(password) + 1);
    RARSetPassword(archive.handle(), secret.data());
  }

  // Header by header in step with the scan: anything libunrar reads
  // differently ends the extraction before it unpacks.
  RARHeaderDataEx header{};
  for (std::size_t index = 0; index <= *wanted; ++index) {
    if (archive.readHeader(header) != ERAR_SUCCESS || !agrees(header, scan.entries[index], scan.archiveSize))
      return false;
    if (index < *wanted) {
      if (RARProcessFile(archive.handle(), RAR_SKIP, nullptr, nullptr) != ERAR_SUCCESS) return false;
      continue;
    }
    if (!entryNamesMatch(header.FileName, entryName) || !unpackCurrent(archive, header, sink)) return false;
    size = static_cast<std::uint32_t>(sink.size());
    data = sink.release();
    return true;
  }
  return false;
}

}  // namespace

bool extractEntry(const char* archivePath, const char* entryName, const char* password,
                  unsigned char*& data, std::uint32_t& size) {
  // libunrar allocates with operator new: memory it cannot have refuses the
  // entry like any other failure.
  try {
    return extractCheckedEntry(archivePath, entryName, password, data, size);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool listEntries(const char* archivePath, std::vector<std::string>& names) {
  if (archivePath == nullptr) return false;
  // libunrar reads only block headers that the scan has walked: it
  // dereferences null on a RAR 5 archive header whose metadata record names
  // nothing, for one.
  if (!scanOf(archivePath)) return false;
  // Opened for its headers only: libunrar steps over every entry, solid or
  // not, without unpacking it, so no header here can cost memory.
  OpenArchive archive(archivePath, RAR_OM_LIST, nullptr);
  if (!archive.isOpen()) return false;

  RARHeaderDataEx header{};
  while (archive.readHeader(header) == ERAR_SUCCESS) {
    if (!isDirectory(header) && header.FileName[0] != '\0') {
      std::string name = header.FileName;
      std::replace(name.begin(), name.end(), '/', '\\');
      names.push_back(name);
    }
    if (RARProcessFile(archive.handle(), RAR_SKIP, nullptr, nullptr) != ERAR_SUCCESS) break;
  }
  return true;
}

}  // namespace rar
