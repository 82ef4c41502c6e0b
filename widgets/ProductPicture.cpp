#include "widgets/ProductPicture.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv {

namespace {
const QColor kDeep(0x1C, 0x3F, 0x9C);
const QColor kLight(0x7F, 0xA0, 0xEA);
} // namespace

void ProductPicture::showEmblem(QLabel* label, int size) {
    label->setPixmap(emblem(size));
    label->setAccessibleName(QStringLiteral("Kestrova logo"));
}

QPixmap ProductPicture::emblem(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, kLight);
    g.setColorAt(1, kDeep);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // a pulse line across the disc: the product watches
    QPainterPath pulse;
    const qreal m = size / 2.0;
    pulse.moveTo(size * 0.15, m);
    pulse.lineTo(size * 0.38, m);
    pulse.lineTo(size * 0.48, size * 0.25);
    pulse.lineTo(size * 0.58, size * 0.75);
    pulse.lineTo(size * 0.66, m);
    pulse.lineTo(size * 0.85, m);
    p.setPen(QPen(Qt::white, qMax(1.5, size / 16.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pulse);
    return pixmap;
}

QPixmap ProductPicture::banner(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, kDeep);
    g.setColorAt(1, kLight);
    p.fillRect(pixmap.rect(), g);
    const int e = size.height() - 16;
    if (e > 0)
        p.drawPixmap(size.width() - e - 12, 8, emblem(e));
    return pixmap;
}

QPixmap ProductPicture::bullet(int size, const QColor& colour) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
    return pixmap;
}

} // namespace kv
