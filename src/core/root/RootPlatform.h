#pragma once

namespace baize::engine {
class IDevice;
class IHttpClient;
class IPreferences;
class SoundPool;
}  // namespace baize::engine

namespace baize::core {

// The platform services the application runs on, owned by the caller; the root context shares
// them with every context. The engine itself is the root view's.
struct RootPlatform {
    engine::IDevice* device = nullptr;
    engine::IPreferences* preferences = nullptr;
    engine::IHttpClient* http = nullptr;
    engine::SoundPool* sounds = nullptr;
};

}  // namespace baize::core
