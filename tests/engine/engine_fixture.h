// A headless engine with a journal that test behaviours write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/platform/headless/headless_platform.h"

namespace testing_support {

// Entries stay in call order and repeats are kept, so a test can compare the whole sequence or
// only ask where a line first appears.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    bool has(const std::string& s) const {
        for (const auto& l : lines)
            if (l == s) return true;
        return false;
    }
    // Index of the first line equal to s, or -1.
    int indexOf(const std::string& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

// One journal serves the whole test program. Behaviours reach it without being handed a pointer,
// but its lines outlive a test, so EngineTest empties it before each one.
inline Journal& journal() {
    static Journal j;
    return j;
}

// Writes every lifecycle hook to the journal as "<label>.<Hook>".
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void Awake() override { journal().add(label + ".Awake"); }
    void OnEnable() override { journal().add(label + ".OnEnable"); }
    void Start() override { journal().add(label + ".Start"); }
    void Update() override { journal().add(label + ".Update"); }
    void OnDisable() override { journal().add(label + ".OnDisable"); }
    void OnDestroy() override { journal().add(label + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : platform(engine) {
        // Makes an engine failure throw, which is what lets tests expect engine::ProgrammingError.
        engine::throwOnFailure();
        journal().lines.clear();
    }
    // The handler is global, so it is reset here. This body runs before the members are destroyed.
    ~EngineTest() override { engine::setFailureHandler(nullptr); }

    engine::World& world() { return engine.world(); }
    float now() const { return static_cast<float>(engine.clock().time); }
    std::uint64_t frame() const { return engine.clock().frame; }

    // Must stay declared above `platform`, which is constructed from it and has to be destroyed
    // first.
    engine::Engine engine;
    engine::HeadlessPlatform platform;
};

}  // namespace testing_support
