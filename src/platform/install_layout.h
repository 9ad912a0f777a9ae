// Where an installed program finds what was installed with it. A package
// puts the program, its data and its audio module in different directories;
// the build knows the layout and compiles in the way from the program's
// directory to each of the others, so an installed program starts without a
// setting, wherever the installation's prefix is.
#pragma once

#include <string>

namespace install_layout {

// The installed data directory (data.sdd and the saver's pictures), for a
// program in programDirectory.
std::string dataDirectory(const std::string& programDirectory);

// The directory the installation puts the audio module in.
std::string moduleDirectory(const std::string& programDirectory);

}  // namespace install_layout
