// Random access to the bytes of a file that is open for reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>

class FileBytes {
 public:
  explicit FileBytes(const char* path);

  bool isOpen() const { return in_.is_open(); }
  // The file's size when it was opened.
  std::uint64_t size() const { return size_; }

  // Copies count bytes from offset; false, with the destination in an
  // unknown state, when they do not all lie inside the file.
  bool read(std::uint64_t offset, void* destination, std::size_t count);

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};
