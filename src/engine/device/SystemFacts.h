#pragma once

#include <string>
#include <string_view>

#include "engine/device/IDevice.h"

namespace baize::engine {

// Reading the facts of the machine the game runs on.
namespace system_facts {

// "pl_PL.UTF-8@euro" -> "pl_PL"; "en" -> "en"; "C", "POSIX" and malformed names -> "".
std::string NormalizeLocale(std::string_view name);
// From LC_ALL, LC_MESSAGES or LANG, the first that is set and not empty.
std::string Locale();
// The kernel's name and release.
std::string OperatingSystem();
// The machine's product name, or "PC" when the firmware does not say.
std::string DeviceModel();
// A hash of the machine id with this application's name, so the id itself never leaves.
std::string UniqueIdentifier();
// A digest of `machineId` with the application's name: 32 lower-case hexadecimal digits.
std::string IdentifierFromMachineId(std::string_view machineId);
// Local area when a network interface other than loopback is up with an address.
NetworkReachability Reachability();

}  // namespace system_facts
}  // namespace baize::engine
