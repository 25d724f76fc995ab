/*
 * Opens the native library on demand and resolves exported names in it. The handle, the folder
 * override and the list of entry points sit in one process-wide state. An entry point without an
 * address calls Lookup, which opens the file if there is no handle and then resolves the name.
 * Changing the folder unloads first, so a stored address is not used after its library was closed.
 */
#include "table/physics/PhysicsLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "table/physics/PhysicsLibraryErrors.h"

namespace baize::table {

namespace {

struct LibraryState {
    void* handle = nullptr;
    std::optional<std::filesystem::path> folderOverride;
    // Not owned. Entry points add themselves when constructed and are not taken out again, so each
    // must stay alive for as long as Unload can run.
    std::vector<PhysicsEntryPoint*> entryPoints;
};

LibraryState& State() {
    // Built on first use, so an entry point constructed early in the program still finds a ready
    // list.
    static LibraryState state;
    return state;
}

std::string LastLoaderError() {
    // dlerror clears the pending message as it returns it, so it is called once and the text
    // copied.
    const char* error = dlerror();
    return error != nullptr ? std::string(error) : std::string("unknown error");
}

}  // namespace

std::string PhysicsLibrary::FileName() {
    return "lib" + std::string(Name) + ".so";
}

std::filesystem::path PhysicsLibrary::LibraryFolder() {
    LibraryState& state = State();
    if (state.folderOverride) {
        return *state.folderOverride;
    }
    std::error_code error;
    // The error_code overload does not throw a filesystem error, so the failure can be reported as
    // a PhysicsLibraryError like the others.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) {
        throw PhysicsLibraryNotFoundError("Unable to load the physics library '" +
                                          std::string(Name) +
                                          "': the application's own folder is unknown");
    }
    // For an executable /opt/app/bin/game this turns /opt/app/bin/../lib into /opt/app/lib.
    return (executable.parent_path() / ".." / "lib").lexically_normal();
}

std::filesystem::path PhysicsLibrary::LibraryPath() {
    return LibraryFolder() / FileName();
}

void PhysicsLibrary::SetLibraryFolder(const std::filesystem::path& folder) {
    // Checked before Unload, so a rejected folder leaves the loaded library and the current
    // override as they were.
    if (!folder.is_absolute()) {
        throw std::invalid_argument("the physics library folder must be an absolute path: " +
                                    folder.string());
    }
    Unload();
    State().folderOverride = folder.lexically_normal();
}

void PhysicsLibrary::ResetLibraryFolder() {
    Unload();
    State().folderOverride.reset();
}

bool PhysicsLibrary::IsLoaded() {
    return State().handle != nullptr;
}

void PhysicsLibrary::Unload() {
    LibraryState& state = State();
    // Addresses point into the library and must be dropped along with it. The list itself is kept,
    // because an entry point registers only once, in its constructor.
    for (PhysicsEntryPoint* entry : state.entryPoints) {
        entry->Forget();
    }
    if (state.handle != nullptr) {
        dlclose(state.handle);
        state.handle = nullptr;
    }
}

void* PhysicsLibrary::Lookup(const char* name) {
    LibraryState& state = State();
    if (state.handle == nullptr) {
        const std::filesystem::path path = LibraryPath();
        // A path with a slash makes the loader open exactly this file, with no search.
        state.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (state.handle == nullptr) {
            throw PhysicsLibraryNotFoundError("Unable to load the physics library '" +
                                              std::string(Name) + "' from '" + path.string() +
                                              "': " + LastLoaderError());
        }
        engine::Log::Info("Physics library loaded from ", path.string());
    }
    dlerror();
    void* address = dlsym(state.handle, name);
    if (address == nullptr) {
        // Discards the message left by the failed dlsym, so that a later LastLoaderError does not
        // pick it up.
        dlerror();
        throw PhysicsEntryPointNotFoundError("Unable to find an entry point named '" +
                                             std::string(name) + "' in the physics library '" +
                                             std::string(Name) + "'");
    }
    return address;
}

PhysicsEntryPoint::PhysicsEntryPoint(const char* name) : name_(name) {
    State().entryPoints.push_back(this);
}

}  // namespace baize::table
