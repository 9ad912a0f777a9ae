// The sdd tool as a program: what `sdd pack` writes is a real RAR archive
// that both our reader (libunrar) and Debian's independent unar extract byte
// for byte, and `list` and `cat` behave as their command lines promise.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive_test_support.h"
#include "resources/rar_reader.h"

namespace {

using namespace archive_test;

// The tool's path is fixed when the tests are compiled, so these tests need the built sdd binary.
const std::string kSdd = VT_BINARY_DIR "/bin/sdd";

// Single quotes make the shell pass a path holding spaces as one word.
std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a shell command with stdout and stderr into files; the exit status.
int run(const std::string& command, const fs::path& out, const fs::path& err) {
  // std::system returns a wait status; a run that did not exit normally, such as one killed by a
  // signal, maps to -1, so it can never match the expected codes 0, 1 or 2.
  int status = std::system((command + " >" + shellQuoted(out) + " 2>" + shellQuoted(err)).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text(const fs::path& path) {
  rar::Bytes bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::size_t countOf(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  // The search restarts one past each match, so overlapping matches count: "aaa" holds "aa" twice.
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

// Files under root by their '/'-separated relative path.
std::map<std::string, rar::Bytes> filesUnder(const fs::path& root) {
  std::map<std::string, rar::Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Keys use '/' separators so they compare equal to tree_'s keys; directories are skipped,
    // which means an empty directory adds no entry.
    if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = readFile(entry.path());
  }
  return files;
}

class SddTool : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = work_.path() / "tree";
    archive_ = work_.path() / "data.sdd";
    out_ = work_.path() / "stdout";
    err_ = work_.path() / "stderr";
    tree_ = {
        {"top.txt", bytesOf("top level\n")},
        {"empty.dat", {}},
        {"scripts/intro0.txt", bytesOf("  camera\r\n\tkey V(1 2 3)\r\n")},
        {"meshes/deep/nested/blob.bin", patternBytes(70000, 11)},
        {"Textures/Panel.TGA", patternBytes(256)},
    };
    // tree_ is a map, so the files are written, and later checked, in sorted key order.
    for (const auto& [name, bytes] : tree_) writeFile(source_ / name, bytes);
  }

  int sdd(const std::string& arguments) { return run(shellQuoted(kSdd) + " " + arguments, out_, err_); }
  int pack() { return sdd("pack " + shellQuoted(archive_) + " " + shellQuoted(source_)); }

  TempDir work_;
  fs::path source_, archive_, out_, err_;
  std::map<std::string, rar::Bytes> tree_;
};

TEST_F(SddTool, PackListsEntriesSortedWithBackslashes) {
  ASSERT_EQ(pack(), 0) << text(err_);
  ASSERT_EQ(sdd("list " + shellQuoted(archive_)), 0) << text(err_);
  // The expected order is byte order: uppercase 'T' (0x54) sorts before every lowercase letter,
  // and each '/' of the tree comes back as a backslash.
  EXPECT_EQ(text(out_),
            "Textures\\Panel.TGA\n"
            "empty.dat\n"
            "meshes\\deep\\nested\\blob.bin\n"
            "scripts\\intro0.txt\n"
            "top.txt\n");
  EXPECT_EQ(text(err_), "");
}

TEST_F(SddTool, PackIsDeterministicAndSkipsItsOwnArchive) {
  ASSERT_EQ(pack(), 0);
  rar::Bytes first = readFile(archive_);
  fs::path inside = source_ / "data.sdd";
  // A copy of the first archive sits inside the tree being packed; packing onto that same path
  // must give identical bytes, so the output must not pack itself and must carry nothing that
  // varies from run to run.
  fs::copy_file(archive_, inside);
  ASSERT_EQ(sdd("pack " + shellQuoted(inside) + " " + shellQuoted(source_)), 0) << text(err_);
  EXPECT_EQ(readFile(inside), first);
}

TEST_F(SddTool, OurReaderExtractsEveryEntryByteForByte) {
  ASSERT_EQ(pack(), 0);
  for (const auto& [name, bytes] : tree_) {
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    // Names are asked for with '/' although the archive stores backslashes.
    ASSERT_TRUE(rar::extractEntry(archive_.c_str(), name.c_str(), "", data, size)) << name;
    EXPECT_EQ(rar::Bytes(data, data + size), bytes) << name;
    std::free(data);
  }
}

TEST_F(SddTool, UnarExtractsTheSameTreeAndFindsItIntact) {
  ASSERT_EQ(pack(), 0);
  fs::path extracted = work_.path() / "unar";
  // unar is run on the archive as an independent extractor, and the tree it writes into
  // `extracted` must equal the source tree file for file.
  ASSERT_EQ(run("unar -q -D -f -o " + shellQuoted(extracted) + " " + shellQuoted(archive_), out_, err_), 0) << text(err_);
  EXPECT_EQ(filesUnder(extracted), tree_);

  // lsar -t checks every entry; its summary must report all of them passed and none failed.
  ASSERT_EQ(run("lsar -t " + shellQuoted(archive_), out_, err_), 0) << text(out_) << text(err_);
  EXPECT_NE(text(out_).find(std::to_string(tree_.size()) + " passed, 0 failed"), std::string::npos) << text(out_);

  // Each entry as written: MS-DOS host, unpack version 2.0, stored.
  ASSERT_EQ(run("lsar -j " + shellQuoted(archive_), out_, err_), 0);
  std::string json = text(out_);
  // Each JSON property must appear once per entry; method 48 is 0x30, the stored method the writer
  // test also expects.
  EXPECT_EQ(countOf(json, "\"RAROS\": 0,"), tree_.size());
  EXPECT_EQ(countOf(json, "\"RARCompressionVersion\": 20,"), tree_.size());
  EXPECT_EQ(countOf(json, "\"RARCompressionMethod\": 48,"), tree_.size());
  EXPECT_EQ(countOf(json, "\"XADLastModificationDate\": \"2000-01-01 00:00:00"), tree_.size());
}

TEST_F(SddTool, CatWritesTheEntryOrFailsWithOneLine) {
  ASSERT_EQ(pack(), 0);
  // Both the case and the separators differ from the stored name, yet the entry is found.
  ASSERT_EQ(sdd("cat " + shellQuoted(archive_) + " MESHES/deep/nested/BLOB.BIN"), 0) << text(err_);
  EXPECT_EQ(readFile(out_), tree_["meshes/deep/nested/blob.bin"]);
  EXPECT_EQ(text(err_), "");

  // A missing entry, a RAR 3 archive and a missing archive file must each exit with 1, print
  // nothing on stdout, and print one newline-terminated line on stderr.
  const std::pair<fs::path, const char*> missing[] = {
      {archive_, "missing.txt"},
      {fixturePath("rar3-solid.rar"), "stest1.txt"},
      {work_.path() / "no-such.sdd", "top.txt"},
  };
  for (const auto& [archive, entry] : missing) {
    EXPECT_EQ(sdd("cat " + shellQuoted(archive) + " " + entry), 1) << entry;
    EXPECT_EQ(text(out_), "");
    std::string message = text(err_);
    EXPECT_EQ(countOf(message, "\n"), 1u) << message;
    // Checked before back(), which is undefined on an empty string.
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
  }
}

TEST_F(SddTool, FailuresAndUsage) {
  // A failed pack, whether its source is missing or a name is too long, must not leave an archive
  // behind.
  EXPECT_EQ(sdd("pack " + shellQuoted(archive_) + " " + shellQuoted(work_.path() / "absent")), 1);
  EXPECT_FALSE(fs::exists(archive_));

  writeFile(source_ / std::string(100, 'n'), bytesOf("too long a name"));
  EXPECT_EQ(pack(), 1);
  EXPECT_FALSE(fs::exists(archive_));
  EXPECT_NE(text(err_).find("longer than 99"), std::string::npos) << text(err_);

  EXPECT_EQ(sdd("list " + shellQuoted(fixturePath("README.md"))), 1);
  // Usage errors (no command, cat without an entry name, an unknown command) exit with 2, apart
  // from runtime failures, which exit with 1.
  EXPECT_EQ(sdd(""), 2);
  EXPECT_EQ(sdd("cat " + shellQuoted(archive_)), 2);
  EXPECT_EQ(sdd("unpack x y"), 2);
}

}  // namespace
