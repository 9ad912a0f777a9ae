// Adding the saver to the programs list of ~/.xscreensaver.
#include "shell/xscreensaver_list.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Matched only at the very start of a line, so an indented "programs:" is not found; its length is
// also where the value starts on that line.
constexpr std::string_view kResource = "programs:";
// Compared with the last path component of each hack's command, and returned as the command itself
// when startedAs is empty.
constexpr std::string_view kProgramName = "vantorel";
// xscreensaver's own files are a few tens of kilobytes.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

// '\r' counts as blank so that lines of a file with CRLF endings trim to the same text as LF
// lines.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A line of the text: from begin to end, the offset of its '\n' (or of the
// text's end).
struct Line {
  std::size_t begin;
  std::size_t end;
};

// For begin equal to text.size() this gives the empty line {size, size}.
Line lineAt(const std::string& text, std::size_t begin) {
  const std::size_t newline = text.find('\n', begin);
  return {begin, newline == std::string::npos ? text.size() : newline};
}

// Steps past each newline with line.end + 1; the first matching line wins, so a later duplicate
// resource is ignored. Example: in "a\nprograms: x" it finds {2, 13}.
bool findProgramsLine(const std::string& text, Line& found) {
  for (std::size_t begin = 0; begin < text.size();) {
    const Line line = lineAt(text, begin);
    if (std::string_view(text).substr(line.begin, line.end - line.begin).substr(0, kResource.size()) == kResource) {
      found = line;
      return true;
    }
    begin = line.end + 1;
  }
  return false;
}

// The resource's value: its first line after the name and every line a
// trailing backslash continues it with, without those backslashes.
std::string resourceValue(const std::string& text, Line line) {
  std::string value;
  std::size_t begin = line.begin + kResource.size();
  // Each piece is trimmed before the backslash test, so a continuation backslash followed by
  // spaces still counts. Example: the lines "programs: A\n\" and "  B" give the value "A\nB",
  // where \n is two characters.
  for (;;) {
    std::string_view piece = trim(std::string_view(text).substr(begin, line.end - begin));
    const bool continued = !piece.empty() && piece.back() == '\\';
    if (continued) piece.remove_suffix(1);
    value += piece;
    // A continuation backslash on the text's last line ends the value instead of reading past the
    // end.
    if (!continued || line.end >= text.size()) return value;
    line = lineAt(text, line.end + 1);
    begin = line.begin;
  }
}

// Whether one hack of the list runs a program named vantorel, wherever it
// lies: "- GL: "Label" /opt/bin/vantorel --root" does.
bool runsThisProgram(std::string_view entry) {
  entry = trim(entry);
  if (!entry.empty() && entry.front() == '-') entry = trim(entry.substr(1));
  const std::size_t colon = entry.find(':');
  // The colon is taken as the visual prefix only when it comes before the first blank or quote, so
  // in "\"A: B\" cmd" it belongs to the label and is left alone.
  if (colon != std::string_view::npos && colon < entry.find_first_of(" \t\"")) entry = trim(entry.substr(colon + 1));
  if (!entry.empty() && entry.front() == '"') {
    const std::size_t close = entry.find('"', 1);
    // A label with no closing quote makes the entry no match.
    if (close == std::string_view::npos) return false;
    entry = trim(entry.substr(close + 1));
  }
  // The command's first word. Quotes are stripped before the directory is dropped, so
  // "'/opt/bin/vantorel' --root", as hackCommand may write it, gives "vantorel".
  std::string_view program = entry.substr(0, entry.find_first_of(" \t"));
  while (!program.empty() && (program.front() == '\'' || program.front() == '"')) program.remove_prefix(1);
  while (!program.empty() && (program.back() == '\'' || program.back() == '"')) program.remove_suffix(1);
  const std::size_t slash = program.rfind('/');
  if (slash != std::string_view::npos) program.remove_prefix(slash + 1);
  return program == kProgramName;
}

bool listsThisProgram(const std::string& value) {
  constexpr std::string_view separator = "\\n";
  // The list is split at the two characters backslash-n. The <= also checks the piece after the
  // last separator, which is empty when the value ends in one. Example: "A\nB" of size 4 checks
  // "A", then "B", then stops at begin 6.
  for (std::size_t begin = 0; begin <= value.size();) {
    std::size_t end = value.find(separator, begin);
    if (end == std::string::npos) end = value.size();
    if (runsThisProgram(std::string_view(value).substr(begin, end - begin))) return true;
    begin = end + separator.size();
  }
  return false;
}

bool readWholeFile(const fs::path& file, std::string& text) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // A file_size error counts as unreadable. The size is checked again after reading because the
  // file can grow between the two steps.
  if (error || size > kMaxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && text.size() <= kMaxFileBytes;
}

bool replaceFile(const fs::path& file, const std::string& text) {
  std::error_code error;
  // The temporary sits beside the file, so the rename below replaces it in one step within the
  // same directory.
  const fs::path temporary = file.parent_path() / (file.filename().string() + ".vantorel-new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  // Copies the original's permission bits onto the temporary. Failures here go unreported, because
  // the rename sets the same error code again.
  fs::permissions(temporary, fs::status(file, error).permissions(), error);
  fs::rename(temporary, file, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

bool needsShellQuotes(const std::string& text) {
  for (char c : text) {
    // Any byte outside letters, digits and "/._+-" asks for quoting: "/opt/bin/vantorel" stays
    // bare, "/opt/my saver/vantorel" does not.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("/._+-").find(c) != std::string_view::npos;
    if (!plain) return true;
  }
  return false;
}

}  // namespace

ProgramsListChange addToProgramsList(std::string& text, const std::string& command) {
  Line line{};
  if (!findProgramsLine(text, line)) return ProgramsListChange::NoList;
  if (listsThisProgram(resourceValue(text, line))) return ProgramsListChange::AlreadyListed;

  // The entry ends in a literal backslash-n. Each branch below follows it with a continuation
  // backslash when older hacks come after it, which makes it the list's first hack.
  const std::string entry = "GL: \t\t\t\t" + command + " --root\t\t\t    \\n";
  const std::string_view rest =
      trim(std::string_view(text).substr(line.begin + kResource.size(), line.end - line.begin - kResource.size()));
  if (rest == "\\") {
    // As xscreensaver writes it: the name alone, the hacks on the lines below.
    text.insert(line.end, "\n" + entry + "\\");
  } else {
    // An empty list, or hacks on the resource's own line: the name gets a
    // line of its own, the new entry the next, and what was there follows.
    std::string replacement = std::string(kResource) + "\t\\\n" + entry;
    // Example: "programs: A" becomes "programs:\t\", then the entry line ending in "\n\", then
    // "\t\t\t\tA". With an empty rest the entry ends the list with its bare \n.
    if (!rest.empty()) replacement += "\\\n\t\t\t\t" + std::string(rest);
    text.replace(line.begin, line.end - line.begin, replacement);
  }
  return ProgramsListChange::Added;
}

int addToXscreensaverFile(const fs::path& file, const std::string& command) {
  std::error_code error;
  // is_regular_file follows symbolic links, so a link to a regular file passes; a status error
  // counts as no file.
  if (!fs::is_regular_file(file, error)) {
    std::fprintf(stderr,
                 "vantorel: there is no %s yet: open xscreensaver-settings once (it writes that file), "
                 "then run this again\n",
                 file.string().c_str());
    return 1;
  }
  // Through a symbolic link the file it names is the one to change.
  const fs::path target = fs::canonical(file, error);
  std::string text;
  if (error || !readWholeFile(target, text)) {
    std::fprintf(stderr, "vantorel: cannot read %s\n", file.string().c_str());
    return 1;
  }
  // Only Added goes on to rewrite the file; an already listed saver returns 0 without writing
  // anything.
  switch (addToProgramsList(text, command)) {
    case ProgramsListChange::AlreadyListed:
      std::printf("vantorel: %s already lists vantorel\n", file.string().c_str());
      return 0;
    case ProgramsListChange::NoList:
      std::fprintf(stderr, "vantorel: %s has no programs list to add to: add \"%s --root\" in xscreensaver-settings\n",
                   file.string().c_str(), command.c_str());
      return 1;
    case ProgramsListChange::Added:
      break;
  }
  if (!replaceFile(target, text)) {
    std::fprintf(stderr, "vantorel: cannot write %s\n", file.string().c_str());
    return 1;
  }
  std::printf("vantorel: added \"%s --root\" to the hacks of %s; choose Vantorel in xscreensaver-settings\n",
              command.c_str(), file.string().c_str());
  return 0;
}

std::string hackCommand(const std::string& startedAs) {
  if (startedAs.empty()) return std::string(kProgramName);
  // A bare name is kept as it is, so xscreensaver looks it up on its own PATH.
  if (startedAs.find('/') == std::string::npos) return startedAs;
  std::error_code error;
  // Resolved against the current directory now; lexically_normal drops "." and ".." without
  // touching the filesystem. Example: "./bin/vantorel" run from /home/u gives
  // "/home/u/bin/vantorel".
  const std::string path = fs::absolute(startedAs, error).lexically_normal().string();
  if (!needsShellQuotes(path)) return path;
  std::string quoted = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen): "/a/it's" gives '/a/it'\''s'.
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int installXscreensaverEntry(const std::string& startedAs) {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, so the file is never looked for relative to the current
  // directory.
  if (home == nullptr || *home == '\0') {
    std::fprintf(stderr, "vantorel: HOME is not set, so there is no ~/.xscreensaver to add to\n");
    return 1;
  }
  return addToXscreensaverFile(fs::path(home) / ".xscreensaver", hackCommand(startedAs));
}
