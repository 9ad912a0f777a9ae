// The CRC-32 that RAR archives carry: the one of zlib and PKZIP (reflected
// polynomial 0xEDB88320) over an entry's data, and its low 16 bits over each
// block header from the type byte on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rar {

// Continues `crc` (0 to start) over size bytes; eight bytes a step, so that
// checking a whole entry costs little beside reading it.
std::uint32_t crcOf(const void* bytes, std::size_t size, std::uint32_t crc = 0);

// Whether a whole block header (size bytes, at least 2) starts with the low
// 16 bits of the CRC of its bytes from the type byte on.
bool carriesItsCrc(const unsigned char* header, std::size_t size);

}  // namespace rar
