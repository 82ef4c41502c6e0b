/*
 * Trims the path, checks that its folder exists, writes the image and polls until the file can be
 * seen. ok is 0 from the start and becomes 1 only at the very end, so an early return reports
 * failure. An empty path returns without a box.
 */
#include "reports/libgraph/SaveGraph.h"

#include "platform/Ui.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace kv::graph {

namespace {

constexpr int PathNotFound = 76;
constexpr int NotWritten = 75;

void failureBox(int number) {
    const QString text = QStringLiteral("System Error N\u00B0 ") + QString::number(number) +
                         QStringLiteral("\r\n") + QStringLiteral("in SaveGraph.\r\n") +
                         QString(80, QLatin1Char('-')) + QStringLiteral("\r\nRoot cause :\r\n\r\n");
    ui::MsgBox(nullptr, text, QMessageBox::Ok, QMessageBox::Critical, QStringLiteral("Graph Library"));
}

} // namespace

void SaveGraph(ImageSurface& surface, QString& fileName, int& ok) {
    ok = 0;
    fileName = fileName.trimmed();
    if (fileName.isEmpty())
        return;
    // A bare file name resolves against the current directory, so that folder is the one tested.
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists()) {
        failureBox(PathNotFound);
        return;
    }
    if (!surface.image().save(fileName, "BMP")) {
        failureBox(NotWritten);
        return;
    }
    // Some file systems show a new file late; the wait is bounded and its end is reported.
    const QDeadlineTimer deadline(SaveWaitMilliseconds);
    // Tested before the first sleep, so a file that shows at once costs no wait.
    while (!QFileInfo::exists(fileName)) {
        if (deadline.hasExpired()) {
            failureBox(NotWritten);
            return;
        }
        QThread::msleep(20);
    }
    ok = 1;
}

} // namespace kv::graph
