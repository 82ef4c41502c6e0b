/*
 * Shows a chart image held in memory; painting only copies it to the top left corner, so
 * fitToWidget has to be called to bring it to the widget's size.
 */
#include "reports/GraphPicture.h"

#include <QPainter>

namespace kv {

GraphPicture::GraphPicture(QWidget* parent)
    : QWidget(parent)
    , m_surface(640, 360) {
    setObjectName(QStringLiteral("graphe"));
    setMinimumSize(240, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Chart"));
}

bool GraphPicture::fitToWidget() {
    if (width() <= 0 || height() <= 0)
        return false;
    // The surface reports its size in twips but is resized in pixels, hence the conversion before
    // comparing.
    if (m_surface.width() != width() * graph::TwipsPerPixel ||
        m_surface.height() != height() * graph::TwipsPerPixel)
        m_surface.resize(width(), height());
    return true;
}

void GraphPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_surface.image());
}

} // namespace kv
