#pragma once

#include <string_view>

namespace baize::engine {
class SceneObject;
}

namespace baize::shell {

// The packaged templates of dialogs and their parts, instantiated by resource path in the
// current engine's scene.
class DialogResources {
public:
    // A fresh copy at the top level of the scene; null, with an error naming the path, when
    // nothing is registered there.
    static engine::SceneObject* Instantiate(std::string_view path);
};

}  // namespace baize::shell
