#pragma once

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableContextView;

// Opens a table scene beside the lobby: instantiates the template, injects its context view
// with the lobby's injector, composes and starts the table context, binds the scene's named
// objects in it and switches off the cameras its scene transition shows later. Null (and
// nothing opened) when the template's root has no context view.
class TableSceneOpener {
public:
    static TableContextView* Open(const engine::ObjectTemplate& scene, inject::Injector& lobby);
};

}  // namespace baize::table
