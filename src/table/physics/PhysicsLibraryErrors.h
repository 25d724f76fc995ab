#pragma once

#include <stdexcept>
#include <string>

namespace baize::table {

// Raised by a wrapper call when the physics library cannot be used; it ends the command or frame
// update that made the call.
class PhysicsLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library file is missing or cannot be loaded.
class PhysicsLibraryNotFoundError : public PhysicsLibraryError {
public:
    using PhysicsLibraryError::PhysicsLibraryError;
};

// The library is loaded but does not export the entry point asked for.
class PhysicsEntryPointNotFoundError : public PhysicsLibraryError {
public:
    using PhysicsLibraryError::PhysicsLibraryError;
};

}  // namespace baize::table
