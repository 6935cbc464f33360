// The headless renderer: keeps the last frame presented, for tests to read.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    void present(const DrawList& frame) override;

    const DrawList& last() const { return last_; }
    int presentCount() const { return count_; }
    std::vector<const DrawItem*> itemsFrom(std::string_view source) const;  // by object path, drawing order
    int indexOf(std::string_view source) const;                             // first item of that object, or -1

private:
    DrawList last_;
    int count_ = 0;
};

}  // namespace engine
