/*
 * Derives a template's name from its path and builds its prototype in the storage scene when Root
 * is first called.
 */
#include "engine/template/ObjectTemplate.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace baize::engine {

ObjectTemplate::ObjectTemplate(std::string path, Builder builder, Scene& storage)
    : path_(std::move(path)), builder_(std::move(builder)), storage_(storage) {
    const auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

SceneObject& ObjectTemplate::Root() const {
    if (!root_) {
        // root_ is set before the builder runs, so a builder that throws leaves its partly filled
        // root in use and is not run again.
        root_ = &storage_.CreateObject(name_);
        if (builder_) {
            try {
                builder_(*root_);
            } catch (const std::exception& e) {
                Log::Error("Building template ", path_, " failed: ", e.what());
            }
        }
    }
    return *root_;
}

}  // namespace baize::engine
