#pragma once

// "Create a share": the modeless dialog whose "Create" checks its four fields and hands them to the
// share manager that opened it (shareAsked), then closes (that manager gone: nothing is created).

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv {

class Createshare final : public QWidget {
    Q_OBJECT
public:
    explicit Createshare(QWidget* parent = nullptr);

    QLineEdit* txtShareName = nullptr;
    QLineEdit* txtPath = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* lstShareType = nullptr; // typed, not chosen
    QPushButton* butCreate = nullptr;
    QPushButton* butCancel = nullptr;

    // The first empty field, in the order of the form, gets the focus and its message; false then.
    bool ValidateShare();

Q_SIGNALS:
    void shareAsked(const QString& name, const QString& path, const QString& description, const QString& type);

public Q_SLOTS:
    void butCreate_Click();
    void butCancel_Click();
};

} // namespace kv
