// Finding the saver's own pictures.
#include "shell/preview_picture.h"

#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "shell/settings_store.h"

std::string findSaverPicture(const std::string& fileName) {
  namespace fs = std::filesystem;
  const std::string programDirectory = platform::executableDirectory();
  const fs::path besideProgram = fs::path(programDirectory) / fileName;
  const fs::path inShare = fs::path(settings::defaultDataDirectory(programDirectory)) / fileName;
  std::error_code error;
  // Check errors land in the one error_code and count as absent; the share path is returned only
  // when it holds the file and the program's directory does not.
  if (!fs::is_regular_file(besideProgram, error) && fs::is_regular_file(inShare, error)) return inShare.string();
  return besideProgram.string();
}
