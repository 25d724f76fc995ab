#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::core {

// The loading screen the root start command creates: the loader with its progress bar, the
// bar's scrolling background, the progress text and the background image.
class LoadingScreenTemplate {
public:
    static constexpr const char* kPath = "Prefabs/AssetManager/LoadingScreen";
    static constexpr int kSortingOrder = 1000;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::core
