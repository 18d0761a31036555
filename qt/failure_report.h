#pragma once

#include <exception>
#include <string>

namespace tallbrio {

// The shell's answer to a failure that escaped an event handler: the floating-point unit back
// in its start-up mode, any mouse grab released, and a modal error box with the message.
void ReportFailure(const std::string& message);

// Every event handler runs inside this, so that no exception unwinds through Qt's frames.
template <class Handler> void Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& failure) {
        ReportFailure(failure.what());
    } catch (...) {
        ReportFailure({});
    }
}

} // namespace tallbrio
