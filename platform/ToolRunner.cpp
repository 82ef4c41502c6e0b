#include "platform/ToolRunner.h"

#include "platform/ErrorWords.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace kv::platform {

ToolResult ToolRunner::run(const QString& program, const QStringList& arguments, int timeoutMs,
                           const QStringList& environment, const std::function<void()>& whileRunning) {
    ToolResult result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.outcome = ToolResult::NotInstalled;
        result.error = QStringLiteral("%1 is not installed").arg(program);
        return result;
    }
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(qMax(0, timeoutMs - int(clock.elapsed())))) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
            result.outcome = ToolResult::TimedOut;
            result.error = QLatin1String(errors::kTimedOut);
        } else {
            result.outcome = ToolResult::FailedToStart;
            result.error = process.errorString();
        }
        return result;
    }
    // Output is read as it comes so a talkative tool cannot stall on a full pipe.
    while (process.state() != QProcess::NotRunning) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0) {
            process.kill();
            process.waitForFinished(1000);
            result.outcome = ToolResult::TimedOut;
            result.error = QLatin1String(errors::kTimedOut);
            return result;
        }
        process.waitForFinished(qMin(left, 100));
        if (whileRunning)
            whileRunning();
        result.output += process.readAllStandardOutput();
        result.errors += process.readAllStandardError();
    }
    result.output += process.readAllStandardOutput();
    result.errors += process.readAllStandardError();
    if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = ToolResult::FailedToStart;
        result.error = QStringLiteral("%1 crashed").arg(program);
        return result;
    }
    result.outcome = ToolResult::Finished;
    result.exitCode = process.exitCode();
    return result;
}

} // namespace kv::platform
