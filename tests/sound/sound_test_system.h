// What the sound tests need from the operating system: a pipe that SDL's
// disk audio driver writes as its output file, the process environment that
// SDL reads, and whether a library is loaded. The build picks one
// implementation per system (sound_test_system_posix.cpp or _win32.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace sound_test {

// A pipe with a name that a writer opens like a file. The writer waits
// while the pipe is full, so it advances only as fast as the test reads.
// Writers may come and go; what one left unread comes before the next one's.
class CapturePipe {
 public:
  CapturePipe();
  ~CapturePipe();
  CapturePipe(const CapturePipe&) = delete;
  CapturePipe& operator=(const CapturePipe&) = delete;

  bool ready() const;
  // The name a writer opens.
  const std::string& name() const;
  // Up to count bytes once the pipe has some. 0 after timeoutMs without
  // any, and at once when no writer has the pipe open.
  std::size_t readSome(char* destination, std::size_t count, int timeoutMs);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Sets a variable of the process environment, where both the C library
// and the system's own lookups see it.
void setEnvironment(const char* name, const char* value);

// Makes SDL's audio output the disk driver writing into the file (or pipe),
// as fast as the file takes it where this system's SDL allows that.
void useDiskAudioOutput(const std::string& file);

// Whether the library file at path is loaded in this process.
bool isLibraryLoaded(const std::string& path);

}  // namespace sound_test
