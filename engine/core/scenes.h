// The scene list: scenes by index (registration order) and by name, each built by
// a function that lays out its objects the way an editor would.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneList {
public:
    using Builder = std::function<void(World&)>;

    int add(std::string name, Builder build);  // returns the index
    int indexOf(std::string_view name) const;  // -1 if unknown
    int count() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).name; }
    const Builder& builderAt(int index) const { return scenes_.at(static_cast<std::size_t>(index)).build; }

private:
    struct Scene { std::string name; Builder build; };
    std::vector<Scene> scenes_;
};

}  // namespace engine
