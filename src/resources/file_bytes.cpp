// Reading a file's bytes at any offset.
#include "resources/file_bytes.h"

// The size comes from seeking to the end. If that seek fails or tellg reports a negative position,
// the size stays 0, and every later read of one or more bytes is refused.
FileBytes::FileBytes(const char* path) : in_(path, std::ios::binary) {
  if (!in_.seekg(0, std::ios::end)) return;
  const std::streamoff end = in_.tellg();
  if (end >= 0) size_ = static_cast<std::uint64_t>(end);
}

bool FileBytes::read(std::uint64_t offset, void* destination, std::size_t count) {
  // Ordered so nothing wraps: offset <= size_ holds before the subtraction. Example: size 100,
  // offset 90, count 20 gives 20 > 10, so it is refused.
  if (offset > size_ || count > size_ - offset) return false;
  // Clears failbit or eofbit left by an earlier short read, which would otherwise make the seek
  // fail.
  in_.clear();
  if (!in_.seekg(static_cast<std::streamoff>(offset))) return false;
  in_.read(static_cast<char*>(destination), static_cast<std::streamsize>(count));
  return in_.gcount() == static_cast<std::streamsize>(count);
}
