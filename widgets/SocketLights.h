#pragma once

// The output block of the two windows that try a TCP port (the port picker and the socket manager):
// three rows, receiving, sending and connection, each a text and a green, yellow and red light.

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace kv {

struct SocketLights {
    enum Light { Green, Yellow, Red };

    QLabel* receiving = nullptr;  // Label5
    QLabel* sending = nullptr;    // Label3
    QLabel* connection = nullptr; // Label4
    // green, yellow, red; the sending row's lights never change and are not kept
    QWidget* receivingLights[3] = {};  // Shape1, Shape3, Shape2
    QWidget* connectionLights[3] = {}; // shpGo, ShpWait, ShpError

    // A new try or a disconnection: the receiving lights and the red connection light go out.
    void hideTryLights() const;
    // The three texts emptied.
    void clearTexts() const;
    // The connection lights of a socket state at a tick: yellow and red while the host is looked up
    // or connected to, red alone when closed or failed, green alone when connected; any other
    // state leaves them as they are.
    void showConnectionLights(int state) const;
    // Data came in (green receiving light), or a read gave nothing (out).
    void showReceived(bool received) const;
};

// Adds the three rows to `grid`, the controls made as children of `parent`.
SocketLights addSocketLights(QWidget* parent, QGridLayout* grid);

// The connection text of a socket state 0 to 9 ("Close " ... "Error "), empty for any other.
QString socketStateText(int state);

} // namespace kv
