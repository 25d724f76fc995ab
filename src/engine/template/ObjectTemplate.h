#pragma once

#include <functional>
#include <string>

namespace baize::engine {

class SceneObject;
class Scene;

// A named object tree that features instantiate by resource path ("Prefabs/..."). Its builder
// fills a prototype root once, on first use; instances are copies of the prototype.
class ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate(std::string path, Builder builder, Scene& storage);
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // The resource path it was registered under.
    const std::string& Path() const { return path_; }
    // The last part of the path; instances are named after it plus "(Clone)".
    const std::string& Name() const { return name_; }
    // The prototype tree (built on first access); read it, do not change it.
    SceneObject& Root() const;

private:
    std::string path_;
    std::string name_;
    Builder builder_;
    Scene& storage_;
    mutable SceneObject* root_ = nullptr;
};

}  // namespace baize::engine
