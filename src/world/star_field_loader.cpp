// The star-field block of a world file: a begin line (the rest of it
// ignored), keyword lines tested in the table's order with no else, an end
// line:
//
//   "list NAME"  the star list entry to draw (star_list.h), read at once
//   "FOV F"      the sky projection's half height, as the sky sphere's
//
// The entry is paid from the load's budget like a geometry mesh; a refused
// or damaged entry leaves the field without stars.
#include <vector>

#include "resources/archive_file.h"
#include "world/keyword_scan.h"
#include "world/load_budget.h"
#include "world/object_loaders.h"
#include "world/star_field.h"
#include "world/world_file.h"

namespace {

void readStarList(StarField& field, const char* entryName) {
  if (!spendEntryRead()) return;
  ArchiveFile entry;
  entry.open(entryName);
  chargeEntryBytes(entry.size());
  std::vector<CataloguedStar> stars;
  parseStarList(entry.data(), entry.size(), stars);
  field.setStars(stars);
}

void applyKeywords(StarField& field, const char* line) {
  ScannedWord word;
  if (startsWith(line, "list") && scanWord(line, "list %127s", word)) readStarList(field, word);
  if (startsWith(line, "FOV")) scanFloat(line, "FOV %f", field.fov);
}

}  // namespace

void loadStarField(ObjectList& list) {
  auto* field = new StarField();
  char line[kScriptLineCapacity];
  skipToBegin(line);
  while (nextWorldLine(line)) {
    applyKeywords(*field, line);
    if (startsWith(line, "end")) break;
  }
  list.push_back(field);
}
