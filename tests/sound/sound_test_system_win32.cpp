// The sound tests' system needs on Windows: a named pipe with instances
// kept listening for the next writer, the C library's environment and the
// loader's module table.
#include "sound_test_system.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace sound_test {

namespace {

constexpr DWORD kPipeBytes = 64 * 1024;
// Instances waiting for a writer: a writer may come before the test reads
// again, and it takes whichever instance it likes.
constexpr std::size_t kListeningInstances = 2;

enum class InstanceState { Listening, Connected, Broken };

InstanceState stateOf(HANDLE instance, DWORD& available) {
  available = 0;
  if (PeekNamedPipe(instance, nullptr, 0, nullptr, &available, nullptr)) return InstanceState::Connected;
  return GetLastError() == ERROR_BROKEN_PIPE ? InstanceState::Broken : InstanceState::Listening;
}

}  // namespace

struct CapturePipe::State {
  std::string name;
  std::vector<HANDLE> instances;  // oldest first

  bool addInstance(DWORD flags) {
    HANDLE instance = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND | flags,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 0,
                                       kPipeBytes, 0, nullptr);
    if (instance == INVALID_HANDLE_VALUE) return false;
    instances.push_back(instance);
    return true;
  }
};

CapturePipe::CapturePipe() : state_(std::make_unique<State>()) {
  static int pipes = 0;
  state_->name = "\\\\.\\pipe\\vt-sound-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++pipes);
  if (!state_->addInstance(FILE_FLAG_FIRST_PIPE_INSTANCE)) return;
  while (state_->instances.size() < kListeningInstances && state_->addInstance(0)) {
  }
}

CapturePipe::~CapturePipe() {
  for (HANDLE instance : state_->instances) CloseHandle(instance);
}

bool CapturePipe::ready() const { return state_->instances.size() == kListeningInstances; }

const std::string& CapturePipe::name() const { return state_->name; }

std::size_t CapturePipe::readSome(char* destination, std::size_t count, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeoutMs);
  std::vector<HANDLE>& instances = state_->instances;
  for (;;) {
    bool writer = false;
    std::size_t listening = 0;
    for (std::size_t i = 0; i < instances.size();) {
      DWORD available = 0;
      const InstanceState state = stateOf(instances[i], available);
      if (state == InstanceState::Broken) {
        CloseHandle(instances[i]);
        instances.erase(instances.begin() + std::ptrdiff_t(i));
        continue;
      }
      if (state == InstanceState::Connected && available > 0) {
        DWORD got = 0;
        const DWORD wanted = DWORD(count < available ? count : available);
        if (!ReadFile(instances[i], destination, wanted, &got, nullptr)) got = 0;
        return got;
      }
      writer = writer || state == InstanceState::Connected;
      if (state == InstanceState::Listening) ++listening;
      ++i;
    }
    for (; listening < kListeningInstances && state_->addInstance(0); ++listening) {
    }
    Sleep(1);
    if (!writer || GetTickCount64() >= deadline) return 0;
  }
}

void setEnvironment(const char* name, const char* value) {
  // The C runtime's copy, which it also passes on to the system's.
  _putenv_s(name, value);
}

void useDiskAudioOutput(const std::string& file) {
  setEnvironment("SDL_AUDIODRIVER", "disk");
  setEnvironment("SDL_DISKAUDIOFILE", file.c_str());
  // SDL 2 on Windows reads every variable into one shared buffer, and its
  // disk driver reads the delay after the file name: a delay would replace
  // the name. Without one the driver waits a block's duration per block.
  setEnvironment("SDL_DISKAUDIODELAY", "");
}

bool isLibraryLoaded(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

}  // namespace sound_test
