// World files, the world list and environments read from scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless_fixture.h"
#include "resources/load_progress.h"
#include "resources/scoped_data_archive.h"
#include "world/environment.h"
#include "world/sphere.h"
#include "world/world.h"
#include "world/world_file.h"

namespace {

using archive_test::ScopedDataArchive;

// Worlds keep pointers to the environments' pass lists, so TearDown deletes the worlds before the
// environments. The progress window is cleared before the headless platform is torn down.
class WorldListTest : public headless_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setLoadProgressWindow(makeGlWindow());
  }
  void TearDown() override {
    deleteWorlds(worlds);
    deleteEnvironments(environments);
    deleteObjects(list);
    setLoadProgressWindow(0);
    HeadlessTest::TearDown();
  }
  // What a test loads; freed after it.
  EnvironmentList environments;
  WorldList worlds;
  ObjectList list;

  static long progressMessages() {
    return std::count_if(headless_test::received().begin(), headless_test::received().end(),
                         [](const platform::Message& m) { return m.message == kLoadProgressMessage; });
  }
};

// A line is classed by its prefix, so "spherex", "starship" and "ps" match. The match is
// case-sensitive and must start at the first character, so "endworld" and a leading tab give
// Other.
TEST(WorldLines, ClassifiedByTheirFirstCharacters) {
  const std::pair<const char*, WorldLine> cases[] = {
      {"sphere", WorldLine::Sphere},         {"spherex", WorldLine::Sphere},
      {"billboard", WorldLine::Billboard},   {"flare", WorldLine::Flare},
      {"mesh", WorldLine::Mesh},             {"flame", WorldLine::Flame},
      {"psyche", WorldLine::ParticleSystem}, {"ps", WorldLine::ParticleSystem},
      {"stars", WorldLine::Stars},           {"starship", WorldLine::Stars},
      {"ENDWORLD", WorldLine::EndWorld},     {"geometry meshes\\a.dat", WorldLine::Geometry},
      {"dir x", WorldLine::Dir},             {"endworld", WorldLine::Other},
      {"", WorldLine::Other},                {"\tsphere", WorldLine::Other},
  };
  for (const auto& [line, kind] : cases) EXPECT_EQ(classifyLine(line), kind) << line;
}

// Reading stops at ENDWORLD, so the later "late" block never becomes an object. Each object block
// sends one progress message.
TEST_F(WorldListTest, OneSphereBlockGivesOneObjectAndOneProgressMessage) {
  ScopedDataArchive archive({{"w.txt", "sphere\nbegin earth\nradius 5\nend\nENDWORLD\nsphere\nbegin late\nend\n"}});
  readWorldFile(list, "w.txt");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list[0]->name, "earth");
  EXPECT_EQ(progressMessages(), 1);
}

// Only the geometry line and the billboard block send messages. The dir line, the unknown line and
// the blank line send none.
TEST_F(WorldListTest, UnknownLinesSendNothingAndGeometrySendsOne) {
  ScopedDataArchive archive({{"w.txt", "dir scenes\nhello\n\ngeometry meshes\\none.dat\nbillboard\nbegin\nend\n"}});
  readWorldFile(list, "w.txt");  // no ENDWORLD: the end of the data ends it
  EXPECT_EQ(progressMessages(), 2);
}

// env.txt gives "deep" a first pass and "far" a post pass. In worlds.txt, the junk before the
// first world is skipped, and "system" sets the flag. "objects" reads a.txt and then b.txt, so
// planet, moon and stray come out in that order. The moon's parent is found in the other file, and
// an unknown parent stays null. A world without env gets empty pass lists, not null ones. Anything
// after WORLD_END is not read.
TEST_F(WorldListTest, WorldsReadTheirFilesInOrderAndParentsResolveAcrossThem) {
  ScopedDataArchive archive({
      {"env.txt", "env deep\nfirstpass sky.txt\nend\nenv far\npostpass sky.txt\nend\nENV_END\n"},
      {"sky.txt", "sphere\nbegin sky\nenv\nend\nENDWORLD\n"},
      {"a.txt", "sphere\nbegin planet\nend\nENDWORLD\n"},
      {"b.txt", "sphere\nbegin moon\nparent planet\nend\nsphere\nbegin stray\nparent nowhere\nend\nENDWORLD\n"},
      {"worlds.txt",
       "junk outside\nworld system\nsystem\nenv deep\nscenedir scenes\\system\\\nobjects a.txt\nobjects b.txt\nend\n"
       "world bare\nend\nWORLD_END\nworld never\nend\n"},
  });
  loadEnvironments(environments, "env.txt");
  ASSERT_EQ(environments.size(), 2u);
  EXPECT_STREQ(environments[0]->name, "deep");
  EXPECT_EQ(environments[0]->firstPass.size(), 1u);
  EXPECT_TRUE(environments[0]->postPass.empty());
  EXPECT_TRUE(environments[1]->firstPass.empty());
  EXPECT_EQ(environments[1]->postPass.size(), 1u);

  loadWorlds(worlds, environments, "worlds.txt");
  ASSERT_EQ(worlds.size(), 2u);
  World& system = *worlds[0];
  EXPECT_STREQ(system.name, "system");
  EXPECT_TRUE(system.system);
  EXPECT_STREQ(system.sceneDir, "scenes\\system\\");
  EXPECT_EQ(system.firstPass, &environments[0]->firstPass);
  ASSERT_EQ(system.objects.size(), 3u);
  EXPECT_EQ(system.objects[1]->parent, system.objects[0]);
  EXPECT_EQ(system.objects[2]->parent, nullptr);

  World& bare = *worlds[1];
  EXPECT_FALSE(bare.system);
  EXPECT_STREQ(bare.sceneDir, "");
  EXPECT_TRUE(bare.firstPass->empty());
  EXPECT_TRUE(bare.postPass->empty());
  EXPECT_EQ(findWorldByName(worlds, "bare"), &bare);
  EXPECT_EQ(findWorldByName(worlds, "never"), nullptr);

  // The asteroid world is appended third and takes its post pass from the second environment,
  // "far".
  buildAsteroidWorld(worlds, environments);
  ASSERT_EQ(worlds.size(), 3u);
  EXPECT_STREQ(worlds[2]->name, "aster");
  EXPECT_STREQ(worlds[2]->sceneDir, "scenes\\space\\");
  EXPECT_EQ(worlds[2]->postPass, &environments[1]->postPass);
}

// An unterminated env block, world block or sphere block still yields its item when the data runs
// out.
TEST_F(WorldListTest, ScriptsWithoutTerminatorsStopAtTheEnd) {
  ScopedDataArchive archive({
      {"env.txt", "env open\nfirstpass w.txt"},
      {"w.txt", "sphere\nbegin"},
      {"worlds.txt", "world loose\nobjects w.txt"},
  });
  loadEnvironments(environments, "env.txt");
  ASSERT_EQ(environments.size(), 1u);
  loadWorlds(worlds, environments, "worlds.txt");
  ASSERT_EQ(worlds.size(), 1u);
  EXPECT_EQ(worlds[0]->objects.size(), 1u);
}

// Names are cut, not refused. A world name keeps 19 characters, a scene directory 49 and an object
// name 14.
TEST_F(WorldListTest, LongNamesAreCutToTheirFields) {
  ScopedDataArchive archive({{"worlds.txt", "world abcdefghijklmnopqrstuvwxyz\nscenedir " + std::string(120, 'd') + "\nend\n"},
                             {"w.txt", "sphere\nbegin abcdefghijklmnopqrstuvwxyz\nend\n"}});
  loadWorlds(worlds, {}, "worlds.txt");
  ASSERT_EQ(worlds.size(), 1u);
  EXPECT_EQ(std::string(worlds[0]->name), "abcdefghijklmnopqrs");
  EXPECT_EQ(std::string(worlds[0]->sceneDir), std::string(49, 'd'));
  readWorldFile(list, "w.txt");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::string(list[0]->name), "abcdefghijklmn");
}

// With an empty archive, every missing entry reads as empty, so nothing is added and no progress
// message is sent.
TEST_F(WorldListTest, MissingEntriesReadAsEmpty) {
  ScopedDataArchive archive({});
  loadEnvironments(environments, "env.txt");
  loadWorlds(worlds, environments, "worlds.txt");
  readWorldFile(list, "dynamic.txt");
  EXPECT_TRUE(environments.empty());
  EXPECT_TRUE(worlds.empty());
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(progressMessages(), 0);
}

}  // namespace
