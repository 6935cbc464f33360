/*
 * Keeps a copy of the newest frame and a count of presents, and answers queries by scanning that
 * copy in order.
 */
#include "engine/platform/headless/recording_renderer.h"

namespace engine {

void RecordingRenderer::present(const DrawList& frame) {
    last_ = frame;
    ++count_;
}

// The pointers lead into last_, so they hold only until the next present().
std::vector<const DrawItem*> RecordingRenderer::itemsFrom(std::string_view source) const {
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : last_.items)
        if (item.sourcePath() == source) out.push_back(&item);
    return out;
}

int RecordingRenderer::indexOf(std::string_view source) const {
    for (std::size_t i = 0; i < last_.items.size(); ++i)
        if (last_.items[i].sourcePath() == source) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
