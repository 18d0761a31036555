#pragma once

namespace tallbrio {

// Extended precision, rounding to nearest, no exception flags raised and no traps: the
// state every computation starts from. Called at start-up and after any failure.
void SetStartupFloatingPointMode();

} // namespace tallbrio
