#include "platform/ToolRunner.h"

#include "platform/ErrorWords.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace kv::platform {

QString ToolRunner::tooMuchOutput(const QString& program) {
    return QStringLiteral("%1 printed more than %2 MiB and was ended").arg(program).arg(kOutputLimit >> 20);
}

bool ToolRunner::collect(QProcess& process, ToolResult* result, const QString& program, qsizetype limit) {
    const auto take = [&](QProcess::ProcessChannel channel, QByteArray* to) {
        process.setReadChannel(channel);
        const qsizetype room = limit - result->output.size() - result->errors.size();
        const qsizetype waiting = process.bytesAvailable();
        if (waiting > room)
            return false;
        if (waiting > 0)
            to->append(process.read(waiting));
        return true;
    };
    if (take(QProcess::StandardOutput, &result->output) && take(QProcess::StandardError, &result->errors))
        return true;
    result->outcome = ToolResult::TooMuchOutput;
    result->error = tooMuchOutput(program);
    return false;
}

namespace {

// A tool that printed too much: ended, and nothing of it kept.
ToolResult ended(QProcess& process, ToolResult result) {
    process.kill();
    process.waitForFinished(1000);
    result.output.clear();
    result.errors.clear();
    return result;
}

} // namespace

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
    // Short waits: Qt reads whatever comes meanwhile, so a tool that never stops writing is caught
    // after a few MiB, not hundreds.
    qint64 lastCall = 0;
    while (process.state() != QProcess::NotRunning) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0) {
            process.kill();
            process.waitForFinished(1000);
            result.outcome = ToolResult::TimedOut;
            result.error = QLatin1String(errors::kTimedOut);
            return result;
        }
        process.waitForFinished(qMin(left, 10));
        if (whileRunning && clock.elapsed() - lastCall >= 100) {
            lastCall = clock.elapsed();
            whileRunning();
        }
        if (!collect(process, &result, program))
            return ended(process, std::move(result));
    }
    if (!collect(process, &result, program))
        return ended(process, std::move(result));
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
