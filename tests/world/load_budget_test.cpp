// The budget of a world load: world files that ask for endless particles,
// objects or re-reads of entries get what the budget allows and no more, and
// the lines beyond it are ignored.
#include <string>

#include "sphere_test_support.h"
#include "world/environment.h"
#include "world/load_budget.h"
#include "world/particle_system.h"
#include "world/world.h"

namespace sphere_test {
namespace {

std::string repeated(const std::string& text, std::int64_t times) {
  std::string result;
  for (std::int64_t i = 0; i < times; ++i) result += text;
  return result;
}

const std::string kSphere = "sphere\nbegin\nend\n";
const std::string kDenseSystem = "ps\nbegin\ncirc\ndens 10000\nend\n";

std::int64_t particleCount(const ObjectList& list) {
  std::int64_t count = 0;
  for (WorldObject* object : list) {
    if (auto* system = dynamic_cast<ParticleSystem*>(object)) count += system->count;
  }
  return count;
}

class LoadBudgetTest : public SphereTest {
 protected:
  void TearDown() override {
    for (World* world : worlds_) deleteAll(world->objects);
    deleteAll(worlds_);
    deleteAll(environments_);
    SphereTest::TearDown();
  }

  // Loads one world "w" whose block holds `blockLines`, with `files` in the archive too.
  const World& loadWorld(const std::string& blockLines, const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<StoredEntry> entries = {{"worlds.txt", gl_archive_test::bytesOf("world w\n" + blockLines + "end\n")}};
    for (const auto& [name, text] : files) entries.push_back({name, gl_archive_test::bytesOf(text)});
    writeArchive(entries);
    loadWorlds(worlds_, environments_, "worlds.txt");
    return *worlds_.at(0);
  }

  WorldList worlds_;
  EnvironmentList environments_;
};

TEST_F(LoadBudgetTest, HostileWorldFilesGetNoMoreThanTheBudget) {
  const LoadBudgetLimits& budget = kLoadBudget;
  struct BudgetCase {
    const char* name;
    std::string blockLines;
    std::vector<std::pair<std::string, std::string>> files;
    std::int64_t objects;    // in the world
    std::int64_t particles;  // over its objects
  };
  const std::int64_t mebibyte = 1 << 20;
  const std::vector<BudgetCase> cases = {
      {"particles", "objects a.txt\n", {{"a.txt", repeated(kDenseSystem, 8)}}, 8, budget.particles / 10000 * 10000},
      // The world itself is one of the objects.
      {"objects", "objects a.txt\n", {{"a.txt", repeated(kSphere, budget.objects + 10)}}, budget.objects - 1, 0},
      {"re-reads", repeated("objects a.txt\n", budget.entryReads + 10), {{"a.txt", kSphere}}, budget.entryReads, 0},
      {"geometry re-reads",
       "objects g.txt\n" + repeated("objects a.txt\n", 5),
       {{"g.txt", repeated("geometry meshes\\none.dat\n", budget.entryReads - 2)}, {"a.txt", kSphere}},
       1,
       0},
      // Each read a little more than a mebibyte: the last one overdraws.
      {"bytes",
       repeated("objects big.txt\n", 40),
       {{"big.txt", kSphere + std::string(mebibyte, '\n')}},
       budget.entryBytes / mebibyte,
       0},
      {"geometry bytes",
       "objects g.txt\nobjects a.txt\n",
       {{"g.txt", repeated("geometry meshes\\big.dat\n", 4)},
        {"meshes\\big.dat", std::string(budget.entryBytes / 4, '\0')},
        {"a.txt", kSphere}},
       0,
       0},
  };
  for (const BudgetCase& c : cases) {
    const World& world = loadWorld(c.blockLines, c.files);
    EXPECT_EQ(static_cast<std::int64_t>(world.objects.size()), c.objects) << c.name;
    EXPECT_EQ(particleCount(world.objects), c.particles) << c.name;
    for (World* loaded : worlds_) deleteAll(loaded->objects);
    deleteAll(worlds_);
  }
}

TEST_F(LoadBudgetTest, EnvironmentsAreObjectsOfTheirLoad) {
  writeArchive({{"env.txt", gl_archive_test::bytesOf(repeated("env e\nend\n", kLoadBudget.objects + 10))}});
  loadEnvironments(environments_, "env.txt");
  EXPECT_EQ(static_cast<std::int64_t>(environments_.size()), kLoadBudget.objects);
}

TEST_F(LoadBudgetTest, EachLoadHasABudgetOfItsOwn) {
  readWorldFiles({repeated(kSphere, kLoadBudget.objects + 10), repeated(kSphere, kLoadBudget.objects + 10)});
  EXPECT_EQ(static_cast<std::int64_t>(objects_.size()), 2 * kLoadBudget.objects);
}

}  // namespace
}  // namespace sphere_test
