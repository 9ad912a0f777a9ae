// The program's icon: a ringed planet lit from the upper left on a
// transparent background, drawn afresh at every size rather than scaled from
// one picture, so that the small sizes stay crisp.
#pragma once

#include <cstdint>
#include <vector>

namespace rcgen {

// size x size RGBA pixels (straight alpha), rows top-down.
std::vector<std::uint8_t> planetIcon(int size);

}  // namespace rcgen
