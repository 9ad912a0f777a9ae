// The archive CRC-32: the standard check value, and the eight-byte steps
// agree with a bit-by-bit reference at every length and every split.
#include "resources/rar_crc.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "archive_test_support.h"

namespace {

std::uint32_t bitByBit(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

TEST(RarCrc, GivesTheStandardCheckValue) {
  const std::string check = "123456789";
  EXPECT_EQ(rar::crcOf(check.data(), check.size()), 0xCBF43926u);
  EXPECT_EQ(rar::crcOf(nullptr, 0), 0u);
}

TEST(RarCrc, AgreesWithTheReferenceAtEveryLengthAndSplit) {
  const rar::Bytes bytes = archive_test::patternBytes(300, 11);
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::uint32_t expected = bitByBit(bytes.data() + 1, length);  // an odd start as well
    EXPECT_EQ(rar::crcOf(bytes.data() + 1, length), expected) << length;
    for (std::size_t split = 0; split <= length; ++split)
      EXPECT_EQ(rar::crcOf(bytes.data() + 1 + split, length - split, rar::crcOf(bytes.data() + 1, split)), expected)
          << length << " split at " << split;
  }
  EXPECT_EQ(rar::crcOf(bytes.data(), bytes.size()), bitByBit(bytes.data(), bytes.size()));
}

}  // namespace
