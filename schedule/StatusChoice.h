#pragma once

#include "common/Kinds.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QRadioButton;

namespace kv {

// The frame "When..." with Option1..Option3 and the hidden carrier Text9 of the chosen status word.
// The options are one exclusive group; their captions and words are the kind's status words.
class StatusChoice final : public QWidget {
    Q_OBJECT
public:
    explicit StatusChoice(Kind kind, QWidget* parent = nullptr);

    // Load: Option1 chosen by code, Text9 left as it is.
    void start();
    // Save: the chosen option's word goes into Text9 (the last chosen of Option1..Option3 wins);
    // returns Text9's text.
    QString deriveWord();
    QLineEdit* text9() const { return m_text9; }
    // Option1..Option3; nullptr for an option the window kind does not have.
    QRadioButton* option(int number) const;

private Q_SLOTS:
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();

private:
    void optionClicked(int index);

    QStringList m_words;
    QList<QRadioButton*> m_options;
    QLineEdit* m_text9 = nullptr;
};

} // namespace kv
