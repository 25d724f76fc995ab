#pragma once

#include <string>

#include "engine/routine/AsyncOperation.h"

namespace baize::engine {
class ObjectTemplate;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::core {

// The load of a packaged object template by resource path. Templates are registered in
// memory by the features that own them, so the load is finished as soon as it is made; a
// path that nothing registered finishes with no asset.
class TemplateRequest : public engine::AsyncOperation {
public:
    TemplateRequest(const engine::TemplateRegistry& registry, std::string path);

    const std::string& Path() const { return path_; }
    const engine::ObjectTemplate* Asset() const { return asset_; }
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }

private:
    std::string path_;
    const engine::ObjectTemplate* asset_ = nullptr;
};

}  // namespace baize::core
