/*
 * Turns a mangled type name into readable text through the C++ ABI's demangler, and returns the
 * input unchanged when that fails.
 */
#include "inject/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace baize::inject {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates the buffer with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) {
        return mangled;
    }
    return demangled.get();
}

}  // namespace baize::inject
