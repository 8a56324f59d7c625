/*
 * Holds the current machine without owning it; pc() needs one attached first.
 */
#include "bios/machine_access.h"

#include "bios/adapter.h"

namespace bios {
namespace {
machine::Machine* g_pc = nullptr;
}

void attach_machine(machine::Machine* m) {
  g_pc = m;
  forget_adapter();
}

machine::Machine& pc() { return *g_pc; }

}  // namespace bios
