/*
 * Looks methods up by name with a linear scan and runs the match on a given component.
 */
#include "engine/core/method_table.h"

namespace engine {

const MethodTable::Entry* MethodTable::find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool MethodTable::call(Component& target, std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return false;
    // The stored callable casts target to the class the table was built for, so target must be
    // one.
    e->call(target);
    return true;
}

std::vector<std::string> MethodTable::names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace engine
