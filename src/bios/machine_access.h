// The one PC the program runs on. The program reaches the emulated machine
// only through here, so it never knows which host drives it.
#pragma once

#include "machine/machine.h"

namespace bios {

// Connects the program to a machine for one run (and forgets the adapter
// found on the previous one).
void attach_machine(machine::Machine* pc);
machine::Machine& pc();

}  // namespace bios
