#include "win32/application.h"

#include "core/application_text.h"
#include "core/float_env.h"

namespace tallbrio::win32 {
namespace {

std::string ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2); // the name was cut: try a larger buffer
    }
}

} // namespace

TApplication::TApplication(HINSTANCE instance, LocaleSource& locale, TRegionalFormats formats)
    : instance_(instance), locale_(locale), formats_(std::move(formats)),
      title_(ApplicationTitle(ExecutablePath())), icon_(LoadIconA(instance, "MAINICON")) {}

void TApplication::ReportFailure(HWND owner, const std::string& message) const {
    SetStartupFloatingPointMode();
    ReleaseCapture();
    // Modal to the application: its window stays disabled until OK.
    MessageBoxA(owner, ErrorBoxText(message).c_str(), Title().c_str(),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

void TApplication::SettingsChanged() {
    formats_ = ReadUserRegionalFormats(locale_);
}

} // namespace tallbrio::win32
