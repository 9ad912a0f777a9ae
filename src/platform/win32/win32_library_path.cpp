// Where a run-time library lies on Windows: NAME.dll in its directory.
#include "platform/platform.h"

namespace platform {

std::string libraryPath(const std::string& directory, const std::string& baseName) {
  return directory + "\\" + baseName + ".dll";
}

}  // namespace platform
