// Reading the star catalogue files.
#include "catalogue_reader.h"

#include <cstddef>

#include "catalogue_zones.h"

namespace starlist {

namespace {

// Compared with the first four bytes, which readU32 reads little-endian.
constexpr std::uint32_t kMagic = 0x835f040a;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kRecordBytes = 28;
// The deepest level whose zone table is worth building (1.3 million zones).
constexpr int kDeepestLevel = 8;

std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::int32_t readI32(const std::uint8_t* p) { return static_cast<std::int32_t>(readU32(p)); }

struct Header {
  std::int32_t recordType, majorVersion, minorVersion, level, magnitudeMin, magnitudeRange, magnitudeSteps;
};

// The level is bounded because the zone count and the zone table are derived from it. The steps
// must be positive because they are the divisor in the magnitude formula.
bool checkHeader(const Header& h, std::string& error) {
  if (h.recordType != 0 || h.majorVersion != 0) {
    error = "not a catalogue of record type 0, version 0.x";
    return false;
  }
  if (h.level < 0 || h.level > kDeepestLevel) {
    error = "zone level " + std::to_string(h.level) + " out of range";
    return false;
  }
  if (h.magnitudeSteps <= 0) {
    error = "no magnitude steps";
    return false;
  }
  return true;
}

}  // namespace

bool readCatalogue(const std::vector<std::uint8_t>& bytes, std::vector<CatalogueStar>& stars, std::string& error) {
  stars.clear();
  // The size is checked before any read, so every header field lies within the bytes.
  if (bytes.size() < kHeaderBytes || readU32(bytes.data()) != kMagic) {
    error = "not a star catalogue (no header)";
    return false;
  }
  const std::uint8_t* p = bytes.data();
  const Header header{readI32(p + 4),  readI32(p + 8),  readI32(p + 12), readI32(p + 16),
                      readI32(p + 20), readI32(p + 24), readI32(p + 28)};
  if (!checkHeader(header, error)) return false;

  // 20 << (2 x level) is 20 x 4^level: level 0 gives 20 zones and level 8 gives 1,310,720, the
  // same count zonesOfLevel builds.
  const std::size_t zoneCount = std::size_t(20) << (2 * header.level);
  // Dividing rather than multiplying keeps the check from overflowing. The header is known to fit,
  // so the subtraction cannot wrap.
  if ((bytes.size() - kHeaderBytes) / 4 < zoneCount) {
    error = "the zone table is cut off";
    return false;
  }
  const std::size_t recordsAt = kHeaderBytes + 4 * zoneCount;
  const std::size_t recordsPresent = (bytes.size() - recordsAt) / kRecordBytes;
  std::size_t recordsCounted = 0;
  for (std::size_t zone = 0; zone < zoneCount; ++zone) {
    const std::int32_t count = readI32(p + kHeaderBytes + 4 * zone);
    // recordsCounted never exceeds recordsPresent, so this subtraction cannot wrap. Because this
    // pass succeeds, the second loop stays inside the bytes, and records beyond the counted total
    // are ignored.
    if (count < 0 || static_cast<std::size_t>(count) > recordsPresent - recordsCounted) {
      error = "the zone counts do not match the records";
      return false;
    }
    recordsCounted += static_cast<std::size_t>(count);
  }

  const std::vector<Zone> zones = zonesOfLevel(header.level);
  stars.reserve(recordsCounted);
  const std::uint8_t* record = p + recordsAt;
  for (std::size_t zone = 0; zone < zoneCount; ++zone) {
    const std::int32_t count = readI32(p + kHeaderBytes + 4 * zone);
    for (std::int32_t i = 0; i < count; ++i, record += kRecordBytes) {
      CatalogueStar star;
      // Keeps the low 24 bits, the record's first three bytes, and drops the component byte.
      star.hipparcos = readU32(record) & 0xffffff;
      star.direction = placeInZone(zones[zone], header.level, readI32(record + 4), readI32(record + 8));
      // For example, byte 48 gives 48 / 32 - 0.5 = 1.0.
      star.colourIndex = record[12] / 32.0 - 0.5;
      // The double operand makes the whole product and division floating-point. For example,
      // minimum -2000, range 14000, steps 256 and byte 128 give (-2000 + 7000) / 1000 = 5.0.
      star.magnitude =
          (header.magnitudeMin + double(record[13]) * header.magnitudeRange / header.magnitudeSteps) / 1000.0;
      stars.push_back(star);
    }
  }
  return true;
}

}  // namespace starlist
