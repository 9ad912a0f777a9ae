// Services that are the same on every POSIX backend: libraries, directories,
// the web opener.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

extern char** environ;

namespace platform {

std::string libraryPath(const std::string& directory, const std::string& baseName) {
  return directory + "/lib" + baseName + ".so";
}

LibraryHandle loadLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* libraryFunction(LibraryHandle library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void freeLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

bool setCurrentDirectory(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string executableDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return currentDirectory();
  std::string path(buffer, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

namespace {

// Every place $PATH offers for the program, in its order.
std::vector<std::string> candidatesOnPath(const std::string& program) {
  std::vector<std::string> candidates;
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = directories.find(':', start);
    std::string directory = directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
    candidates.push_back((directory.empty() ? std::string(".") : directory) + "/" + program);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return candidates;
}

// Tells the waiting parent through the pipe why the opener did not start.
void reportFailure(int fd) {
  int error = errno;
  ssize_t ignored = write(fd, &error, sizeof error);
  (void)ignored;
}

}  // namespace

bool openUrl(const std::string& url) {
  // The desktop's opener, started as a grandchild: the child that starts it
  // ends at once and is waited for here, so the opener belongs to init and
  // never lingers as a zombie of ours, and no other child of the process is
  // touched. Whether the opener could be started comes back through a pipe
  // that its exec closes. After fork only async-signal-safe calls are made,
  // so everything is prepared before it.
  const std::vector<std::string> candidates = candidatesOnPath("xdg-open");
  std::vector<const char*> paths;
  for (const std::string& candidate : candidates) paths.push_back(candidate.c_str());
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t child = fork();
  if (child == 0) {
    const pid_t opener = fork();
    if (opener == 0) {
      for (const char* path : paths) execve(path, const_cast<char* const*>(argv), environ);
      reportFailure(report[1]);
      _exit(127);
    }
    if (opener < 0) reportFailure(report[1]);
    _exit(0);
  }
  close(report[1]);
  bool started = false;
  if (child > 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    started = got == 0;  // closed by a successful exec, nothing written
  }
  close(report[0]);
  return started;
}

}  // namespace platform
