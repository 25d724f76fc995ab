/*
 * Records which command types run for a signal and turns each into a plain function that can build
 * the command later without naming its type. To<C>() checks the command against the signal's
 * payload at compile time and appends an entry whose Create makes the command, hands it the
 * payload and injects it. The payload travels as an untyped pointer, so whoever packs the tuple
 * and whoever reads it must agree on StoredPayload.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/event/Connection.h"
#include "inject/Command.h"
#include "inject/Injector.h"
#include "inject/Signal.h"
#include "inject/TypeName.h"

namespace baize::inject {

// One bound command type: its name (for the log) and how to make an injected instance.
struct CommandEntry {
    std::string name;
    // `payload` must point at the StoredPayload tuple of the signal this entry was bound to,
    // because Create casts it without a check.
    std::shared_ptr<Command> (*create)(Injector& injector, const void* payload);
};

// The commands bound to one signal in one command binder, in binding order, with the mode:
// parallel (default) or in sequence, and whether the binding is removed after its first run.
class CommandBinding {
public:
    CommandBinding(const CommandBinding&) = delete;
    CommandBinding& operator=(const CommandBinding&) = delete;
    virtual ~CommandBinding() = default;

    CommandBinding& InSequence() {
        sequence_ = true;
        return *this;
    }
    CommandBinding& InParallel() {
        sequence_ = false;
        return *this;
    }
    CommandBinding& Once() {
        once_ = true;
        return *this;
    }

    bool IsSequence() const { return sequence_; }
    bool IsOnce() const { return once_; }
    const std::vector<CommandEntry>& Commands() const { return commands_; }
    const std::string& SignalName() const { return signalName_; }

protected:
    explicit CommandBinding(std::string signalName) : signalName_(std::move(signalName)) {}
    void Append(CommandEntry entry) { commands_.push_back(std::move(entry)); }

private:
    friend class SignalCommandBinder;

    std::string signalName_;
    std::vector<CommandEntry> commands_;
    bool sequence_ = false;
    bool once_ = false;
    bool spent_ = false;  // a once-binding that has begun its run
    engine::Connection hook_;
};

namespace detail {

template <class C, class Payload>
struct AcceptsPayload;
template <class C, class... A>
struct AcceptsPayload<C, std::tuple<A...>> {
    // The size test makes a signal without arguments give false even when C has a SetPayload()
    // with no parameters, so To refuses such a command at compile time.
    static constexpr bool value = sizeof...(A) > 0 && requires(C& c, const std::decay_t<A>&... a) {
        c.SetPayload(a...);
    };
};

// Decaying drops references and const: a signal of (const std::string&, int) is stored as a tuple
// of std::string and int, which stays valid for a sequence that resumes after the emitter has
// returned.
template <class Payload>
struct StoredPayloadOf;
template <class... A>
struct StoredPayloadOf<std::tuple<A...>> {
    using type = std::tuple<std::decay_t<A>...>;
};

}  // namespace detail

// The binding of signal S; To<C>() appends a command type.
template <class S>
class TypedCommandBinding final : public CommandBinding {
public:
    using Payload = SignalPayload<S>;
    using StoredPayload = typename detail::StoredPayloadOf<Payload>::type;

    TypedCommandBinding() : CommandBinding(TypeName<S>()) {}

    template <class C>
    TypedCommandBinding& To() {
        static_assert(std::is_base_of_v<Command, C>, "a bound command derives from Command");
        if constexpr (requires { &C::SetPayload; }) {
            static_assert(detail::AcceptsPayload<C, Payload>::value,
                          "the command's SetPayload does not take the signal's payload");
        }
        Append(CommandEntry{TypeName<C>(), &Create<C>});
        return *this;
    }

    // Hides the base version to return the typed binding; the base reference has no To, so
    // InSequence().To<C>() would not compile.
    TypedCommandBinding& InSequence() {
        CommandBinding::InSequence();
        return *this;
    }
    TypedCommandBinding& InParallel() {
        CommandBinding::InParallel();
        return *this;
    }
    TypedCommandBinding& Once() {
        CommandBinding::Once();
        return *this;
    }

private:
    template <class C>
    static std::shared_ptr<Command> Create(Injector& injector, const void* payload) {
        auto command = std::make_shared<C>();
        if constexpr (detail::AcceptsPayload<C, Payload>::value) {
            std::apply([&](const auto&... values) { command->SetPayload(values...); },
                       *static_cast<const StoredPayload*>(payload));
        }
        // Injection follows SetPayload so that the command's Inject and PostConstruct can already
        // read the payload.
        injector.Inject(*command);
        return command;
    }
};

}  // namespace baize::inject
