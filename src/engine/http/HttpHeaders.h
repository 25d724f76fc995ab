#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace baize::engine {

// Reply headers in arrival order; names compare without regard to ASCII case.
class HttpHeaders {
public:
    void Add(std::string name, std::string value);
    void Clear() { entries_.clear(); }

    // The first header of that name.
    std::optional<std::string> Get(std::string_view name) const;
    std::vector<std::string> GetAll(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }

    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace baize::engine
