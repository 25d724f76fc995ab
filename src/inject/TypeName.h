#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace baize::inject {

// Readable (demangled) name of a type, for log lines and error messages.
std::string DemangledName(const char* mangled);
inline std::string DemangledName(const std::type_info& type) {
    return DemangledName(type.name());
}

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace baize::inject
