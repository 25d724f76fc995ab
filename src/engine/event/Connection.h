#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace baize::engine {

// Something a Connection can detach from (an Event's listener list).
class ConnectionTarget {
public:
    virtual ~ConnectionTarget() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool IsConnected(std::uint64_t id) const = 0;
};

// RAII handle of one listener: destroying or resetting it removes the listener.
// Outliving the event is fine: it then does nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionTarget> target, std::uint64_t id)
        : target_(std::move(target)), id_(id) {}
    ~Connection() { Disconnect(); }

    Connection(Connection&& other) noexcept : target_(std::move(other.target_)), id_(other.id_) {
        other.id_ = 0;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            target_ = std::move(other.target_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (id_ != 0) {
            if (auto target = target_.lock()) {
                target->Disconnect(id_);
            }
            id_ = 0;
        }
        target_.reset();
    }

    // True while the listener is registered (a once-listener stops being connected after it ran).
    bool Connected() const {
        auto target = target_.lock();
        return id_ != 0 && target && target->IsConnected(id_);
    }

    // Keeps the listener for the event's lifetime: the handle no longer owns it.
    void Release() {
        target_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<ConnectionTarget> target_;
    std::uint64_t id_ = 0;
};

// Owns a group of connections, e.g. everything one component wired up.
class ConnectionSet {
public:
    void Add(Connection connection) { connections_.push_back(std::move(connection)); }
    ConnectionSet& operator+=(Connection connection) {
        Add(std::move(connection));
        return *this;
    }
    void Clear() { connections_.clear(); }
    bool Empty() const { return connections_.empty(); }

private:
    std::vector<Connection> connections_;
};

}  // namespace baize::engine
