#pragma once

#include <QCheckBox>

namespace kv {

// A check box carrying an integer value: 1 is ticked, anything else unticked. valueClicked() follows
// an operator's change only, so rules hung on it never run for a value set by code.
class ValueCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    explicit ValueCheckBox(const QString& caption, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

Q_SIGNALS:
    void valueClicked();
};

} // namespace kv
