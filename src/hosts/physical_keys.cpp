/*
 * Turns a USB usage or a code name into a PC key by scanning one table, the first match winning.
 */
#include "hosts/physical_keys.h"

namespace hosts {

machine::PcKey pc_key_at_usb_usage(unsigned usage) {
  for (const PhysicalKey& k : kPhysicalKeys)
    if (k.usb_usage == usage) return k.key;
  return machine::PcKey::None;
}

machine::PcKey pc_key_at_code(std::string_view code) {
  for (const PhysicalKey& k : kPhysicalKeys)
    if (k.code == code) return k.key;
  return machine::PcKey::None;
}

}  // namespace hosts
