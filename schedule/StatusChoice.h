#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace kv {

class ValueCheckBox;

// Which status words a host window stores.
enum class StatusWords {
    Service,        // Stopped, Running, Paused
    Port,           // False, True
    StoppedRunning, // process, share, printer: Stopped, Running
};

// The frame "When..." with Option1..Option3 and the hidden carrier Text9 of the chosen status word.
class StatusChoice final : public QWidget {
    Q_OBJECT
public:
    explicit StatusChoice(StatusWords words, QWidget* parent = nullptr);

    // Load: Option1 chosen, Text9 left as it is.
    void start();
    // Save: the chosen option's word goes into Text9; returns Text9's text.
    QString deriveWord();
    QLineEdit* text9() const { return m_text9; }

private:
    StatusWords m_words;
    QLineEdit* m_text9 = nullptr;
};

} // namespace kv
