// vt_mapgen: derives the archive's body maps from the maps of Debian's
// planetarium data packages (data/generate/maps.txt). The build runs it
// through scripts/maps, which keeps its results in a cache.
#include "generator_main.h"
#include "map_recipes.h"

int main(int argc, char** argv) { return datagen::runGenerator(argc, argv, datagen::makeMapFile); }
