/*
 * Answers questions about the machine from environment variables, uname, small system files and
 * the list of network interfaces. Each query reads its source afresh and keeps no state between
 * calls. A source that fails or is empty leads to a fallback value rather than an error. Locale
 * names and machine ids pass through separate functions that work on plain text, so these can be
 * used without touching the system.
 */
#include "engine/device/SystemFacts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace baize::engine::system_facts {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A file that cannot be opened leaves the line empty, so callers see a missing file and a blank
// first line alike.
std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

// Unsigned overflow in the multiplication wraps, which the hash relies on. The cast keeps bytes
// from 0x80 up from being sign-extended into the upper bits.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Starts at the top four bits and keeps leading zeros, so each call adds exactly 16 digits: the
// value 255 gives fourteen zeros and then "ff".
void AppendHex(std::string& out, std::uint64_t value) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

}  // namespace

std::string NormalizeLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const auto underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    // With no underscore the whole name counts as the language, so "C" (1 character) and "POSIX"
    // (5) are both rejected here by length.
    if (language.size() < 2 || language.size() > 3) {
        return {};
    }
    std::string result;
    for (const char c : language) {
        if (!IsLetter(c)) {
            return {};
        }
        result += Lower(c);
    }
    if (underscore == std::string_view::npos) {
        return result;
    }
    const std::string_view country = name.substr(underscore + 1);
    // A trailing underscore is dropped: "pl_" gives "pl".
    if (country.empty()) {
        return result;
    }
    result += '_';
    for (const char c : country) {
        if (!IsLetter(c) && !(c >= '0' && c <= '9')) {
            return {};
        }
        result += Upper(c);
    }
    return result;
}

std::string Locale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            // The first variable with text decides, even when its name normalizes to nothing:
            // LC_ALL=C gives an empty result although LANG may hold "pl_PL".
            return NormalizeLocale(value);
        }
    }
    return {};
}

std::string OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.release;
}

std::string DeviceModel() {
    std::string model = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string IdentifierFromMachineId(std::string_view machineId) {
    // Two differently seeded passes give 128 bits; the application's name keeps the value
    // from matching what other programs derive from the same machine id.
    const std::string salted = "baize:" + std::string(machineId);
    std::string id;
    // The salt, both seeds and the order of the halves all shape the identifier; changing one
    // gives every machine a new one.
    AppendHex(id, Fnv1a(salted, 0xcbf29ce484222325ULL));
    AppendHex(id, Fnv1a(salted, 0x84222325cbf29ce4ULL));
    return id;
}

std::string UniqueIdentifier() {
    std::string machineId = FirstLineOf("/etc/machine-id");
    if (machineId.empty()) {
        machineId = FirstLineOf("/var/lib/dbus/machine-id");
    }
    // A missing machine id stays empty. Hashing it would give all such machines the same
    // identifier.
    return machineId.empty() ? std::string() : IdentifierFromMachineId(machineId);
}

NetworkReachability Reachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    NetworkReachability result = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface can be listed without an address, so the pointer is tested along with the
        // flags. One match is enough to end the search.
        if (entry->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK)) {
            result = NetworkReachability::ViaLocalArea;
            break;
        }
    }
    freeifaddrs(interfaces);
    return result;
}

}  // namespace baize::engine::system_facts
