#include "widgets/SocketLights.h"

#include "platform/TcpClient.h"
#include "widgets/NamedControls.h"

#include <QGridLayout>
#include <QLabel>

namespace kv {

namespace {

const char* const kStateTexts[10] = {"Close ",         "Open ",         "Listening  ", "ConnetionPending ",
                                     "ResolvingHost ", "HostResolved ", "Connecting ", "Connected ",
                                     "Closing ",       "Error "};

// A round light of one colour; shown or hidden, never recoloured.
QWidget* light(QWidget* parent, const char* name, const char* colour, const QString& what) {
    auto* l = makeNamed<QLabel>(QLatin1String(name), parent);
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040; border-radius: 7px;")
                         .arg(QLatin1String(colour)));
    l->setAccessibleName(what);
    return l;
}

} // namespace

SocketLights addSocketLights(QWidget* parent, QGridLayout* grid) {
    SocketLights made;
    QWidget* sendingLights[3] = {};
    struct Row {
        const char* caption;
        const char* captionName;
        const char* textName;
        const char* lights[3];
        QLabel** text;
        QWidget** shapes;
    };
    const Row rows[] = {
        {"Receiving Data",
         "Label8",
         "Label5",
         {"Shape1", "Shape3", "Shape2"},
         &made.receiving,
         made.receivingLights},
        {"Sending Data", "Label9", "Label3", {"Shape6", "Shape4", "Shape5"}, &made.sending, sendingLights},
        {"Connection Status",
         "Label6",
         "Label4",
         {"shpGo", "ShpWait", "ShpError"},
         &made.connection,
         made.connectionLights},
    };
    const char* const colours[3] = {"#00ff00", "#ffff00", "#ff0000"};
    const char* const colourNames[3] = {"green light", "yellow light", "red light"};
    int r = 0;
    for (const Row& row : rows) {
        const QString caption = QLatin1String(row.caption);
        auto* text = makeNamed<QLabel>(QLatin1String(row.textName), parent);
        text->setTextFormat(Qt::PlainText);
        text->setMinimumWidth(220);
        *row.text = text;
        grid->addWidget(makeLabel(parent, QLatin1String(row.captionName), caption, text), r, 0);
        grid->addWidget(text, r, 1);
        for (int i = 0; i < 3; ++i) {
            row.shapes[i] = light(parent, row.lights[i], colours[i],
                                  caption + QLatin1Char(' ') + QLatin1String(colourNames[i]));
            grid->addWidget(row.shapes[i], r, 2 + i);
        }
        ++r;
    }
    return made;
}

void SocketLights::hideTryLights() const {
    for (QWidget* w : receivingLights)
        w->hide();
    connectionLights[Red]->hide();
}

void SocketLights::clearTexts() const {
    for (QLabel* text : {sending, connection, receiving})
        text->clear();
}

void SocketLights::showConnectionLights(int state) const {
    using platform::TcpClient;
    bool yellow = false, green = false, red = false;
    switch (state) {
    case TcpClient::ResolvingHost:
    case TcpClient::Connecting:
        yellow = red = true;
        break;
    case TcpClient::Closed:
    case TcpClient::Error:
        red = true;
        break;
    case TcpClient::Connected:
        green = true;
        break;
    default:
        return;
    }
    connectionLights[Yellow]->setVisible(yellow);
    connectionLights[Green]->setVisible(green);
    connectionLights[Red]->setVisible(red);
}

void SocketLights::showReceived(bool received) const {
    receivingLights[Green]->setVisible(received);
}

QString socketStateText(int state) {
    return state >= 0 && state < 10 ? QLatin1String(kStateTexts[state]) : QString();
}

} // namespace kv
