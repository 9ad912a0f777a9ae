// The scan of an archive's block headers, walked once per version of the
// archive file rather than once per entry read.
//
// A scan is kept for the archive file scanned last and serves every later
// request for the same path while the file's size and modification time stay
// the same. A file changed within the same tick of the file system's clock
// can keep both, so a scan is kept only when the file's modification time was
// a settling time in the past at the moment the scan began: any later change
// then moves it. An archive written moments ago is scanned at every request
// until it has settled. Not for use from several threads at once.
#pragma once

#include <cstdint>
#include <memory>

#include "resources/rar_archive_scan.h"

namespace rar {

// The scan of the archive at path (scanArchive), or null where that fails.
std::shared_ptr<const ArchiveScan> scanOf(const char* path);

// How many times archive blocks have been walked since the program started.
std::uint64_t archiveWalks();

}  // namespace rar
