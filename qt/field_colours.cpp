#include "qt/field_colours.h"

#include <cstdlib>

namespace tallbrio {
namespace {

// Fusion's own fields are 16 steps of lightness from its window and KDE's Breeze 14; the
// GTK theme's are 0.
constexpr int kLeastVisibleLightness = 8;

QColor Mixed(const QColor& from, const QColor& towards, int tenths) {
    const auto mix = [&](int a, int b) { return (a * (10 - tenths) + b * tenths + 5) / 10; };
    return {mix(from.red(), towards.red()), mix(from.green(), towards.green()),
            mix(from.blue(), towards.blue())};
}

} // namespace

QPalette WithVisibleFields(QPalette palette) {
    // A disabled field in the window's colour is the usual look, so only the live groups count.
    const int step = palette.color(QPalette::Active, QPalette::Base).lightness() -
                     palette.color(QPalette::Active, QPalette::Window).lightness();
    if (std::abs(step) >= kLeastVisibleLightness)
        return palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(
            group, QPalette::Base,
            Mixed(palette.color(group, QPalette::Window), palette.color(group, QPalette::Text), 1));
    }
    return palette;
}

} // namespace tallbrio
