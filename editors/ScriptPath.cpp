#include "editors/ScriptPath.h"

#include "editors/EditorProfiles.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

// Resolves symbolic links of the parts that exist; the rest is kept as written.
QString resolved(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty()) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        const QString part = existing.mid(slash + 1);
        rest = rest.isEmpty() ? part : part + QLatin1Char('/') + rest;
        existing.truncate(slash);
    }
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString relativeInside(const QString& full, const QString& base) {
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (full.size() > prefix.size() && full.startsWith(prefix))
        return full.mid(prefix.size());
    return {};
}

QString characterName(QChar c) {
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ScriptPath::ScriptPath(const QString& folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {}

QString ScriptPath::storedForm(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return s;
}

QString ScriptPath::fromChosen(const QString& chosenPath) const {
    const QString full = QDir::cleanPath(QFileInfo(chosenPath).absoluteFilePath());
    QString relative = relativeInside(full, m_folder);
    if (relative.isEmpty())
        relative = relativeInside(resolved(full), resolved(m_folder));
    if (!relative.isEmpty() && isInside(relative))
        return storedForm(relative);
    return QDir::toNativeSeparators(full);
}

bool ScriptPath::isInside(const QString& name) const {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(n))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return false; // a drive letter, as typed on the engine's side
    const QStringList parts = n.split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return false;
    return !relativeInside(resolved(m_folder + QLatin1Char('/') + n), resolved(m_folder)).isEmpty();
}

std::optional<QString> ScriptPath::refusal(const QString& name) const {
    if (!isInside(name))
        return EditorProfiles::scriptOutsideFolder();
    static const QString kShellCharacters = QStringLiteral("\"<>|&^%");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Script name must not hold the control character %1").arg(characterName(c));
        if (kShellCharacters.contains(c))
            return QStringLiteral("Script name must not hold the character %1").arg(c);
    }
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : n.split(QLatin1Char('/'))) {
        if (!part.isEmpty() && (part.front().isSpace() || part.back().isSpace()))
            return QStringLiteral("Script name must not begin or end with a blank");
    }
    if (QFileInfo(m_folder + QLatin1Char('/') + n).isDir())
        return QStringLiteral("Script must be a file, not a folder");
    return std::nullopt;
}

} // namespace kv
