#pragma once

#include "core/time_text.h"

namespace tallbrio {

// Where the status line's time of day comes from; tests put in a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay Now() const = 0;
};

// The local wall-clock time, as the C library's time zone rules give it.
class LocalClock final : public Clock {
public:
    TimeOfDay Now() const override;
};

} // namespace tallbrio
