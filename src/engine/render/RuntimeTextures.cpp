/*
 * Keeps one table from names to pictures, shared by the whole program: each registration stamps
 * its entry with the next number of a common counter, and lookups return a pointer into the table
 * that is invalid once the name is unregistered.
 */
#include "engine/render/RuntimeTextures.h"

#include <map>
#include <utility>

namespace baize::engine {
namespace {

struct Registry {
    std::map<std::string, RuntimeTextures::Entry> entries;
    std::uint64_t lastGeneration = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RuntimeTextures::Register(const std::string& name, Picture picture) {
    if (name.empty() || !picture) {
        return false;
    }
    Registry& registry = TheRegistry();
    Entry& entry = registry.entries[name];
    entry.picture = std::move(picture);
    // Counted across names, so a name removed and registered again never repeats an old
    // generation.
    entry.generation = ++registry.lastGeneration;
    return true;
}

void RuntimeTextures::Unregister(const std::string& name) {
    TheRegistry().entries.erase(name);
}

const RuntimeTextures::Entry* RuntimeTextures::Find(const std::string& name) {
    const Registry& registry = TheRegistry();
    const auto it = registry.entries.find(name);
    return it == registry.entries.end() ? nullptr : &it->second;
}

}  // namespace baize::engine
