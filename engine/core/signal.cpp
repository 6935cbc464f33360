/*
 * Cuts listeners off through a shared flag, and makes scoped connections end their old link before
 * taking a new one.
 */
#include "engine/core/signal.h"

namespace engine {

void Connection::disconnect() {
    // Only the flag changes here; the signal drops the link later, so the indices of a running
    // emission stay valid.
    if (auto link = link_.lock()) link->connected = false;
    link_.reset();
}

bool Connection::connected() const {
    auto link = link_.lock();
    return link && link->connected;
}

ScopedConnection& ScopedConnection::operator=(const ScopedConnection& other) {
    if (this != &other) connection_.disconnect();  // a copy never shares a connection
    return *this;
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
        connection_.disconnect();
        // Emptying other keeps its destructor from cutting the connection just moved.
        connection_ = std::exchange(other.connection_, {});
    }
    return *this;
}

ScopedConnection& ScopedConnection::operator=(Connection c) {
    connection_.disconnect();
    connection_ = std::move(c);
    return *this;
}

}  // namespace engine
