// readKeyframes against scripts read from a "data.sdd" built in the test: the
// block grammar, skipped text, and blocks that end early or never end.
#include "direction/keyframe_track.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "direction/track_test_support.h"
#include "resources/archive_test_support.h"

namespace {

using namespace archive_test;
using namespace track_test;

// The fixture writes and opens the entry under this one name, so the stored name and the name
// passed to open always match.
const char* const kEntryName = "scenes\\keys.txt";

// Writes a one-entry archive holding `script`, reads one block from it and
// leaves the script open at the line after the block.
class KeyframeReaderTest : public ::testing::Test {
 protected:
  // Builds the archive in the temporary directory, which is current for the fixture's lifetime, so
  // opening by entry name finds it. A failed ASSERT here ends only this helper and the calling
  // test goes on, so nothing is read into the track.
  void read(const std::string& script) {
    writeFile(directory_.path() / ArchiveFile::kArchiveName, buildArchive({{kEntryName, bytesOf(script)}}));
    ASSERT_TRUE(script_.open(kEntryName));
    readKeyframes(track_, script_);
  }

  // Reads the line after the block, which shows where readKeyframes left the script's read
  // position.
  std::string nextLine() {
    char line[128];
    script_.readLine(line);
    return line;
  }

  // Declared before inDirectory_, so the directory exists before it is made current and is
  // destroyed only after the other members.
  TempDir directory_;
  CurrentDirectory inDirectory_{directory_.path()};
  ArchiveFile script_;
  KeyframeTrack track_;
};

// The leading spaces and the CR before LF on the position line are still read, a repeated
// attribute overwrites the earlier one, and attributes a block never names keep their defaults.
TEST_F(KeyframeReaderTest, ReadsEveryAttributeAndStopsAfterEndKeys) {
  read(
      "keyframe\n"
      "  position V(1 2 3)\r\n"
      "gradient V(4 5 6)\n"
      "quaternion Q(1 2 3 4)\n"
      "time 1.5\n"
      "time 2.5\n"
      "freeze\n"
      "end\n"
      "keyframe\n"
      "time 3\n"
      "end\n"
      "ENDKEYS\n"
      "fout 1 2\n");
  ASSERT_EQ(track_.keys.size(), 2u);
  const Keyframe& first = *track_.keys[0];
  expectNear(first.position, Vector3(1, 2, 3), 0);
  expectNear(first.gradient, Vector3(4, 5, 6), 0);
  expectNear(first.orientation, Quaternion(1, 2, 3, 4), 0);  // x, y, z, w in script order
  EXPECT_EQ(first.time, 2.5f) << "the later time line wins";
  EXPECT_TRUE(first.freeze);
  // No script line sets the control quaternions, so (0, 1, 0, 1) is what the reader leaves in
  // them.
  expectNear(first.inControl, Quaternion(0, 1, 0, 1), 0);
  expectNear(first.outControl, Quaternion(0, 1, 0, 1), 0);

  const Keyframe& second = *track_.keys[1];
  EXPECT_EQ(second.time, 3.0f);
  EXPECT_FALSE(second.freeze);
  expectNear(second.position, Vector3(0, 0, 0), 0);
  expectNear(second.orientation, Quaternion(0, 0, 0, 0), 0);

  EXPECT_EQ(nextLine(), "fout 1 2") << "the caller goes on after ENDKEYS";
}

// Attribute lines before the first keyframe line, between blocks and after an end line reach no
// key: the second block's key still has a zero orientation, not Q(5 5 5 5).
TEST_F(KeyframeReaderTest, TextOutsideKeyframeBlocksIsSkipped) {
  read(
      "a comment of sorts\n"
      "position V(9 9 9)\n"
      "time 7\n"
      "freeze\n"
      "keyframe\n"
      "time 1\n"
      "end\n"
      "\n"
      "quaternion Q(5 5 5 5)\n"
      "keyframe\n"
      "time 2\n"
      "end\n"
      "ENDKEYS\n");
  ASSERT_EQ(track_.keys.size(), 2u);
  for (const auto& key : track_.keys) {
    expectNear(key->position, Vector3(0, 0, 0), 0);
    expectNear(key->orientation, Quaternion(0, 0, 0, 0), 0);
    EXPECT_FALSE(key->freeze);
  }
  EXPECT_EQ(track_.keys[0]->time, 1.0f);
  EXPECT_EQ(track_.keys[1]->time, 2.0f);
}

// While a block is open, ENDKEYS and a nested keyframe line do not end it. The position after
// ENDKEYS lands in the first key, the first end line closes that key, and only the later ENDKEYS
// ends the read.
TEST_F(KeyframeReaderTest, EndKeysInsideAnOpenKeyframeDoesNotEndTheBlock) {
  read(
      "keyframe\n"
      "time 1\n"
      "ENDKEYS\n"
      "position V(1 1 1)\n"
      "keyframe\n"
      "end\n"
      "keyframe\n"
      "time 2\n"
      "end\n"
      "ENDKEYS\n"
      "after\n");
  ASSERT_EQ(track_.keys.size(), 2u);
  expectNear(track_.keys[0]->position, Vector3(1, 1, 1), 0);
  EXPECT_EQ(track_.keys[1]->time, 2.0f);
  EXPECT_EQ(nextLine(), "after");
}

// Parsing stops at the first word that is not a number: "soon" leaves time at 4, V(7 x 9) sets
// only x to 7, and Q(1 2) sets only x and y.
TEST_F(KeyframeReaderTest, NumbersThatDoNotParseKeepThePreviousValues) {
  read(
      "keyframe\n"
      "time 4\n"
      "time soon\n"
      "position V(1 2 3)\n"
      "position V(7 x 9)\n"
      "quaternion Q(1 2)\n"
      "end\n"
      "ENDKEYS\n");
  ASSERT_EQ(track_.keys.size(), 1u);
  EXPECT_EQ(track_.keys[0]->time, 4.0f);
  expectNear(track_.keys[0]->position, Vector3(7, 2, 3), 0);
  expectNear(track_.keys[0]->orientation, Quaternion(1, 2, 0, 0), 0);
}

// Of 5000 blocks only the first 4096 are kept, holding times 0 to 4095. The rest are still read
// through, so the script stops at the line after ENDKEYS.
TEST_F(KeyframeReaderTest, ATrackKeepsItsFirst4096KeysAndReadsPastTheRest) {
  std::string script;
  for (int i = 0; i < 5000; ++i) script += "keyframe\ntime " + std::to_string(i) + "\nend\n";
  read(script + "ENDKEYS\nafter\n");
  ASSERT_EQ(track_.keys.size(), 4096u);
  EXPECT_EQ(track_.keys.back()->time, 4095.0f);
  EXPECT_EQ(nextLine(), "after");
}

// Scripts that end before their terminators: the reader stops at the end of
// the data and keeps the keys it has, including one still open.
struct TruncatedCase {
  // Used as the suffix of the instantiated test's name.
  const char* name;
  std::string script;
  // The expected time of each key, in order; a key that never got a time line reads 0.
  std::vector<float> times;
};

// Reuses the fixture's archive and read helper with one script per parameter.
class TruncatedScriptTest : public KeyframeReaderTest, public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(TruncatedScriptTest, StopsAtTheEndOfTheData) {
  read(GetParam().script);
  ASSERT_EQ(track_.keys.size(), GetParam().times.size());
  for (std::size_t i = 0; i < track_.keys.size(); ++i) EXPECT_EQ(track_.keys[i]->time, GetParam().times[i]);
  // The reader has used up all the data rather than stopping at a terminator.
  EXPECT_TRUE(script_.atEnd());
}

// In KeyframeLineLast a keyframe line with no body still adds a key at time 0. In OverlongLines
// the time line with 300 zeros still reads as 6, and the 500-character line after the end line
// adds no key.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TruncatedScriptTest,
    ::testing::Values(TruncatedCase{"Empty", "", {}},
                      TruncatedCase{"NoEndKeys", "keyframe\ntime 1\nend\n", {1}},
                      TruncatedCase{"FinalLineWithoutLineFeed", "keyframe\ntime 1\nend\nstray", {1}},
                      TruncatedCase{"KeyframeNeverEnded", "keyframe\ntime 1\nend\nkeyframe\ntime 2\n", {1, 2}},
                      TruncatedCase{"KeyframeLineLast", "keyframe\ntime 1\nend\nkeyframe", {1, 0}},
                      TruncatedCase{"EndKeysWithoutLineFeed", "keyframe\ntime 1\nend\nENDKEYS", {1}},
                      TruncatedCase{"OverlongLines",
                                    "keyframe\ntime 6." + std::string(300, '0') + "\nend\n" +
                                        std::string(500, 'k') + "\n",
                                    {6}}),
    [](const ::testing::TestParamInfo<TruncatedCase>& testCase) { return std::string(testCase.param.name); });

// A default ArchiveFile was never opened, and reading from it leaves the track empty.
TEST(KeyframeReader, AnEntryThatDidNotOpenGivesNoKeys) {
  ArchiveFile closed;
  KeyframeTrack track;
  readKeyframes(track, closed);
  EXPECT_TRUE(track.keys.empty());
}

}  // namespace
