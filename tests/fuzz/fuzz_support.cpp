// The fuzz targets' scratch directory, data archives and OpenGL context.
#include "fuzz_support.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"
#include "shell/gl_setup.h"
#include "state/settings.h"

namespace fuzz {
namespace {

constexpr char kEntryMarker[] = "@@ ";
constexpr std::size_t kEntryMarkerLength = sizeof kEntryMarker - 1;
constexpr int kWindowWidth = 64;
constexpr int kWindowHeight = 48;

std::string scratchDirectory;

void removeScratchDirectory() {
  std::error_code ignored;
  if (!scratchDirectory.empty()) std::filesystem::remove_all(scratchDirectory, ignored);
}

[[noreturn]] void giveUp(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::exit(2);
}

bool storable(const std::string& name, const rar::Bytes& data) {
  rar::Bytes header;
  std::string error;
  return rar::storedFileHeader(name, data.data(), data.size(), header, error);
}

void addEntry(std::vector<rar::StoredEntry>& entries, std::string name, const std::uint8_t* begin,
              const std::uint8_t* end) {
  rar::StoredEntry entry{std::move(name), rar::Bytes(begin, end)};
  if (storable(entry.name, entry.data)) entries.push_back(std::move(entry));
}

// libFuzzer's options that name files or directories.
constexpr const char* kPathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-features_dir=",
                                        "-merge_control_file="};

std::string absolute(const std::string& directory, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : directory + "/" + path;
}

std::string withAbsolutePath(const std::string& directory, const std::string& arg) {
  if (arg.empty() || arg[0] != '-') return absolute(directory, arg);
  for (const char* option : kPathOptions) {
    const std::size_t length = std::strlen(option);
    if (arg.compare(0, length, option) == 0) return option + absolute(directory, arg.substr(length));
  }
  return arg;
}

void makePathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> rewritten;
  static std::vector<char*> pointers;
  const std::string directory = std::filesystem::current_path().string();
  for (int i = 0; i < *argc; ++i) rewritten.push_back(i == 0 ? (*argv)[i] : withAbsolutePath(directory, (*argv)[i]));
  for (std::string& arg : rewritten) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
}

// Keeps every library loaded now (the OpenGL driver among them) until the
// very end of the process: the driver's caches, filled as inputs are drawn,
// stay reachable for the leak check at exit instead of vanishing with it.
void pinLoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

void enterScratchDirectory(int* argc, char*** argv) {
  makePathsAbsolute(argc, argv);
  std::error_code error;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "vantorel-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) giveUp("no scratch directory");
  scratchDirectory = pattern;
  std::atexit(removeScratchDirectory);
}

std::vector<rar::StoredEntry> splitEntries(const std::uint8_t* data, std::size_t size, const char* firstName) {
  std::vector<rar::StoredEntry> entries;
  const std::uint8_t* const end = data + size;
  std::string name = firstName;
  const std::uint8_t* entryStart = data;
  for (const std::uint8_t* line = data; line < end;) {
    const auto* lineEnd = static_cast<const std::uint8_t*>(std::memchr(line, '\n', end - line));
    if (lineEnd == nullptr) lineEnd = end;
    const std::size_t length = lineEnd - line;
    if (length >= kEntryMarkerLength && std::memcmp(line, kEntryMarker, kEntryMarkerLength) == 0) {
      addEntry(entries, name, entryStart, line);
      name.assign(reinterpret_cast<const char*>(line) + kEntryMarkerLength, length - kEntryMarkerLength);
      if (!name.empty() && name.back() == '\r') name.pop_back();
      entryStart = lineEnd < end ? lineEnd + 1 : end;
    }
    line = lineEnd < end ? lineEnd + 1 : end;
  }
  addEntry(entries, name, entryStart, end);
  return entries;
}

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) giveUp("cannot write into the scratch directory");
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) giveUp("cannot write into the scratch directory");
}

void writeDataArchive(const std::vector<rar::StoredEntry>& entries) {
  rar::Bytes archive;
  std::string error;
  if (!rar::buildStoredArchive(entries, archive, error)) giveUp(error.c_str());
  writeFile("data.sdd", archive.data(), archive.size());
}

void writeDataArchive(const char* entryName, const std::uint8_t* data, std::size_t size) {
  writeDataArchive({rar::StoredEntry{entryName, rar::Bytes(data, data + size)}});
}

GlInputScope::GlInputScope() {
  firstList_ = glGenLists(1);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  firstTexture_ = texture;
}

GlInputScope::~GlInputScope() {
  glFinish();
  const GLuint lastList = glGenLists(1);
  if (firstList_ != 0 && lastList >= firstList_)
    glDeleteLists(firstList_, static_cast<GLsizei>(lastList - firstList_ + 1));
  GLuint lastTexture = 0;
  glGenTextures(1, &lastTexture);
  if (lastTexture >= firstTexture_) {
    std::vector<GLuint> textures;
    for (GLuint name = firstTexture_; name <= lastTexture; ++name) textures.push_back(name);
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  }
}

void startHeadlessGl() {
  unsetenv("DISPLAY");
  settings::Width = kWindowWidth;
  settings::Height = kWindowHeight;
  if (!platform::start({platform::BackendKind::Headless, kWindowWidth, kWindowHeight, 30.0}))
    giveUp("no headless backend");
  const char* className = "FuzzWindow";
  platform::registerClass({className, nullptr, true});
  platform::WindowSpec spec;
  spec.className = className;
  spec.title = "fuzz";
  spec.width = kWindowWidth;
  spec.height = kWindowHeight;
  const platform::WindowHandle window = platform::createWindow(spec);
  if (window == 0 || !platform::choosePixelFormat(window, platform::PixelFormatRequest{})) giveUp("no window");
  const std::uintptr_t context = platform::createGlContext(window);
  if (context == 0 || !platform::makeCurrent(window, context)) giveUp("no OpenGL context");
  setupGl();
  pinLoadedLibraries();
}

}  // namespace fuzz
