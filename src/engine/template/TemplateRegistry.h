#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"

namespace baize::engine {

class Engine;

// Object templates of one engine by resource path. Features register theirs when they are
// set up; loaders look them up by path.
class TemplateRegistry {
public:
    explicit TemplateRegistry(Engine* engine);
    TemplateRegistry(const TemplateRegistry&) = delete;
    TemplateRegistry& operator=(const TemplateRegistry&) = delete;
    ~TemplateRegistry();

    // Registers (or replaces, with a warning) the template at path.
    ObjectTemplate& Register(std::string path, ObjectTemplate::Builder builder);
    // Null when nothing is registered under path.
    const ObjectTemplate* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    size_t Count() const { return templates_.size(); }

private:
    Scene storage_;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
};

}  // namespace baize::engine
