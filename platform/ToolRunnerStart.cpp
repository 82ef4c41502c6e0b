#include "platform/ErrorWords.h"
#include "platform/ToolRunner.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace kv::platform {

namespace {

// A tool on its own: it belongs to no window, and deletes itself once it has ended.
class StartedTool final : public QObject {
public:
    StartedTool(QObject* context, std::function<void(const ToolResult&)> finished)
        : m_context(context)
        , m_finished(std::move(finished)) {
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            m_process.kill();
        });
        connect(&m_process, &QProcess::readyReadStandardOutput, this, &StartedTool::collect);
        connect(&m_process, &QProcess::readyReadStandardError, this, &StartedTool::collect);
        connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            collect();
            if (m_tooMuch) {
                m_result.output.clear();
                m_result.errors.clear();
            } else if (m_timedOut) {
                m_result.outcome = ToolResult::TimedOut;
                m_result.error = QLatin1String(errors::kTimedOut);
            } else if (status == QProcess::CrashExit) {
                m_result.outcome = ToolResult::FailedToStart;
                m_result.error = QStringLiteral("%1 crashed").arg(m_process.program());
            } else {
                m_result.outcome = ToolResult::Finished;
                m_result.exitCode = code;
            }
            end();
        });
        connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return; // the others end in finished()
            m_result.outcome = ToolResult::FailedToStart;
            m_result.error = m_process.errorString();
            end();
        });
    }

    void run(const QString& program, const QString& path, const QStringList& arguments, int timeoutMs,
             const QStringList& environment) {
        m_name = program;
        m_process.setProgram(path);
        m_process.setArguments(arguments);
        if (!environment.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const QString& entry : environment)
                env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
            m_process.setProcessEnvironment(env);
        }
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_limit.start(timeoutMs);
        m_process.start();
    }

    void collect() {
        if (m_tooMuch || ToolRunner::collect(m_process, &m_result, m_name))
            return;
        m_tooMuch = true;
        m_process.kill();
    }

    void answerLater(const ToolResult& result) {
        m_result = result;
        QTimer::singleShot(0, this, [this] { end(); });
    }

private:
    void end() {
        if (m_ended)
            return;
        m_ended = true;
        m_limit.stop();
        if (m_context && m_finished)
            m_finished(m_result);
        deleteLater();
    }

    QPointer<QObject> m_context;
    std::function<void(const ToolResult&)> m_finished;
    QProcess m_process;
    QTimer m_limit;
    ToolResult m_result;
    QString m_name;
    bool m_timedOut = false;
    bool m_tooMuch = false;
    bool m_ended = false;
};

} // namespace

void ToolRunner::start(const QString& program, const QStringList& arguments, int timeoutMs, QObject* context,
                       std::function<void(const ToolResult&)> finished, const QStringList& environment) {
    auto* tool = new StartedTool(context, std::move(finished));
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ToolResult missing;
        missing.outcome = ToolResult::NotInstalled;
        missing.error = QStringLiteral("%1 is not installed").arg(program);
        tool->answerLater(missing);
        return;
    }
    tool->run(program, path, arguments, timeoutMs, environment);
}

} // namespace kv::platform
