/*
 * Stores bindings in two binders, the injector's own and one shared by the root and its children,
 * and creates objects from them on request. Resolve looks up the key, own bindings first, then
 * Obtain returns the stored instance or makes and injects a new one, and the key's cast adjusts
 * the pointer to the requested type. Injection calls back into Resolve for dependencies, so these
 * functions must tolerate re-entry.
 */
#include "inject/Injector.h"

#include <algorithm>

namespace baize::inject {

namespace {

std::uint64_t nextOrder = 1;

// Resolution depth across all injectors: a chain this deep is a cycle of new-per-injection
// bindings, which would otherwise recurse until the stack runs out.
int resolveDepth = 0;
// Checked before each creation: 128 nested creations are allowed and the 129th throws.
constexpr int kMaxResolveDepth = 128;

struct DepthGuard {
    DepthGuard() { ++resolveDepth; }
    ~DepthGuard() { --resolveDepth; }
};

}  // namespace

std::shared_ptr<Injector> Injector::CreateRoot() {
    return std::shared_ptr<Injector>(new Injector(true, std::make_shared<Binder>()));
}

std::shared_ptr<Injector> Injector::CreateChild(const Injector& root) {
    // The child shares ownership of the root's binder, so the binder itself outlives the root
    // injector, though the root's Clear empties it.
    return std::shared_ptr<Injector>(new Injector(false, root.shared_));
}

Injector::Injector(bool root, std::shared_ptr<Binder> shared)
    : root_(root), shared_(std::move(shared)) {}

Injector::~Injector() {
    Clear();
}

void Injector::Clear() {
    own_.Clear();
    if (root_ && shared_) {
        shared_->Clear();
    }
}

void Injector::Add(const std::shared_ptr<Binding>& binding, Scope scope) {
    // A weak reference, since the injector owns the binders that hold the binding and a strong one
    // would form a cycle.
    binding->home = weak_from_this();
    binding->order = nextOrder++;
    (scope == Scope::CrossContext ? *shared_ : own_).Add(binding);
}

void Injector::BindRuntimeValue(std::type_index type, std::shared_ptr<void> object, Scope scope,
                                std::string_view name) {
    auto binding = std::make_shared<Binding>();
    binding->kind = BindingKind::Value;
    binding->targetName = DemangledName(type.name());
    // No pointer adjustment is needed, as the object is of exactly `type`. The thrower stays
    // unset, so GetAllImplementing skips these bindings.
    binding->keys.push_back(
        {BindingKey{type, std::string(name)}, [](const std::shared_ptr<void>& p) { return p; }});
    binding->instance = std::move(object);
    Add(binding, scope);
}

bool Injector::Unbind(std::type_index type, std::string_view name) {
    const BindingKey key{type, std::string(name)};
    // Removes at most one binding: when both binders have the key, the shared one stays and
    // becomes visible.
    return own_.Remove(key) || shared_->Remove(key);
}

std::shared_ptr<Binding> Injector::FindBinding(const BindingKey& key) const {
    if (auto binding = own_.Find(key)) {
        return binding;
    }
    return shared_->Find(key);
}

std::shared_ptr<void> Injector::Resolve(const BindingKey& key, const std::string& typeName,
                                        bool required) {
    auto binding = FindBinding(key);
    if (!binding) {
        if (!required) {
            return nullptr;
        }
        throw InjectionError("no binding for " + typeName +
                             (key.name.empty() ? "" : " named \"" + key.name + "\""));
    }
    const auto* entry = binding->FindKey(key);
    if (!entry) {
        throw InjectionError("broken binding for " + typeName);
    }
    const auto cast = entry->cast;  // injection may rebind keys of this binding meanwhile
    return cast(Obtain(*binding));
}

std::shared_ptr<void> Injector::Obtain(Binding& binding) {
    if (binding.kind == BindingKind::Value) {
        return binding.instance;
    }
    if (binding.kind == BindingKind::Singleton && binding.instance) {
        return binding.instance;
    }
    if (resolveDepth >= kMaxResolveDepth) {
        throw InjectionError("dependency cycle while creating " + binding.targetName);
    }
    DepthGuard depth;
    auto home = binding.home.lock();
    // Dependencies come from the injector that made the binding, not the one asked, so a shared
    // binding made by a child still sees that child's own bindings. The asking injector stands in
    // when the home is gone.
    Injector& injector = home ? *home : *this;
    auto object = binding.make();
    if (binding.kind == BindingKind::Singleton) {
        // Stored before injection so that two singletons may refer to each other.
        binding.instance = object;
        try {
            binding.inject(injector, object.get());
        } catch (...) {
            // Without the reset, later requests would receive the half-injected object; now the
            // next one creates it afresh.
            binding.instance.reset();
            throw;
        }
        return object;
    }
    binding.inject(injector, object.get());
    return object;
}

std::vector<std::shared_ptr<Binding>> Injector::VisibleBindings() const {
    std::vector<std::shared_ptr<Binding>> result = own_.Ordered();
    for (const auto& binding : shared_->Ordered()) {
        // A shared binding whose every key is bound here too is hidden behind this context's.
        const bool visible = std::any_of(
            binding->keys.begin(), binding->keys.end(),
            [&](const Binding::KeyEntry& entry) { return own_.Find(entry.key) == nullptr; });
        if (visible) {
            result.push_back(binding);
        }
    }
    // Merges the two lists by creation: own orders 1 and 4 with shared orders 2 and 3 give 1, 2,
    // 3, 4.
    std::sort(result.begin(), result.end(),
              [](const auto& a, const auto& b) { return a->order < b->order; });
    return result;
}

}  // namespace baize::inject
