#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QList>
#include <cstdio>

namespace kv {

namespace {

struct Option {
    QCommandLineOption option;
    bool qtOwn = false; // spelt with one dash in the usage, as Qt documents it
};

// Qt's other options, accepted as Qt reads them and left out of the usage.
QList<QCommandLineOption> hiddenQtOptions() {
    QList<QCommandLineOption> options;
    for (const char* name : {"display", "geometry", "platformtheme", "platformpluginpath", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "stylesheet"})
        options << QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE"));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options << QCommandLineOption(QLatin1String(name));
    for (QCommandLineOption& o : options)
        o.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

QString usage(const QList<Option>& options) {
    QList<QPair<QString, QString>> rows;
    qsizetype width = 0;
    for (const Option& o : options) {
        QStringList names;
        for (const QString& n : o.option.names())
            names << (n.size() == 1 || o.qtOwn ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString left = names.join(QStringLiteral(", "));
        if (!o.option.valueName().isEmpty())
            left += QStringLiteral(" <") + o.option.valueName() + QLatin1Char('>');
        width = qMax(width, left.size());
        rows.append({left, o.option.description()});
    }
    QString text = QStringLiteral("Usage: kestrova [options]\n"
                                  "The Kestrova Vuduzur administration console.\n\nOptions:\n");
    for (const auto& [left, description] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + description + QLatin1Char('\n');
    return text;
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The platform plugin asked for (or Qt's choice) finds what it needs to draw.
bool hasDisplay(const QString& platforms, const QString& displayOption) {
    const bool x11 = !displayOption.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platforms.isEmpty())
        return x11 || wayland;
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        const bool needsX11 = name == QLatin1String("xcb");
        const bool needsWayland = name.startsWith(QLatin1String("wayland"));
        // offscreen, vnc, eglfs and the like need no display variable
        if ((!needsX11 && !needsWayland) || (needsX11 && x11) || (needsWayland && wayland))
            return true;
    }
    return false;
}

} // namespace

StartOptions readCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const QList<Option> options{
        {QCommandLineOption(QStringLiteral("home"), QStringLiteral("The application folder."),
                            QStringLiteral("DIR"))},
        {QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Prints this usage and exits."))},
        {QCommandLineOption(QStringLiteral("version"), QStringLiteral("Prints the version and exits."))},
        {QCommandLineOption(QStringLiteral("style"), QStringLiteral("Qt's widget style (fusion, windows)."),
                            QStringLiteral("STYLE")),
         true},
        {QCommandLineOption(QStringLiteral("platform"),
                            QStringLiteral("Qt's platform plugin (xcb, wayland, offscreen)."),
                            QStringLiteral("NAME")),
         true},
    };
    QCommandLineParser parser;
    // Qt's own options are spelt with one dash: "-style fusion" is one option, not six letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& o : options)
        parser.addOption(o.option);
    parser.addOptions(hiddenQtOptions());

    StartOptions start;
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error =
            parser.errorText().isEmpty()
                ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first())
                : parser.errorText();
        print(stderr, QStringLiteral("kestrova: ") + error + QStringLiteral("\n") + usage(options));
        start.exitCode = 2;
    } else if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, usage(options));
        start.exitCode = 0;
    } else if (parser.isSet(QStringLiteral("version"))) {
        print(stdout,
              QStringLiteral("Kestrova Vuduzur ") + QLatin1String(kConsoleVersion) + QLatin1Char('\n'));
        start.exitCode = 0;
    } else if (!hasDisplay(parser.isSet(QStringLiteral("platform")) ? parser.value(QStringLiteral("platform"))
                                                                    : qEnvironmentVariable("QT_QPA_PLATFORM"),
                           parser.value(QStringLiteral("display")))) {
        print(stderr, QStringLiteral("kestrova: no display: set DISPLAY or WAYLAND_DISPLAY\n"));
        start.exitCode = 1;
    }
    start.home = parser.value(QStringLiteral("home"));
    return start;
}

} // namespace kv
