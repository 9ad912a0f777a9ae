// The star catalogue reader on catalogues built here: the fields of a
// record, and every way a file can be cut off or malformed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the word low byte first; every header field, zone count and record word below is built
// this way.
void putWord(Bytes& bytes, std::uint32_t word) {
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
}

struct Record {
  std::uint32_t hipparcos;
  std::int32_t x0, x1;
  std::uint8_t colour, magnitude;
};

// A level 0 catalogue of the given records, all in zone `zone`, magnitudes
// from -2 in 256 steps of 0.05.
Bytes catalogue(const std::vector<Record>& records, int zone = 0) {
  Bytes bytes;
  // The 32-byte header: magic number, record type 0 at offset 4, level 0 at offset 16, and from
  // offset 20 the magnitude minimum -2000, range 12800 and 256 steps, which the tests below edit
  // one at a time.
  for (std::uint32_t word : {0x835f040au, 0u, 0u, 8u, 0u, static_cast<std::uint32_t>(-2000), 12800u, 256u})
    putWord(bytes, word);
  // Level 0 has twenty zone counts; only `zone` gets the records, so all of them land there.
  for (int z = 0; z < 20; ++z) putWord(bytes, z == zone ? static_cast<std::uint32_t>(records.size()) : 0u);
  for (const Record& r : records) {
    // The top byte carries a component number of 1, which the reader has to strip.
    putWord(bytes, r.hipparcos | 1u << 24);
    putWord(bytes, static_cast<std::uint32_t>(r.x0));
    putWord(bytes, static_cast<std::uint32_t>(r.x1));
    bytes.push_back(r.colour);
    bytes.push_back(r.magnitude);
    bytes.insert(bytes.end(), 14, 0);  // spectral type, proper motion, parallax
  }
  return bytes;
}

// Overwrites four bytes in place, low byte first; the offset must leave four bytes inside the
// vector.
void setWord(Bytes& bytes, std::size_t offset, std::uint32_t word) {
  for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<std::uint8_t>(word >> (8 * k));
}

TEST(CatalogueReader, ReadsTheFieldsOfARecord) {
  std::vector<starlist::CatalogueStar> stars;
  std::string error;
  // Magnitude byte 11 gives -2 + 11 × 0.05 = -1.45 and 159 gives 5.95; colour byte 16 reads as 0.0
  // and 64 as 1.5.
  ASSERT_TRUE(starlist::readCatalogue(catalogue({{32349, 0, 0, 16, 11}, {7, 0, 0, 64, 159}}), stars, error)) << error;
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].hipparcos, 32349u);  // the component byte is not part of the number
  EXPECT_NEAR(stars[0].magnitude, -1.45, 1e-9);
  EXPECT_NEAR(stars[0].colourIndex, 0.0, 1e-9);
  EXPECT_NEAR(stars[1].magnitude, 5.95, 1e-9);
  EXPECT_NEAR(stars[1].colourIndex, 1.5, 1e-9);
  // No offset: the centre of zone 0, the face of the icosahedron between
  // (g, 1, 0), (g, -1, 0) and (1, 0, -g).
  const double g = (1 + std::sqrt(5.0)) / 2, n = std::hypot(2 * g + 1, g);
  // The sum of the three corners is (2g + 1, 0, -g); dividing by its length n gives the expected
  // direction.
  EXPECT_NEAR(stars[0].direction.x, (2 * g + 1) / n, 1e-12);
  EXPECT_NEAR(stars[0].direction.y, 0.0, 1e-12);
  EXPECT_NEAR(stars[0].direction.z, -g / n, 1e-12);
}

TEST(CatalogueReader, RefusesWhatIsNotAWholeCatalogue) {
  // Two 28-byte records make 32 + 80 + 56 = 168 bytes; each case below changes one thing.
  const Bytes good = catalogue({{1, 5, 6, 16, 40}, {2, 7, 8, 16, 41}}, 3);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // Each cut stops one byte short of a part: the header, the zone table, the last record.
  cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + 31)});
  cases.push_back({"cut in the zone table", Bytes(good.begin(), good.begin() + 32 + 79)});
  cases.push_back({"cut in the last record", Bytes(good.begin(), good.end() - 1)});
  Bytes edited = good;
  setWord(edited, 0, 0xde0955a3);
  cases.push_back({"another magic number", edited});
  edited = good;
  setWord(edited, 4, 1);
  cases.push_back({"record type 1", edited});
  edited = good;
  setWord(edited, 16, 9);
  cases.push_back({"level beyond 8", edited});
  edited = good;
  setWord(edited, 16, static_cast<std::uint32_t>(-1));
  cases.push_back({"negative level", edited});
  edited = good;
  setWord(edited, 28, 0);
  cases.push_back({"no magnitude steps", edited});
  edited = good;
  // Offset 32 + 12 is zone 3's count; 3 asks for a third record the file lacks.
  setWord(edited, 32 + 4 * 3, 3);
  cases.push_back({"more stars counted than present", edited});
  edited = good;
  setWord(edited, 32 + 4 * 3, static_cast<std::uint32_t>(-1));
  cases.push_back({"negative count", edited});
  edited = good;
  setWord(edited, 32 + 4 * 3, 0x7fffffff);
  cases.push_back({"huge count", edited});
  for (const Case& c : cases) {
    // Starting with three stars shows that a failed read also empties the list.
    std::vector<starlist::CatalogueStar> stars(3);
    std::string error;
    EXPECT_FALSE(starlist::readCatalogue(c.bytes, stars, error)) << c.what;
    EXPECT_TRUE(stars.empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(CatalogueReader, TakesTrailingBytesAndEmptyZones) {
  // Zone 19 is the table's last entry, zones 0 to 18 stay empty, and the extra byte must be
  // ignored.
  Bytes bytes = catalogue({{1, 0, 0, 16, 40}}, 19);
  bytes.push_back(0);
  std::vector<starlist::CatalogueStar> stars;
  std::string error;
  ASSERT_TRUE(starlist::readCatalogue(bytes, stars, error)) << error;
  EXPECT_EQ(stars.size(), 1u);
}

}  // namespace
