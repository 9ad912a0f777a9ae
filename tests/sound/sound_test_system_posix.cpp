// The sound tests' system needs on POSIX systems: a FIFO in a fresh
// directory, setenv and dlopen's no-load probe.
#include "sound_test_system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace sound_test {

struct CapturePipe::State {
  std::string directory;
  std::string name;
  int reader = -1;
};

CapturePipe::CapturePipe() : state_(std::make_unique<State>()) {
  // A writer left without a reader gets an error instead of a signal.
  signal(SIGPIPE, SIG_IGN);
  std::string directory = (std::filesystem::temp_directory_path() / "vt-sound-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) return;
  state_->directory = directory;
  state_->name = directory + "/output";
  if (mkfifo(state_->name.c_str(), 0600) == 0) state_->reader = open(state_->name.c_str(), O_RDONLY | O_NONBLOCK);
}

CapturePipe::~CapturePipe() {
  if (state_->reader >= 0) close(state_->reader);
  if (state_->directory.empty()) return;
  unlink(state_->name.c_str());
  rmdir(state_->directory.c_str());
}

bool CapturePipe::ready() const { return state_->reader >= 0; }

const std::string& CapturePipe::name() const { return state_->name; }

std::size_t CapturePipe::readSome(char* destination, std::size_t count, int timeoutMs) {
  pollfd waiting{state_->reader, POLLIN, 0};
  if (poll(&waiting, 1, timeoutMs) <= 0) return 0;
  ssize_t n = ::read(state_->reader, destination, count);
  if (n == 0) usleep(1000);  // no writer: poll reports hang-up at once
  return n < 0 ? 0 : std::size_t(n);
}

void setEnvironment(const char* name, const char* value) { setenv(name, value, 1); }

void useDiskAudioOutput(const std::string& file) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pause between blocks
}

bool isLibraryLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

}  // namespace sound_test
