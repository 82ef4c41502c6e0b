/*
 * Shows a group of radio buttons and keeps the status word of the chosen one in a hidden line
 * edit. Captions and words are two lists matched by position, so both must have the same order and
 * at least as many words as captions. A click writes the word at once, and deriveWord() writes it
 * again from the buttons, which also covers a choice made by code.
 */
#include "schedule/StatusChoice.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

StatusChoice::StatusChoice(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_words(statusWords(kind)) {
    setObjectName(QStringLiteral("StatusChoice"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(QStringLiteral("When..."), this);
    auto* column = new QVBoxLayout(frame);
    const QStringList texts = statusCaptions(kind);
    for (int i = 0; i < texts.size(); ++i) {
        auto* option = new QRadioButton(texts.at(i), frame);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        column->addWidget(option);
        m_options << option;
    }
    root->addWidget(frame);

    // clicked() is the operator's; the load's choice by code writes no word.
    connect(m_options.at(0), &QRadioButton::clicked, this, &StatusChoice::Option1_Click);
    connect(m_options.at(1), &QRadioButton::clicked, this, &StatusChoice::Option2_Click);
    // Only the third option may be absent; the first two are connected unchecked, so a kind needs
    // at least two captions.
    if (m_options.size() > 2)
        connect(m_options.at(2), &QRadioButton::clicked, this, &StatusChoice::Option3_Click);

    m_text9 = new QLineEdit(this);
    m_text9->setObjectName(QStringLiteral("Text9"));
    m_text9->hide();
}

QRadioButton* StatusChoice::option(int number) const {
    // Numbers count from 1, list positions from 0: option(3) reads position 2.
    return number >= 1 && number <= m_options.size() ? m_options.at(number - 1) : nullptr;
}

void StatusChoice::start() {
    m_options.at(0)->setChecked(true);
}

// With no option checked the loop writes nothing, and the text already in Text9 is returned.
QString StatusChoice::deriveWord() {
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            m_text9->setText(m_words.at(i));
    return m_text9->text();
}

void StatusChoice::optionClicked(int index) {
    if (m_options.at(index)->isChecked())
        m_text9->setText(m_words.at(index));
}

void StatusChoice::Option1_Click() {
    optionClicked(0);
}
void StatusChoice::Option2_Click() {
    optionClicked(1);
}
void StatusChoice::Option3_Click() {
    optionClicked(2);
}

} // namespace kv
