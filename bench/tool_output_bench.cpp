// What a tool that never stops printing costs the console: `yes` run through the tool runner (on
// standard output, then on standard error), which ends it at its output limit, and 15 MiB of
// plausible `systemctl list-units` lines parsed as a service listing. The peer reads the same
// 16 MiB of `yes` with `head -c` into `wc -c`, keeping none of it. Prints seconds and the peak
// resident set above the start.
// Usage: tool_output_bench

#include "PeakMemory.h"
#include "platform/SystemdServices.h"
#include "platform/ToolRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kv::platform;

namespace {

void report(const char* what, const QElapsedTimer& clock, long startKb, const QString& outcome) {
    std::printf("%-44s %7.2f s  peak +%6.1f MiB  %s\n", what, double(clock.elapsed()) / 1000.0,
                double(kv::bench::peakRssKb() - startKb) / 1024.0, qPrintable(outcome));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const long startKb = kv::bench::peakRssKb();
    std::printf("start: %.1f MiB\n", double(startKb) / 1024.0);

    for (const char* script : {"exec yes", "exec yes >&2"}) {
        QElapsedTimer clock;
        clock.start();
        const ToolResult r = ToolRunner::run(QStringLiteral("sh"), {QStringLiteral("-c"), QLatin1String(script)},
                                             ToolRunner::kListingTimeoutMs);
        report(script, clock, startKb, r.error);
    }

    QElapsedTimer clock;
    clock.start();
    const ToolResult peer = ToolRunner::run(QStringLiteral("sh"),
                                            {QStringLiteral("-c"), QStringLiteral("yes | head -c 16777216 | wc -c")},
                                            ToolRunner::kListingTimeoutMs);
    report("peer: yes | head -c 16 MiB | wc -c", clock, startKb,
           QString::fromLatin1(peer.output.trimmed()) + " bytes");

    // the peak is the process's high-water mark: the parse comes last
    QByteArray units;
    for (int i = 0; units.size() < 15 * 1024 * 1024; ++i)
        units += "unit-" + QByteArray::number(i) +
                 ".service loaded active running A service of the bench with a description\n";
    clock.restart();
    const qsizetype services = SystemdServices::parse(units, {}).size();
    report("parse 15 MiB of list-units lines", clock, startKb, QString::number(services) + " services");
    units.clear();

    return 0;
}
