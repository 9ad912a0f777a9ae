// A world-file object whose memory cannot be had is left out, and the file
// goes on with the next block. No OpenGL here: the replaced operator new
// must not meet the GL driver's own allocations.
#include <gtest/gtest.h>

#include "resources/failing_allocation.h"
#include "resources/scoped_data_archive.h"
#include "state/settings.h"
#include "world/particle_system.h"
#include "world/world_file.h"

namespace {

TEST(ObjectAllocation, AnObjectWhoseMemoryCannotBeHadIsLeftOut) {
  settings::Detail = 2;
  archive_test::ScopedDataArchive archive({{"w.txt", "ps\nbegin\ndens 9999\nend\nsphere\nbegin after\nend\n"}});
  ObjectList objects;
  {
    allocation_test::ScopedFailingAllocation positions(9999 * sizeof(Vector3));
    readWorldFile(objects, "w.txt");
  }
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_STREQ(objects[0]->name, "after");
  delete objects[0];
}

}  // namespace
