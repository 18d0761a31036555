#pragma once

#include "core/clock.h"

namespace tallbrio {

// A clock that says whatever time the test sets.
class FakeClock final : public Clock {
public:
    TimeOfDay now{14, 3, 7};
    TimeOfDay Now() const override { return now; }
};

} // namespace tallbrio
