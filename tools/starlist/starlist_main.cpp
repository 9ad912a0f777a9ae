// vt_starlist OUTPUT FAINTEST CATALOGUE...: writes the star list entry
// (star_list_file.h) from the stars of the catalogue files no fainter than
// magnitude FAINTEST.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue_reader.h"
#include "output_file.h"
#include "star_list_file.h"

namespace {

// An empty file reads as zero bytes and succeeds here; readCatalogue then refuses it.
bool readFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Returns exit status 1, so main can return fail(...) directly.
int fail(const std::string& message) {
  std::fprintf(stderr, "vt_starlist: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Needs an output path, a magnitude and at least one catalogue.
  if (argc < 4) return fail("usage: vt_starlist OUTPUT FAINTEST CATALOGUE...");
  char* end = nullptr;
  const double faintest = std::strtod(argv[2], &end);
  // end == argv[2] means that no number was parsed. Any trailing character is rejected as well, so
  // "6.5x" fails.
  if (end == argv[2] || *end != '\0') return fail(std::string("not a magnitude: ") + argv[2]);

  std::vector<starlist::CatalogueStar> all;
  for (int i = 3; i < argc; ++i) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(argv[i], bytes)) {
      return fail(std::string("cannot read ") + argv[i] + " (the star catalogue of the stellarium-data package; run scripts/deps)");
    }
    std::vector<starlist::CatalogueStar> stars;
    std::string error;
    // The first unreadable or invalid catalogue stops the run before anything is written.
    if (!starlist::readCatalogue(bytes, stars, error)) return fail(std::string(argv[i]) + ": " + error);
    // Stars from every file go into one list; encodeStarList filters and sorts them, so input
    // order only breaks exact ties.
    all.insert(all.end(), stars.begin(), stars.end());
  }
  std::string error;
  // Short-circuit: the file is written only if its parent folders were made, and error holds the
  // message of whichever step failed.
  if (!datagen::makeParentFolders(argv[1], error) ||
      !datagen::writeOutputFile(argv[1], starlist::encodeStarList(all, faintest), error)) {
    return fail(error);
  }
  return 0;
}
