#pragma once

// The drawing primitives under every chart: background and gradient, colour arithmetic, fonts and
// text widths, one bar, and the 24-colour palette. Arguments a primitive clamps are written back.

#include "reports/libgraph/PictureSurface.h"

#include <array>
#include <cmath>

namespace kv::graph {

struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The channels as the engine reads them: the upper-case hexadecimal text, padded to six, read from
// its first six characters as blue, green, red (a value longer than six reads from the same places).
Channels splitColour(WinColour colour);
// Both colours of a pair.
std::array<Channels, 2> SplitColors(WinColour first, WinColour second);

// Lighter (delta > 0) or darker (delta < 0), each channel held to 0..255.
WinColour ShadeColor(int delta, WinColour colour);

// Mode 0 sets the back colour; 1..8 paint gradients (Mode is clamped and written back).
void FillBackground(PictureSurface& surface, WinColour colour, int& mode);

// Bands from `first` to `second`; Height 0 covers the surface (Top then 0). Height and Top written back.
void PaintGradient(PictureSurface& surface, WinColour first, WinColour second, int& height, int& top,
                   int pattern, int steps);

// Size in points; style bits 1 italic, 2 bold, 4 underline (clamped to 0..7 and written back).
void SetFontStyle(PictureSurface& surface, int size, int& style);
// The text width in twips, plus 70 for an italic style.
int TextWidthEx(const PictureSurface& surface, int style, const QString& text);
// The first of Name, "Tahoma", "Verdana", "Arial", "MS Sans Serif" that the font database lists
// (case aside), else the application's font.
void SetFontName(PictureSurface& surface, const QString& name);

// One bar from (x, y), `height` signed; gradient modes 1 and 2 in 20 bands.
void DrawBar(PictureSurface& surface, double x, double y, double width, double height, WinColour colour,
             WinColour outline, int gradientMode);

// Colours 1..24 at indexes 0..23.
std::array<WinColour, 24> LoadPalette();

// The pixel row of a user y on this surface; bands that share one are painted once.
inline int pixelRow(const PictureSurface& surface, double y) {
    return int(std::floor(surface.toTwipsY(y) / TwipsPerPixel));
}
inline int pixelColumn(const PictureSurface& surface, double x) {
    return int(std::floor(surface.toTwipsX(x) / TwipsPerPixel));
}

} // namespace kv::graph
