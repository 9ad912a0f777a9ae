// What one load of world data may cost in all, so that no script can make a
// load allocate or read without end: a few lines can otherwise ask for
// thousands of particles, objects, or re-reads of large entries.
//
// A load is the outermost call of loadEnvironments, loadWorlds or
// readWorldFile; the world files that a loader reads share its budget. Our
// own data stays far inside every limit (its largest loads make 87 objects,
// environments included, and 58 particles, and read 10 entries of 81 KiB in
// all); beyond a limit the line that asks for more is refused and ignored,
// as a line that does not parse.
#pragma once

#include <cstdint>

struct LoadBudgetLimits {
  std::int64_t particles;   // over every "dens" line, 44 bytes each
  std::int64_t objects;     // object blocks, worlds and environments; each also redraws the loading screen
  std::int64_t entryReads;  // world files and "geometry" meshes opened
  std::int64_t entryBytes;  // their lengths together
};

// 2.8 MB of particles, a dozen times our objects, six times our reads and
// two hundred times their bytes.
constexpr LoadBudgetLimits kLoadBudget{65536, 1024, 64, 16 << 20};

// Starts a fresh budget unless a load is open already; the load ends with
// the scope that started it.
class LoadBudgetScope {
 public:
  LoadBudgetScope();
  ~LoadBudgetScope();
  LoadBudgetScope(const LoadBudgetScope&) = delete;
  LoadBudgetScope& operator=(const LoadBudgetScope&) = delete;

 private:
  bool outermost_;
};

// Each takes its cost from the open load's budget and is true, or takes
// nothing and is false when the budget cannot pay for it.
bool spendParticles(std::int64_t count);
bool spendObject();
// An entry may be opened while reads and bytes are left; its length is
// charged once it is known, so one entry may overdraw the bytes.
bool spendEntryRead();
void chargeEntryBytes(std::int64_t bytes);
