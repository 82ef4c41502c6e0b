#include "platform/ToolRunner.h"

#include "platform/ErrorWords.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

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

// While a tool is waited for, the operator's clicks and keys are dropped, not kept for later: a
// click meanwhile does nothing, neither during the wait nor once it ends. A modal box opened
// meanwhile (by another window's timer) still takes its input.
class DropInput final : public QObject {
public:
    DropInput() {
        // an application without windows has no input to drop
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return !QGuiApplication::modalWindow();
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// Runs `begin` from `loop`, then serves events until the loop quits, the operator's input dropped.
// False when no loop could run here, `begin` then never run: an application that is quitting ends a
// loop as it starts, and nothing is waited for on this thread any other way.
bool serve(QEventLoop& loop, const std::function<void()>& begin = {}) {
    bool begun = false;
    QTimer::singleShot(0, &loop, [&] {
        begun = true;
        if (begin)
            begin();
    });
    const DropInput dropped;
    loop.exec();
    return begun;
}

// A killed tool reaped, as its run waits: up to a second.
void reap(QProcess& process) {
    constexpr int kReapMs = 1000;
    if (process.state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    QTimer::singleShot(kReapMs, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    serve(loop);
}

// What a tool gives when no loop can serve its wait.
ToolResult notServed(const QString& program) {
    ToolResult result;
    result.outcome = ToolResult::FailedToStart;
    result.error = QStringLiteral("%1 was not run: the application is ending").arg(program);
    return result;
}

// A tool that printed too much: ended, and nothing of it kept.
ToolResult ended(QProcess& process, ToolResult result) {
    process.kill();
    reap(process);
    result.output.clear();
    result.errors.clear();
    return result;
}

} // namespace

ToolResult ToolRunner::run(const QString& program, const QStringList& arguments, int timeoutMs,
                           const QStringList& environment, const std::function<void()>& whileRunning) {
    ToolResult result;
    if (!QCoreApplication::instance())
        return notServed(program);
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.outcome = ToolResult::NotInstalled;
        result.error = QStringLiteral("%1 is not installed").arg(program);
        return result;
    }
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

    // The caller waits in a loop of its own that serves everything but the operator's input: paints,
    // other windows' timers and the wait pointer go on, and no click lands in a half-done handler.
    enum class Stop { No, Ended, FailedToStart, TimedOut, TooMuch } stop = Stop::No;
    QEventLoop loop;
    const auto finish = [&](Stop why) {
        if (stop != Stop::No)
            return;
        stop = why;
        loop.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { finish(Stop::TimedOut); });
    // Output is read as it comes so a talkative tool cannot stall on a full pipe, and one that never
    // stops writing is caught after a few MiB, not hundreds.
    const auto read = [&] {
        if (stop == Stop::No && !collect(process, &result, program))
            finish(Stop::TooMuch);
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, read);
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, read);
    QObject::connect(&process, &QProcess::finished, &loop, [&] { finish(Stop::Ended); });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(Stop::FailedToStart);
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (whileRunning && stop == Stop::No && process.state() == QProcess::Running)
            whileRunning();
    });

    // started from the loop, so that a tool no loop can wait for is never started
    const bool served = serve(loop, [&] {
        limit.start(timeoutMs);
        if (whileRunning)
            tick.start(100);
        process.start();
    });
    limit.stop();
    tick.stop();
    if (!served)
        return notServed(program);

    switch (stop) {
    case Stop::No: // the application quit meanwhile, ending the loop: the tool goes with it
        process.kill();
        reap(process);
        return notServed(program);
    case Stop::Ended:
        break;
    case Stop::FailedToStart:
        result.outcome = ToolResult::FailedToStart;
        result.error = process.errorString();
        return result;
    case Stop::TimedOut:
        process.kill();
        reap(process);
        result.outcome = ToolResult::TimedOut;
        result.error = QLatin1String(errors::kTimedOut);
        return result;
    case Stop::TooMuch:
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

bool ToolRunner::pause(int ms) {
    if (!QCoreApplication::instance())
        return false;
    QEventLoop loop;
    return serve(loop, [&] { QTimer::singleShot(qMax(0, ms), Qt::PreciseTimer, &loop, &QEventLoop::quit); });
}

} // namespace kv::platform
