// Offline frames need the headless backend, which Windows builds do not
// have: platform::start refuses it, and these report that no frame is kept.
#include "platform/headless/headless.h"

namespace platform::headless {

bool recordFrames(const std::string&, std::uint64_t) { return false; }
std::uint64_t framesWritten() { return 0; }
bool frameOutputFailed() { return true; }

}  // namespace platform::headless
