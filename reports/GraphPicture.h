#pragma once

// The chart surface "graphe" of a report window: it shows the picture the chart was drawn on, which
// printing and saving use as well.

#include "reports/libgraph/ImageSurface.h"

#include <QWidget>

namespace kv {

class GraphPicture final : public QWidget {
    Q_OBJECT
public:
    explicit GraphPicture(QWidget* parent = nullptr);

    graph::ImageSurface& surface() { return m_surface; }
    // The picture takes the widget's size; false when the widget has none yet.
    bool fitToWidget();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    graph::ImageSurface m_surface;
};

} // namespace kv
