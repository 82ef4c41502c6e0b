#pragma once

// A picture surface on a persistent image: 15 twips a pixel, pen widths in pixels, text upright
// whatever the scale, no smoothing (the charts are pixel work).

#include "reports/libgraph/PictureSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPainter>
#include <memory>
#include <optional>

namespace kv::graph {

class ImageSurface final : public PictureSurface {
public:
    ImageSurface(int widthPixels, int heightPixels);
    ~ImageSurface() override;

    double width() const override { return m_image.width() * TwipsPerPixel; }
    double height() const override { return m_image.height() * TwipsPerPixel; }
    void refresh() override;

    // The picture as drawn so far; ends any open painting.
    const QImage& image();
    // A new pixel size; the picture is cleared to the back colour.
    void resize(int widthPixels, int heightPixels);

    static QColor toQColor(WinColour colour);

protected:
    void eraseTo(WinColour colour) override;
    void drawLine(double x1, double y1, double x2, double y2, WinColour colour, LineShape shape) override;
    void drawCircle(const CircleArgs& args) override;
    void drawText(double x, double y, const QString& text) override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;

private:
    QPainter& painter();
    QPen pen(WinColour colour) const;
    const QFontMetricsF& metrics() const;
    QFont currentFont() const;
    void smallCircle(double cx, double cy, double r, WinColour colour);
    void column(int x, int top, int bottom, QRgb colour);
    void thinLine(int x1, int y1, int x2, int y2, QRgb colour);
    void applyErase();

    struct StampPixel {
        int dx, dy;
        bool ring;
    };
    struct Stamp {
        double radius = -1;
        int width = 0;
        bool filled = false;
        QList<StampPixel> pixels;
    };
    Stamp m_stamp;
    std::optional<WinColour> m_pendingErase;

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    uchar* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    mutable QFont m_font;
    mutable std::optional<QFontMetricsF> m_metrics;
};

} // namespace kv::graph
