// chart_bench [POINTS] [RUNS]: draws each of the nine chart kinds with POINTS points (100,000 by
// default; three series for the bar kinds, one for the others, or CHART_BENCH_SERIES for the bar
// kinds) on a 1600 x 900 surface through the chart library and saves it as a bitmap, and in the same
// run draws the same values with bare QPainter on an image of the same size (every value: one
// polyline for the line kinds, one fillRect a value for the bars, one drawPie a value for the
// sectors) and saves that image as a bitmap the same way. Prints per kind the median milliseconds of
// RUNS runs, the ratio of each run's draw and save to the peer's (min, median, max), the resident
// memory once the values and labels are built, and the peak resident memory.

#include "reports/libgraph/DrawGraph.h"
#include "reports/libgraph/ImageSurface.h"
#include "reports/libgraph/SaveGraph.h"
#include "tests/reports/libgraph/ChartRequest.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

using namespace kv::graph;

namespace {

constexpr int WidthPx = 1600, HeightPx = 900;

double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The resident memory now.
double residentMiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4096.0 / (1024 * 1024);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The graph windows' request with a title, one-pass values, and no fixed top or round scale.
GraphParam request(int kind, int series, int points) {
    GraphParam p = test::windowRequest(kind, series, points);
    for (const auto& [slot, text] : {std::pair{4, "Bench"}, std::pair{17, "1"}, std::pair{19, "5"},
                                     std::pair{20, "1"}, std::pair{32, "0"}, std::pair{35, ""}})
        p.setSlot(slot, QString::fromLatin1(text));
    return p;
}

// The peer: bare QPainter, the same values, the simplest drawing of each.
void peer(QImage& image, int kind, const ChartValues& v) {
    QPainter p(&image);
    const int n = v.points(), series = v.series();
    const double left = 60, right = WidthPx - 160, bottom = HeightPx - 40, top = 40;
    const double w = right - left, h = bottom - top;
    const double scale = h / 110.0;
    if (kind <= 4) {
        const double spacing = w / n, barW = spacing / series;
        for (int k = 1; k <= n; ++k) {
            double base = bottom;
            for (int i = 1; i <= series; ++i) {
                const double value = v.at(k, i).toDouble() * scale / (kind >= 3 ? series : 1);
                const double x = left + (k - 1) * spacing + (kind >= 3 ? 0 : (i - 1) * barW);
                p.fillRect(QRectF(x, base - value, kind >= 3 ? spacing : barW, value), QColor(255, 0, 0));
                if (kind >= 3)
                    base -= value;
            }
        }
    } else if (kind <= 8) {
        QPolygonF line;
        line.reserve(n);
        for (int k = 1; k <= n; ++k)
            line << QPointF(left + (k - 1) * w / (n - 1), bottom - v.at(k, 1).toDouble() * scale);
        p.setPen(QColor(255, 0, 0));
        p.drawPolyline(line);
    } else {
        double sum = 0;
        for (int k = 1; k <= n; ++k)
            sum += v.at(k, 1).toDouble();
        const QRectF disc(WidthPx / 2.0 - 350, HeightPx / 2.0 - 350, 700, 700);
        double angle = 0;
        for (int k = 1; k <= n; ++k) {
            const double span = v.at(k, 1).toDouble() / sum * 360 * 16;
            p.setBrush(QColor::fromHsv((k * 15) % 360, 255, 255));
            p.drawPie(disc, int(angle), qMax(1, int(span)));
            angle += span;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int points = argc > 1 ? std::max(2, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const double before = peakMiB();
    std::printf("chart_bench: %d points, %dx%d, median of %d runs\n", points, WidthPx, HeightPx, runs);
    std::printf("peak RSS before the values: %.1f MiB\n", before);
    std::printf("%-26s %10s %10s %10s %10s %22s %12s %10s\n", "kind", "draw ms", "save ms", "peer ms",
                "peer save", "(draw+save)/peer's", "arrays MiB", "peak MiB");
    static const char* names[] = {"2D Bar Vertical",
                                  "3D Bar Vertical",
                                  "2D Bar Vertical piled up",
                                  "3D Bar Vertical piled up",
                                  "Points",
                                  "Curves",
                                  "Lines",
                                  "Curves and lines",
                                  "Sectors"};
    const int onlyKind = qEnvironmentVariableIntValue("CHART_BENCH_KIND");
    for (int kind = 1; kind <= 9; ++kind) {
        if (onlyKind && kind != onlyKind)
            continue;
        const int barSeries = qEnvironmentVariableIsSet("CHART_BENCH_SERIES")
                                  ? std::max(1, qEnvironmentVariableIntValue("CHART_BENCH_SERIES"))
                                  : 3;
        const int series = kind <= 4 ? barSeries : 1;
        ChartValues values(points, series);
        QStringList labels, seriesNames;
        labels.reserve(points);
        for (int k = 1; k <= points; ++k) {
            labels << QString::number(k);
            for (int i = 1; i <= series; ++i)
                values.set(
                    k, i, Currency::fromDouble(40 + 30 * std::sin(k / 3000.0 + i) + (k * 7919 % 100) / 10.0));
        }
        for (int i = 1; i <= series; ++i)
            seriesNames << QStringLiteral("Series %1").arg(i);
        const QList<WinColour> colours{0x0000FF, 0x00C000, 0xFF0000};
        const GraphParam p = request(kind, series, points);
        const double withArrays = residentMiB();
        std::vector<double> draw, save, bare, bareSave, ratio;
        ImageSurface surface(WidthPx, HeightPx);
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            DrawGraph(surface, p, values, labels, seriesNames, colours);
            surface.image();
            draw.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            QString file = dir.filePath(QStringLiteral("kind%1.bmp").arg(kind));
            int ok = 0;
            SaveGraph(surface, file, ok);
            save.push_back(t.nsecsElapsed() / 1e6);
            if (!ok)
                std::fprintf(stderr, "not saved: %s\n", qPrintable(file));
            QImage image(WidthPx, HeightPx, QImage::Format_RGB32);
            image.fill(Qt::white);
            t.restart();
            peer(image, kind, values);
            bare.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            if (!image.save(dir.filePath(QStringLiteral("peer%1.bmp").arg(kind)), "BMP"))
                std::fprintf(stderr, "peer not saved\n");
            bareSave.push_back(t.nsecsElapsed() / 1e6);
            ratio.push_back((draw.back() + save.back()) / (bare.back() + bareSave.back()));
        }
        const auto [low, high] = std::minmax_element(ratio.begin(), ratio.end());
        const QString ratios = QStringLiteral("%1 / %2 / %3")
                                   .arg(*low, 0, 'f', 2)
                                   .arg(median(ratio), 0, 'f', 2)
                                   .arg(*high, 0, 'f', 2);
        std::printf("%-26s %10.1f %10.1f %10.1f %10.1f %22s %12.1f %10.1f\n", names[kind - 1], median(draw),
                    median(save), median(bare), median(bareSave), qPrintable(ratios), withArrays, peakMiB());
    }
    return 0;
}
