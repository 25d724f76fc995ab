#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "inject/Binding.h"
#include "inject/InjectionError.h"
#include "inject/TypeName.h"

namespace baize::inject {

class Injector;

// Several keys for one binding: BindSingleton<Keys<IMessageHandler, GamestateService>,
// GamestateService>() makes both keys resolve to the same instance.
template <class... K>
struct Keys {};

namespace detail {

template <class T>
struct KeySpec {
    using First = T;
    static void Add(std::vector<std::type_index>& out) { out.emplace_back(typeid(T)); }
    template <class Target>
    static constexpr bool kConvertible = std::is_convertible_v<Target*, T*>;
};

template <class K0, class... K>
struct KeySpec<Keys<K0, K...>> {
    using First = K0;
    static void Add(std::vector<std::type_index>& out) {
        out.emplace_back(typeid(K0));
        (out.emplace_back(typeid(K)), ...);
    }
    template <class Target>
    static constexpr bool kConvertible = std::is_convertible_v<Target*, K0*> &&
                                         (std::is_convertible_v<Target*, K*> && ...);
};

template <class From, class To>
std::shared_ptr<void> Cast(const std::shared_ptr<void>& p) {
    return std::shared_ptr<To>(std::static_pointer_cast<From>(p));
}

template <class T>
[[noreturn]] void ThrowAs(void* p) {
    throw static_cast<T*>(p);
}

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace detail

// A type takes part in explicit injection by declaring `void Inject(Injector&)` (fetching its
// dependencies in order) and, optionally, `void PostConstruct()` run after it.
template <class T>
concept Injectable = requires(T& t, Injector& i) {
    t.Inject(i);
};
template <class T>
concept HasPostConstruct = requires(T& t) {
    t.PostConstruct();
};

// The injector of one context: bindings by type (and name), resolution, explicit injection.
// A root injector owns the bindings shared across contexts; a child injector sees them behind
// its own. Main thread only. Create through CreateRoot / CreateChild (bindings keep weak
// references to the injector that made them).
class Injector : public std::enable_shared_from_this<Injector> {
public:
    static std::shared_ptr<Injector> CreateRoot();
    static std::shared_ptr<Injector> CreateChild(const Injector& root);

    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    ~Injector();

    bool IsRoot() const { return root_; }

    // One instance, created (and injected) on the first injection that asks for it.
    template <class KeySpecT, class Target = typename detail::KeySpec<KeySpecT>::First>
    void BindSingleton(Scope scope = Scope::Local, std::string_view name = {}) {
        Add(MakeTypeBinding<KeySpecT, Target>(BindingKind::Singleton, name), scope);
    }

    // Every injection creates and injects a new instance.
    template <class KeySpecT, class Target = typename detail::KeySpec<KeySpecT>::First>
    void BindNew(Scope scope = Scope::Local, std::string_view name = {}) {
        Add(MakeTypeBinding<KeySpecT, Target>(BindingKind::NewPerInjection, name), scope);
    }

    // An existing object that the binding shares ownership of.
    template <class KeySpecT, class V>
    void BindValue(std::shared_ptr<V> value, Scope scope = Scope::Local,
                   std::string_view name = {}) {
        auto binding = MakeBinding<KeySpecT, V>(BindingKind::Value, name);
        binding->instance = std::shared_ptr<void>(std::move(value));
        Add(binding, scope);
    }

    // An existing object owned elsewhere (a context, a scene component); it must outlive its use.
    template <class KeySpecT, class V>
    requires(!detail::IsSharedPtr<std::remove_cv_t<V>>::value) void BindValue(
        V& object, Scope scope = Scope::Local, std::string_view name = {}) {
        BindValue<KeySpecT>(std::shared_ptr<V>(std::shared_ptr<void>(), &object), scope, name);
    }

    // A value whose type is known only at run time (a component registered by its dynamic
    // type). `object` must point at an object of exactly `type`.
    void BindRuntimeValue(std::type_index type, std::shared_ptr<void> object,
                          Scope scope = Scope::Local, std::string_view name = {});

    // Removes the binding that this injector resolves for the key (its own first, else the
    // shared one). Nothing is created; holders of a previous instance keep it.
    template <class T>
    bool Unbind(std::string_view name = {}) {
        return Unbind(typeid(T), name);
    }
    bool Unbind(std::type_index type, std::string_view name = {});

    template <class T>
    bool HasBinding(std::string_view name = {}) const {
        return FindBinding(BindingKey{typeid(T), std::string(name)}) != nullptr;
    }

    // The object bound to T; InjectionError when nothing is bound.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name = {}) {
        return std::static_pointer_cast<T>(
            Resolve(BindingKey{typeid(T), std::string(name)}, TypeName<T>(), true));
    }

    // As Get, but an empty pointer when nothing is bound.
    template <class T>
    std::shared_ptr<T> TryGet(std::string_view name = {}) {
        return std::static_pointer_cast<T>(
            Resolve(BindingKey{typeid(T), std::string(name)}, TypeName<T>(), false));
    }

    // The instance of every visible binding whose target type implements I, in binding order
    // (singletons give their one instance, the others a new one).
    template <class I>
    std::vector<std::shared_ptr<I>> GetAllImplementing() {
        std::vector<std::shared_ptr<I>> result;
        for (const auto& binding : VisibleBindings()) {
            if (!binding->thrower || !ImplementsType<I>(binding->thrower)) {
                continue;
            }
            auto target = Obtain(*binding);
            if (I* as = AsInterface<I>(binding->thrower, target.get())) {
                result.push_back(std::shared_ptr<I>(target, as));
            }
        }
        return result;
    }

    // Fills an existing object's dependencies, then runs its PostConstruct. Injecting an object
    // again is allowed and does the same again.
    template <class T>
    void Inject(T& object) {
        if constexpr (Injectable<T>) {
            object.Inject(*this);
        }
        if constexpr (HasPostConstruct<T>) {
            object.PostConstruct();
        }
    }

    // A new T, injected here.
    template <class T>
    std::shared_ptr<T> Create() {
        auto object = std::make_shared<T>();
        Inject(*object);
        return object;
    }

    // Drops this injector's own bindings (a root also drops the shared ones).
    void Clear();

private:
    Injector(bool root, std::shared_ptr<Binder> shared);

    template <class KeySpecT, class Target>
    std::shared_ptr<Binding> MakeBinding(BindingKind kind, std::string_view name) {
        static_assert(detail::KeySpec<KeySpecT>::template kConvertible<Target>,
                      "the bound target must convert to every key type");
        auto binding = std::make_shared<Binding>();
        binding->kind = kind;
        binding->targetName = TypeName<Target>();
        AddKeys<Target>(*binding, std::string(name), static_cast<KeySpecT*>(nullptr));
        binding->thrower = &detail::ThrowAs<Target>;
        return binding;
    }

    template <class KeySpecT, class Target>
    std::shared_ptr<Binding> MakeTypeBinding(BindingKind kind, std::string_view name) {
        static_assert(std::is_default_constructible_v<Target>,
                      "a bound type is created with its default constructor");
        auto binding = MakeBinding<KeySpecT, Target>(kind, name);
        binding->make = [] { return std::shared_ptr<void>(std::make_shared<Target>()); };
        binding->inject = [](Injector& injector, void* object) {
            injector.Inject(*static_cast<Target*>(object));
        };
        return binding;
    }

    template <class Target, class K>
    static void AddKeys(Binding& binding, const std::string& name, K*) {
        binding.keys.push_back({BindingKey{typeid(K), name}, &detail::Cast<Target, K>});
    }
    template <class Target, class... K>
    static void AddKeys(Binding& binding, const std::string& name, Keys<K...>*) {
        (binding.keys.push_back({BindingKey{typeid(K), name}, &detail::Cast<Target, K>}), ...);
    }

    // The language's handler matching decides whether Target* converts to I*, for any Target,
    // without the target type being known here.
    template <class I>
    static bool ImplementsType(Binding::Thrower thrower) {
        try {
            thrower(nullptr);
        } catch (I*) {
            return true;
        } catch (...) {
        }
        return false;
    }
    template <class I>
    static I* AsInterface(Binding::Thrower thrower, void* object) {
        try {
            thrower(object);
        } catch (I* as) {
            return as;
        } catch (...) {
        }
        return nullptr;
    }

    void Add(const std::shared_ptr<Binding>& binding, Scope scope);
    std::shared_ptr<Binding> FindBinding(const BindingKey& key) const;
    std::shared_ptr<void> Resolve(const BindingKey& key, const std::string& typeName,
                                  bool required);
    std::shared_ptr<void> Obtain(Binding& binding);
    std::vector<std::shared_ptr<Binding>> VisibleBindings() const;

    bool root_;
    Binder own_;
    std::shared_ptr<Binder> shared_;
};

}  // namespace baize::inject
