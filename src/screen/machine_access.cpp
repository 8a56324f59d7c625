/*
 * Shares one borrowed machine pointer, null until attach_machine sets it; pc() dereferences it
 * unchecked.
 */
#include "screen/machine_access.h"

#include "screen/adapter.h"

namespace screen {
namespace {
machine::Machine* g_pc = nullptr;
}

void attach_machine(machine::Machine* m) {
  g_pc = m;
  forget_adapter();
}

machine::Machine& pc() { return *g_pc; }

}  // namespace screen
