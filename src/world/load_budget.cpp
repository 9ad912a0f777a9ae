// The budget of the world load in progress.
#include "world/load_budget.h"

namespace {

// What the open load can still spend; only the outermost scope refills it.
LoadBudgetLimits remaining = kLoadBudget;
bool loadOpen = false;

// Negative or unaffordable costs change nothing: with 5 left, a cost of 6 is refused and 5 stays.
bool spend(std::int64_t& left, std::int64_t cost) {
  if (cost < 0 || cost > left) return false;
  left -= cost;
  return true;
}

}  // namespace

// A nested scope neither refills nor closes the load.
LoadBudgetScope::LoadBudgetScope() : outermost_(!loadOpen) {
  if (!outermost_) return;
  loadOpen = true;
  remaining = kLoadBudget;
}

LoadBudgetScope::~LoadBudgetScope() {
  if (outermost_) loadOpen = false;
}

bool spendParticles(std::int64_t count) { return spend(remaining.particles, count); }

bool spendObject() { return spend(remaining.objects, 1); }

// Any positive byte balance allows a read; charging may then push it below zero, refusing later
// reads.
bool spendEntryRead() { return remaining.entryBytes > 0 && spend(remaining.entryReads, 1); }

void chargeEntryBytes(std::int64_t bytes) { remaining.entryBytes -= bytes; }
