// Keeping the scan of the archive scanned last.
#include "resources/rar_scan_cache.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace rar {
namespace {

namespace fs = std::filesystem;

// Longer than a tick of the coarsest clock of a common file system (FAT:
// two seconds).
constexpr std::chrono::seconds kSettlingTime{3};

struct FileVersion {
  std::string path;  // absolute
  std::uintmax_t size = 0;
  fs::file_time_type modified;

  bool operator==(const FileVersion& other) const {
    return path == other.path && size == other.size && modified == other.modified;
  }
};

bool versionOf(const char* path, FileVersion& version) {
  std::error_code error;
  version.path = fs::absolute(path, error).string();
  if (error) return false;
  version.size = fs::file_size(path, error);
  if (error) return false;
  version.modified = fs::last_write_time(path, error);
  return !error;
}

struct KeptScan {
  FileVersion version;
  std::shared_ptr<const ArchiveScan> scan;
};

KeptScan kept;
std::uint64_t walks = 0;

}  // namespace

std::shared_ptr<const ArchiveScan> scanOf(const char* path) {
  if (path == nullptr) return nullptr;
  const fs::file_time_type now = fs::file_time_type::clock::now();
  FileVersion version;
  const bool known = versionOf(path, version);
  if (known && kept.scan && kept.version == version) return kept.scan;

  auto scan = std::make_shared<ArchiveScan>();
  ++walks;
  if (!scanArchive(path, *scan)) return nullptr;
  if (known && scan->archiveSize == version.size && version.modified <= now - kSettlingTime)
    kept = KeptScan{version, scan};
  return scan;
}

std::uint64_t archiveWalks() { return walks; }

}  // namespace rar
