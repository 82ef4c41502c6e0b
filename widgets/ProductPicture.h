#pragma once

// The console's pictures, drawn rather than shipped: an emblem, a banner and a bullet.

#include <QColor>
#include <QPixmap>
#include <QSize>

class QLabel;

namespace kv {

class ProductPicture final {
public:
    static QPixmap emblem(int size);
    // The emblem in `label`, described to a screen reader as the logo it is.
    static void showEmblem(QLabel* label, int size);
    static QPixmap banner(QSize size);
    static QPixmap bullet(int size, const QColor& colour);
};

} // namespace kv
