/*
 * Supplies the colour arithmetic, font setup, gradients and bars that the charts are built from.
 * Colours are split into channels, stepped as fractions in a Running value, and packed again for
 * each painted band. Both gradient painters merge bands that fall within one pixel row or column
 * and set the exact end colour on the last band. Painting a gradient background drops the user
 * scale and erases the picture, so it has to come before the chart's own scale and drawing.
 */
#include "reports/libgraph/Primitives.h"

#include "reports/libgraph/Currency.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>

namespace kv::graph {

namespace {

// The clamp keeps small overshoots from repeated addition out of the neighbouring channels when
// the colour is packed.
int channel(double v) {
    return int(roundHalfEven(qBound(0.0, v, 255.0)));
}

// Holds the channels as doubles so that steps smaller than one colour level add up instead of
// being lost at each band.
struct Running {
    double r, g, b;
    explicit Running(const Channels& c)
        : r(c.red)
        , g(c.green)
        , b(c.blue) {}
    WinColour colour() const { return rgb(channel(r), channel(g), channel(b)); }
};

} // namespace

Channels splitColour(WinColour colour) {
    QString hex = QString::number(colour, 16).toUpper();
    // Without the padding a small value would be read from the wrong places: 0x80FF becomes
    // "0080FF", which gives blue 0, green 128 and red 255.
    if (hex.size() < 6)
        hex = hex.rightJustified(6, QLatin1Char('0'));
    Channels c;
    c.blue = hex.mid(0, 2).toInt(nullptr, 16);
    c.green = hex.mid(2, 2).toInt(nullptr, 16);
    c.red = hex.mid(4, 2).toInt(nullptr, 16);
    return c;
}

std::array<Channels, 2> SplitColors(WinColour first, WinColour second) {
    return {splitColour(first), splitColour(second)};
}

WinColour ShadeColor(int delta, WinColour colour) {
    // A zero delta returns the value untouched, including any bits above the three channels; other
    // deltas rebuild it from the channels alone.
    if (delta == 0)
        return colour;
    const Channels c = splitColour(colour);
    // Each channel stops at its own limit, so the hue can shift: adding 150 to red 255, green 128,
    // blue 0 gives 255, 255, 150.
    return rgb(qBound(0, c.red + delta, 255), qBound(0, c.green + delta, 255),
               qBound(0, c.blue + delta, 255));
}

void FillBackground(PictureSurface& surface, WinColour colour, int& mode) {
    mode = qBound(0, mode, 8);
    if (mode == 0) {
        surface.setBackColor(colour);
        return;
    }
    const WinColour light = ShadeColor(150, colour);
    const WinColour dark = ShadeColor(-100, colour);
    // Modes 1 to 4 use the single patterns 1 and 2, modes 5 to 8 the mirrored patterns 5 and 6.
    // Within each group the first two modes blend with the lighter colour and the last two with
    // the darker one, so mode 7 is pattern 5 with dark.
    static constexpr int Pattern[] = {0, 1, 2, 1, 2, 5, 6, 5, 6};
    const WinColour second = (mode == 1 || mode == 2 || mode == 5 || mode == 6) ? light : dark;
    // A height of 0 asks PaintGradient to cover the whole surface. The values it writes back are
    // not used here.
    int height = 0, top = 0;
    PaintGradient(surface, colour, second, height, top, Pattern[mode], 50);
}

void PaintGradient(PictureSurface& surface, WinColour first, WinColour second, int& height, int& top,
                   int pattern, int steps) {
    surface.setAutoRedraw(true);
    // From here on coordinates are twips. The earlier user scale is not restored.
    surface.scale();
    surface.cls();
    const int w = int(roundHalfEven(surface.width()));
    height = std::abs(height);
    if (height == 0) {
        height = int(roundHalfEven(surface.height()));
        top = 0;
    }
    if (height < 100)
        height = 100;
    pattern = qBound(0, pattern, 8);
    // At least five steps, so the division by steps - 1 below cannot be by zero.
    steps = qMax(5, steps);
    // Equal colours also end here, for example when white is lightened and stays white.
    if (pattern == 0 || first == second) {
        surface.line(At{0, double(top)}, At{double(w), double(top) + height}, first, LineShape::FilledBox);
        return;
    }
    // Odd patterns run from first to second, even ones the other way round.
    const WinColour c1 = pattern % 2 ? first : second;
    const WinColour c2 = pattern % 2 ? second : first;
    // Patterns 1, 2, 5 and 6 stack bands from top to bottom; 3, 4, 7 and 8 place them side by
    // side. From 5 on, two passes start at opposite edges and meet in the middle with the same end
    // colour.
    const bool rows = pattern <= 2 || pattern == 5 || pattern == 6;
    const int passes = pattern >= 5 ? 2 : 1;
    const double extent = rows ? double(height) : double(w);
    const double band = (passes == 2 ? extent / 2 : extent) / steps;
    const auto ch = SplitColors(c1, c2);
    const double dr = double(ch[1].red - ch[0].red) / (steps - 1);
    const double dg = double(ch[1].green - ch[0].green) / (steps - 1);
    const double db = double(ch[1].blue - ch[0].blue) / (steps - 1);

    for (int pass = 0; pass < passes; ++pass) {
        Running run(ch[0]);
        const double dir = pass == 0 ? 1 : -1;
        // The second pass starts one band inside the far edge and moves backwards, so pos is the
        // near side of its band in both passes.
        double pos = pass == 0 ? (rows ? top : 0) : (rows ? top + height - band : w - band);
        // Bands thinner than a pixel merge into the next one; the last band keeps the end colour.
        double painted = pass == 0 ? pos : pos + band; // where the unpainted part starts
        for (int i = 1; i <= steps; ++i) {
            // Sets the end colour exactly, whatever rounding the repeated additions have gathered.
            if (i == steps)
                run = Running(ch[1]);
            const double farEdge = pass == 0 ? pos + band : pos;
            const double next = pos + dir * band;
            // A band is painted only if the next edge falls in another pixel. With bands of 5
            // twips and pixels of 15, the first fill covers 0 to 10 and the second 10 to 25, each
            // in the colour reached by then.
            if (i == steps ||
                std::floor(farEdge / TwipsPerPixel) != std::floor((farEdge + dir * band) / TwipsPerPixel)) {
                const double a = qMin(painted, farEdge), b = qMax(painted, farEdge);
                if (rows)
                    surface.line(At{0, a}, At{double(w), b}, run.colour(), LineShape::FilledBox);
                else
                    surface.line(At{a, double(top)}, At{b, double(top) + height}, run.colour(),
                                 LineShape::FilledBox);
                painted = farEdge;
            }
            pos = next;
            run.r += dr;
            run.g += dg;
            run.b += db;
        }
    }
}

void SetFontStyle(PictureSurface& surface, int size, int& style) {
    surface.setFontSize(size);
    surface.setFontBold(false);
    surface.setFontItalic(false);
    surface.setFontUnderline(false);
    // Clamping comes before the bits are read: 3 gives italic and bold, while 9 becomes 7 and
    // turns on all three.
    style = qBound(0, style, 7);
    surface.setFontItalic(style & 1);
    surface.setFontBold(style & 2);
    surface.setFontUnderline(style & 4);
}

// Measures with the font now set on the surface, so SetFontStyle has to run first. The style given
// here only decides the extra 70 and does not change the font.
int TextWidthEx(const PictureSurface& surface, int style, const QString& text) {
    const int w = int(roundHalfEven(std::abs(surface.textWidth(text))));
    return style % 2 ? w + 70 : w;
}

void SetFontName(PictureSurface& surface, const QString& name) {
    const QStringList families = QFontDatabase::families();
    const QString candidates[] = {name, QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                                  QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")};
    for (const QString& c : candidates) {
        // A blank name is skipped, so the search goes straight on to the fallbacks.
        if (c.trimmed().isEmpty())
            continue;
        for (const QString& f : families)
            if (f.compare(c.trimmed(), Qt::CaseInsensitive) == 0) {
                // Stores the spelling from the font database, not the one that was asked for.
                surface.setFontName(f);
                return;
            }
    }
    surface.setFontName(QGuiApplication::font().family());
}

// Paints from y towards y + height, so a negative height runs the other way along the axis. Mode 1
// starts with the given colour at y and ends lighter, mode 2 the reverse; other modes fill flat,
// as do bars no more than 50 units high.
void DrawBar(PictureSurface& surface, double x, double y, double width, double height, WinColour colour,
             WinColour outline, int gradientMode) {
    const double a = std::abs(height);
    const int mode = a > 50 ? gradientMode : 0;
    // A bar narrower than a pixel is one line.
    if (width * surface.twipsPerUnitX() < TwipsPerPixel) {
        surface.line(At{x, y}, At{x, y + height}, colour);
        return;
    }
    if (mode == 1 || mode == 2) {
        const double band = a / 20;
        const double dir = height < 0 ? -1 : 1;
        const WinColour light = ShadeColor(100, colour);
        const auto ch = mode == 1 ? SplitColors(colour, light) : SplitColors(light, colour);
        const double dr = (ch[1].red - ch[0].red) / 19.0;
        const double dg = (ch[1].green - ch[0].green) / 19.0;
        const double db = (ch[1].blue - ch[0].blue) / 19.0;
        Running run(ch[0]);
        double pos = y;
        double pending = y;
        for (int k = 1; k <= 20; ++k) {
            if (k == 20)
                run = Running(ch[1]);
            const double next = pos + dir * band;
            // Rows are compared through pixelRow because the chart's user scale is in force here.
            // The last band is painted regardless, so the bar reaches its full height.
            if (k == 20 || pixelRow(surface, next) != pixelRow(surface, next + dir * band)) {
                surface.line(At{x, pending}, At{x + width, next}, run.colour(), LineShape::FilledBox);
                pending = next;
            }
            pos = next;
            run.r += dr;
            run.g += dg;
            run.b += db;
        }
    } else {
        surface.setCurrentX(x);
        surface.setCurrentY(y);
        surface.line(At{x + width, y + height}, colour, LineShape::FilledBox);
    }
    // The outline comes last, over the fill, and bars of 20 units or less go without it.
    if (width > 20) {
        surface.setCurrentX(x);
        surface.setCurrentY(y);
        surface.line(At{x + width, y + height}, outline, LineShape::Box);
    }
}

std::array<WinColour, 24> LoadPalette() {
    // The values hold blue in the high byte and red in the low one, so 0xFF0000 is pure blue and
    // 0x0000FF pure red.
    return {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0080FF, 0x0000FF, 0xFF00FF, 0x808080,
            0xFF8080, 0xFFFFC0, 0xC0FFC0, 0xC0FFFF, 0x80C0FF, 0x8080FF, 0xFFC0FF, 0xC0C0C0,
            0xC00000, 0xC0C000, 0x00C000, 0x00C0C0, 0x0040C0, 0x0000C0, 0xC000C0, 0x404040};
}

} // namespace kv::graph
