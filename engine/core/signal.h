// Typed notifications, called in the order they connected. A listener with an owner (a
// component) is cut off for good when the owner is disabled, deactivated or destroyed,
// so nothing callback-shaped outlives what it calls into; connect again in OnEnable.
// Sections: Connection · ScopedConnection · Signal · templates.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/failure.h"

namespace engine {

namespace detail {
// One listener's place in a signal; shared with its Connection and its owner.
struct SignalLink {
    bool connected = true;
};
}  // namespace detail

// Refers to one listener; disconnect() is harmless after the signal or owner is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SignalLink> link) : link_(std::move(link)) {}

    void disconnect();       // the listener is not called again
    bool connected() const;  // false once disconnected, owner gone or signal gone

private:
    std::weak_ptr<detail::SignalLink> link_;
};

// Disconnects when it goes out of scope. A copy starts unconnected, so a component
// holding one can be cloned: the clone makes its own connections.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: takes over a connection
    ScopedConnection(const ScopedConnection&) {}
    ScopedConnection& operator=(const ScopedConnection& other);
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection& operator=(Connection c);
    ~ScopedConnection() { connection_.disconnect(); }

    void disconnect() { connection_.disconnect(); }
    bool connected() const { return connection_.connected(); }

private:
    Connection connection_;
};

//   static engine::Signal<> ChangeGameMode;                       // the notifier
//   void OnEnable() override { ChangeGameMode.connect(*this, &Game::ResetGamePlay); }
//   ChangeGameMode.emit();                                        // anywhere
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Owner-bound: ends when `owner` stops being active and enabled. Fails if it is not now.
    template <class T>
    Connection connect(T& owner, void (T::*method)(Args...));
    Connection connect(Component& owner, std::function<void(Args...)> f);
    // Unowned: lives until disconnected (hold it in a ScopedConnection).
    Connection connect(std::function<void(Args...)> f);

    void emit(Args... args);            // calls every connected listener (re-entrant: see below)
    void disconnectAll();
    std::size_t listenerCount() const;  // connected listeners

private:
    struct Link : detail::SignalLink {
        std::function<void(Args...)> call;
    };
    Connection add(std::function<void(Args...)> f, Component* owner);
    void compact();

    std::vector<std::shared_ptr<Link>> links_;
    int emitting_ = 0;  // > 0 while emit runs: disconnected links are swept after
};

// ---- templates

template <class... Args>
template <class T>
Connection Signal<Args...>::connect(T& owner, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Component, T>, "an owner is a component");
    // The owner is reached through its handle at each call, never kept as a pointer.
    Handle<T> handle = owner.template handleAs<T>();
    return add([handle, method](Args... args) {
        if (T* t = handle.get()) (t->*method)(args...);
    }, &owner);
}

template <class... Args>
Connection Signal<Args...>::connect(Component& owner, std::function<void(Args...)> f) {
    return add(std::move(f), &owner);
}

template <class... Args>
Connection Signal<Args...>::connect(std::function<void(Args...)> f) {
    return add(std::move(f), nullptr);
}

template <class... Args>
Connection Signal<Args...>::add(std::function<void(Args...)> f, Component* owner) {
    if (!f) fail("Signal::connect: empty listener");
    if (owner && !owner->isActiveAndEnabled())
        fail("Signal::connect: the owner is not active and enabled, so it would never be called");
    auto link = std::make_shared<Link>();
    link->call = std::move(f);
    if (owner) owner->holdConnection(link);
    if (emitting_ == 0) compact();  // a seldom emitted signal must not hoard the cut-off ones
    links_.push_back(link);
    return Connection(link);
}

// Connecting or disconnecting while the signal emits is safe: a listener connected
// during an emission is first called by the next one; a listener disconnected during
// it is not called again, not even later in the same emission.
template <class... Args>
void Signal<Args...>::emit(Args... args) {
    ++emitting_;
    // Keep the link alive through its own call: the listener may disconnect itself.
    struct Done {
        Signal& s;
        ~Done() { if (--s.emitting_ == 0) s.compact(); }
    } done{*this};
    const std::size_t count = links_.size();  // listeners connected during the emission wait
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Link> link = links_[i];
        if (link->connected) link->call(args...);
    }
}

template <class... Args>
void Signal<Args...>::disconnectAll() {
    for (auto& link : links_) link->connected = false;
    if (emitting_ == 0) compact();
}

template <class... Args>
std::size_t Signal<Args...>::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(links_.begin(), links_.end(), [](const auto& link) { return link->connected; }));
}

template <class... Args>
void Signal<Args...>::compact() {
    std::erase_if(links_, [](const std::shared_ptr<Link>& l) { return !l->connected; });
}

}  // namespace engine
