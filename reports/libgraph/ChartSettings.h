#pragma once

// The slots of a chart request read, clamped and put through the small mode and the rules of the
// chart kind, under names.

#include "reports/libgraph/Currency.h"
#include "reports/libgraph/GraphParam.h"
#include "reports/libgraph/PictureSurface.h"

#include <optional>

namespace kv::graph {

struct ChartSettings {
    int series = 1;                            // 1
    int points = 1;                            // 2
    int legendMode = 0;                        // 3
    QString title;                             // 4
    QString categoryCaption;                   // 5
    QString valueCaption;                      // 6
    int colourScheme = 0;                      // 7
    QString fontName;                          // 8
    int valueAxisSwitch = 0;                   // 9
    int categoryGrid = 0;                      // 10
    int titleSize = 5;                         // 11
    int axisSize = 5;                          // 12
    int legendSize = 5;                        // 13
    int titleStyle = 0;                        // 14
    int axisStyle = 0;                         // 15
    int legendStyle = 0;                       // 16
    int lineWidth = 1;                         // 17
    int depthStep = 1;                         // 18
    int backgroundMode = 0;                    // 19
    int barGradient = 0;                       // 20
    int shadedBands = 0;                       // 21
    int referenceLines = 0;                    // 22
    int markers = 0;                           // 23
    int bothSides = 0;                         // 24
    int kind = 1;                              // 25
    int trailing = 0;                          // 26
    WinColour background = rgb(255, 255, 255); // 27
    WinColour foreground = 0;                  // 28
    int everyLabel = 0;                        // 29
    int valueLabels = 0;                       // 30
    int decimals = 0;                          // 31
    int fitted = 0;                            // 32
    int small = 0;                             // 33
    Currency lowerBound;                       // 34
    Currency upperBound;                       // 35
    float axisExtra = 0;                       // 36
    std::optional<Currency> marker;            // 37

    // Derived.
    double depth = 80; // twips of the 3D effect
    double edgeMargin = 50;
    double innerGap = 50;
    bool twoAxes = false; // line kinds with slot 26 = 1

    bool isBarKind() const { return kind >= 1 && kind <= 4; }
    bool isPiled() const { return kind == 3 || kind == 4; }
    bool is3D() const { return kind == 2 || kind == 4; }
    bool isLineKind() const { return kind >= 5 && kind <= 8; }
    bool isMissing(Currency v) const { return marker && *marker == v; }
};

// Slots parsed, clamped, small mode and kind rules applied.
ChartSettings readSettings(const GraphParam& param);

// A numeric slot: numeric prefix, halves to even, then `lo`..`hi`.
int readInteger(const QString& text, int lo, int hi);
// A colour slot: a decimal or &H number made positive; anything else gives `fallback`.
WinColour readColour(const QString& text, WinColour fallback);
// The line width of the small mode.
int smallLineWidth(int width);

} // namespace kv::graph
