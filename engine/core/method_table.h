// Methods a behaviour answers to by name (delayed calls, tween completions,
// messages). Each class lists its names once, beside the class; a duplicate name is
// a programming error found when the table is built.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/failure.h"

namespace engine {

class Component;

class MethodTable {
public:
    MethodTable() = default;

    // Usage: static const MethodTable t = MethodTable::of<Dot>({{"FadeIn", &Dot::FadeIn}});
    template <class T>
    static MethodTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods,
                          const MethodTable* inherited = nullptr);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool call(Component& target, std::string_view name) const;  // false if unknown
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        std::function<void(Component&)> call;
    };
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

template <class T>
MethodTable MethodTable::of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods,
                            const MethodTable* inherited) {
    MethodTable table;
    if (inherited) table.entries_ = inherited->entries_;
    for (const auto& [name, method] : methods) {
        if (table.find(name)) fail(std::string("method registered twice: ") + name);
        // The target is always a T: the table is only ever reached through T's methods().
        auto m = method;
        table.entries_.push_back({name, [m](Component& c) { (static_cast<T&>(c).*m)(); }});
    }
    return table;
}

}  // namespace engine
