#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace baize::inject {

class Injector;

// Where a binding is visible: only in the context that made it, or in every context.
enum class Scope { Local, CrossContext };

enum class BindingKind {
    Singleton,        // one instance, created on first injection
    NewPerInjection,  // every injection creates a new instance
    Value,            // an existing object
};

// What an injection point asks for: a type, and a name where the binding is named.
struct BindingKey {
    std::type_index type;
    std::string name;

    bool operator==(const BindingKey&) const = default;
};

struct BindingKeyHash {
    size_t operator()(const BindingKey& key) const {
        return key.type.hash_code() ^ (std::hash<std::string>()(key.name) << 1);
    }
};

// One binding: one target reachable under one or more keys (an interface and its concrete
// class can resolve to the very same instance).
struct Binding {
    // Turns a pointer to the target into a pointer to one key type (adjusting for bases).
    using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    // Throws the target pointer typed as the target: lets a query test "implements I" by catch.
    using Thrower = void (*)(void*);

    struct KeyEntry {
        BindingKey key;
        Caster cast;
    };

    BindingKind kind = BindingKind::Singleton;
    std::vector<KeyEntry> keys;
    std::string targetName;
    std::function<std::shared_ptr<void>()> make;
    void (*inject)(Injector&, void*) = nullptr;
    Thrower thrower = nullptr;
    std::shared_ptr<void> instance;
    // The injector that made the binding: lazily created targets get their dependencies there.
    std::weak_ptr<Injector> home;
    std::uint64_t order = 0;

    const KeyEntry* FindKey(const BindingKey& key) const;
};

// The bindings of one scope, by key and in binding order.
class Binder {
public:
    // Adds a binding; a key already bound here is taken from its old binding.
    void Add(const std::shared_ptr<Binding>& binding);
    // Removes one key; the binding goes when it has no key left. False when the key is not here.
    bool Remove(const BindingKey& key);
    std::shared_ptr<Binding> Find(const BindingKey& key) const;
    const std::vector<std::shared_ptr<Binding>>& Ordered() const { return ordered_; }
    void Clear();

private:
    std::unordered_map<BindingKey, std::shared_ptr<Binding>, BindingKeyHash> byKey_;
    std::vector<std::shared_ptr<Binding>> ordered_;
};

}  // namespace baize::inject
