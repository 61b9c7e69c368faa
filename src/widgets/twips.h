#pragma once
// Geometry and colours as the window designs give them.

#include <QColor>
#include <QRect>
#include <cmath>
#include <cstdint>

namespace tv {

// Twips to pixels: 15 twips a pixel.
constexpr int tw(double twips) { return static_cast<int>(twips >= 0 ? twips / 15.0 + 0.5 : twips / 15.0 - 0.5); }
// Pixels back to twips.
constexpr int toTwips(int px) { return px * 15; }
inline QRect twRect(double left, double top, double width, double height) {
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

// A colour written &HBBGGRR.
inline QColor bgr(std::uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

} // namespace tv
