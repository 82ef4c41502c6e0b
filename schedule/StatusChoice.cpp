#include "schedule/StatusChoice.h"

#include <QLineEdit>

namespace kv {

StatusChoice::StatusChoice(StatusWords words, QWidget* parent)
    : QWidget(parent)
    , m_words(words)
    , m_text9(new QLineEdit(this))
{
    m_text9->setObjectName(QStringLiteral("Text9"));
    m_text9->hide();
}

void StatusChoice::start() {}
QString StatusChoice::deriveWord() { return m_text9->text(); }

} // namespace kv
