// Holds a nesting count up for the length of a scope and lets it down again on the way
// out, also when a failure passes through as an exception: the frame lock, the
// scheduler's depth.
#pragma once

namespace engine {

class ScopedCount {
public:
    explicit ScopedCount(int& count) : count_(count) { ++count_; }
    ~ScopedCount() { --count_; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& count_;
};

}  // namespace engine
