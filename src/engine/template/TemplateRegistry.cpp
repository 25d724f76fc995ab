/*
 * Keeps templates by path in a map that owns them, while their prototypes live in the shared
 * storage_ scene.
 */
#include "engine/template/TemplateRegistry.h"

#include "engine/log/Log.h"

namespace baize::engine {

TemplateRegistry::TemplateRegistry(Engine* engine) : storage_(engine, Scene::Kind::Storage) {}

TemplateRegistry::~TemplateRegistry() = default;

ObjectTemplate& TemplateRegistry::Register(std::string path, ObjectTemplate::Builder builder) {
    auto it = templates_.find(path);
    if (it != templates_.end()) {
        Log::Warning("Template ", path, " registered again; the new one replaces it");
        // This destroys the old template, so references and pointers to it obtained earlier end
        // here.
        templates_.erase(it);
    }
    auto entry = std::make_unique<ObjectTemplate>(path, std::move(builder), storage_);
    // Stays valid after the move below, because the map takes over the pointer and the template
    // itself does not move.
    auto& result = *entry;
    templates_.emplace(std::move(path), std::move(entry));
    return result;
}

const ObjectTemplate* TemplateRegistry::Find(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace baize::engine
