/*
 * Draws a chart as a chain of phases that share one ChartContext holding the settings, series
 * colours, surface size and count of missing values. Settings are read first, and if that fails
 * nothing is drawn and the result is 0. Then come series colours, surface reset and title. Kind 9
 * goes on to its sectors, while the other kinds scan, scale and draw bars or lines in one or two
 * passes.
 */
#include "reports/libgraph/DrawGraph.h"

#include "reports/libgraph/ChartContext.h"
#include "reports/libgraph/Primitives.h"

#include <exception>
#include <functional>

namespace kv::graph {

namespace {

constexpr WinColour Greys[] = {0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040};
constexpr int MarkerCycle[] = {4, 5, 7, 2};

// A fault inside one phase leaves the surface usable and the next phase goes on.
void runPhase(ChartContext& c, const std::function<void()>& phase) {
    try {
        phase();
    } catch (...) {
    }
    // These resets also run after a phase that threw, so its fill, line style or width does not
    // leak into the next one.
    c.s.setFillStyle(PictureSurface::FillTransparent);
    c.s.setDrawStyle(PictureSurface::StyleSolid);
    c.s.setDrawWidth(1);
}

void buildSeries(ChartContext& c, const QList<WinColour>& given) {
    const int n = c.set.series;
    c.colours.clear();
    c.shadeTop.clear();
    c.shadeSide.clear();
    c.markerKinds.clear();
    for (int i = 0; i < n; ++i) {
        WinColour colour = 0;
        switch (c.set.colourScheme) {
        case 1:
            // Greys and marker kinds repeat after four series, so series 5 looks like series 1.
            colour = Greys[i % 4];
            break;
        case 3:
            colour = 0;
            break;
        default:
            // QList::value gives 0 past the end of the list, so a series without a given colour is
            // drawn in black.
            colour = given.value(i);
            break;
        }
        c.colours << colour;
        c.shadeTop << ShadeColor(-40, colour);
        c.shadeSide << ShadeColor(-90, colour);
        c.markerKinds << MarkerCycle[i % 4];
    }
    c.palette = LoadPalette();
}

void resetSurface(ChartContext& c) {
    PictureSurface& s = c.s;
    s.setAutoRedraw(true);
    s.setBackColor(ButtonFace);
    s.setDrawMode(13);
    s.setDrawWidth(1);
    s.setFillStyle(PictureSurface::FillTransparent);
    s.scale();
    s.cls();
    int mode = c.set.backgroundMode;
    FillBackground(s, c.set.background, mode);
    s.setForeColor(c.set.foreground);
    SetFontName(s, c.set.fontName);
    c.W = s.width();
    c.H = s.height();
    s.scale(0, c.H, c.W, 0);
}

} // namespace

int DrawGraph(PictureSurface& surface, const GraphParam& param, const ChartValues& values,
              const QStringList& labels, const QStringList& seriesNames, const QList<WinColour>& colours) {
    ChartContext c(surface, values, labels, seriesNames);
    try {
        c.set = readSettings(param);
    } catch (...) {
        return 0;
    }
    if (c.set.small) {
        c.leftReserve = 50;
        c.tickReserve = 40;
        c.legendReserve = 80;
    }
    runPhase(c, [&] { buildSeries(c, colours); });
    runPhase(c, [&] { resetSurface(c); });
    runPhase(c, [&] { drawTitle(c); });
    if (c.set.kind == 9) {
        runPhase(c, [&] { drawSectors(c); });
    } else {
        // With two axes, pass 0 handles series 1 and pass 1 handles series 2, each with its own
        // scan and scale. Otherwise a single pass covers the whole range of series.
        const int passes = c.set.twoAxes ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            c.pass = pass;
            c.firstSeries = c.set.twoAxes ? pass + 1 : 1;
            c.lastSeries = c.set.twoAxes ? pass + 1 : c.set.series;
            runPhase(c, [&] { scanRange(c); });
            // Legend and plot area are placed once, after the first scan; the second pass draws
            // into that same layout.
            if (pass == 0) {
                runPhase(c, [&] { placeLegend(c); });
                runPhase(c, [&] { placePlot(c); });
            }
            runPhase(c, [&] { applyScale(c); });
            runPhase(c, [&] { drawFrame(c); });
            if (c.set.isBarKind())
                runPhase(c, [&] { drawBars(c); });
            else
                runPhase(c, [&] { drawLines(c); });
        }
        runPhase(c, [&] { drawCategoryLabels(c); });
    }
    surface.refresh();
    return c.failed;
}

} // namespace kv::graph
