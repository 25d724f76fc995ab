#pragma once

#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace baize::table {

// The process-wide handle of the native ball-physics library. It is opened by absolute path from
// the application's own library folder (never through the loader's search of the library path or
// the current folder) when the first entry point is asked for.
class PhysicsLibrary {
public:
    static constexpr std::string_view Name = "Kestrum";

    // "lib" + Name + ".so".
    static std::string FileName();

    // <folder of the running executable>/../lib unless overridden.
    static std::filesystem::path LibraryFolder();
    static std::filesystem::path LibraryPath();

    // Loads from `folder` from now on; the folder must be absolute (std::invalid_argument
    // otherwise). Closes the library and forgets every entry point, so the next call loads afresh.
    static void SetLibraryFolder(const std::filesystem::path& folder);
    // Back to the folder beside the executable; also closes the library.
    static void ResetLibraryFolder();

    static bool IsLoaded();
    // Closes the library and forgets every looked-up entry point.
    static void Unload();

    // Address of an exported entry point; loads the library first when needed. Throws
    // PhysicsLibraryNotFoundError or PhysicsEntryPointNotFoundError.
    static void* Lookup(const char* name);
};

// One entry point, looked up by its exact name on the first call and kept for every later call.
// Instances are function-local statics of the wrappers; PhysicsLibrary::Unload forgets them.
class PhysicsEntryPoint {
public:
    explicit PhysicsEntryPoint(const char* name);
    PhysicsEntryPoint(const PhysicsEntryPoint&) = delete;
    PhysicsEntryPoint& operator=(const PhysicsEntryPoint&) = delete;

    template <class Fn>
    Fn Get() {
        if (address_ == nullptr) {
            address_ = PhysicsLibrary::Lookup(name_);
        }
        return std::bit_cast<Fn>(address_);
    }

    const char* Name() const { return name_; }
    void Forget() { address_ = nullptr; }

private:
    const char* name_;
    void* address_ = nullptr;
};

// A text argument converted to NUL-terminated text just before a call and freed right after it,
// before the result is looked at. An absent string is passed as a null pointer.
class PhysicsTextArgument {
public:
    explicit PhysicsTextArgument(std::optional<std::string_view> text) {
        if (text) {
            text_ = std::make_unique<char[]>(text->size() + 1);
            if (!text->empty()) {
                std::memcpy(text_.get(), text->data(), text->size());
            }
            text_[text->size()] = '\0';
        }
    }
    const char* Get() const { return text_.get(); }
    void Free() { text_.reset(); }

private:
    std::unique_ptr<char[]> text_;
};

// The library's text is valid only until its next call: copy it at once; null is an absent string.
inline std::optional<std::string> CopyPhysicsText(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

}  // namespace baize::table
