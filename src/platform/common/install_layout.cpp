// The installed directories, found from the program's own.
#include "platform/install_layout.h"

#include <filesystem>

namespace install_layout {

namespace {

std::string fromProgram(const std::string& programDirectory, const char* relative) {
  std::filesystem::path directory = (std::filesystem::path(programDirectory) / relative).lexically_normal();
  // "dir/." normalises to "dir/": the directory is named without the separator.
  if (!directory.has_filename() && directory.has_parent_path()) directory = directory.parent_path();
  return directory.string();
}

}  // namespace

std::string dataDirectory(const std::string& programDirectory) {
  return fromProgram(programDirectory, VT_DATA_FROM_PROGRAM);
}

std::string moduleDirectory(const std::string& programDirectory) {
  return fromProgram(programDirectory, VT_MODULE_FROM_PROGRAM);
}

}  // namespace install_layout
