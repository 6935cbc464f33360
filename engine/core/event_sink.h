// Where game code writes lines of its own into the run's event log ("step", "verdict"):
// found with engine.service<engine::EventSink>(); absent when the run keeps no log.
#pragma once

#include "engine/core/json_line.h"

namespace engine {

class EventSink {
public:
    virtual ~EventSink() = default;
    // {"t":..,"frame":..,"event":EVENT} for the caller to add its fields to, then write.
    virtual JsonLine begin(const char* event) const = 0;
    virtual void write(const JsonLine& line) = 0;
};

}  // namespace engine
