// CRC-32 by eight tables ("slicing by 8"): table k maps a byte to its CRC
// after k further zero bytes, so eight input bytes fold in with eight lookups.
#include "resources/rar_crc.h"

#include <array>

namespace rar {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr std::size_t kSlices = 8;

using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

constexpr Tables makeTables() {
  Tables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t value = n;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? kPolynomial ^ (value >> 1) : value >> 1;
    tables[0][n] = value;
  }
  for (std::size_t k = 1; k < kSlices; ++k)
    for (std::size_t n = 0; n < 256; ++n)
      tables[k][n] = tables[0][tables[k - 1][n] & 0xFFu] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr Tables kTables = makeTables();

std::uint32_t littleEndian32(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

std::uint32_t crcOf(const void* data, std::size_t size, std::uint32_t crc) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (; size >= kSlices; size -= kSlices, bytes += kSlices) {
    const std::uint32_t low = crc ^ littleEndian32(bytes);
    const std::uint32_t high = littleEndian32(bytes + 4);
    crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
          kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
          kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
  }
  for (; size > 0; --size, ++bytes) crc = kTables[0][(crc ^ *bytes) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

bool carriesItsCrc(const unsigned char* header, std::size_t size) {
  constexpr std::size_t kCoverageStart = 2;  // the type byte, after the CRC itself
  if (size < kCoverageStart) return false;
  const auto carried = static_cast<std::uint32_t>(header[0] | header[1] << 8);
  return (crcOf(header + kCoverageStart, size - kCoverageStart) & 0xFFFFu) == carried;
}

}  // namespace rar
