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

// A field must differ from the window around it and from its own frame, which Fusion (the
// style under the GTK theme) draws in the window's colour darkened by 140 %. A dark palette
// whose fields are a little darker than the window (Qt 6.4's Adwaita:dark) has fields of the
// frame's very colour, and so no edges.
bool FieldsVisible(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const int field = palette.color(QPalette::Active, QPalette::Base).lightness();
    return std::abs(field - window.lightness()) >= kLeastVisibleLightness &&
           std::abs(field - window.darker(140).lightness()) >= kLeastVisibleLightness;
}

} // namespace

QPalette WithVisibleFields(QPalette palette) {
    // A disabled field in the window's colour is the usual look, so only the live groups count.
    if (FieldsVisible(palette))
        return palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(
            group, QPalette::Base,
            Mixed(palette.color(group, QPalette::Window), palette.color(group, QPalette::Text), 1));
    }
    return palette;
}

} // namespace tallbrio
