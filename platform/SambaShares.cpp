#include "platform/SambaShares.h"

#include <QFileInfo>

namespace kv::platform {

namespace {

ManagedObject share(const QString& name, const QString& path, const QString& comment) {
    return ManagedObject{
        QLatin1String(requests::kShareClass),
        {{QStringLiteral("Name"), name},
         {QStringLiteral("Description"), comment},
         {QStringLiteral("Path"), path},
         {QStringLiteral("Type"), name.endsWith(QLatin1Char('$')) ? qlonglong(2147483648LL) : qlonglong(0)}}};
}

bool refusedForRights(const QByteArray& errors) {
    const QByteArray text = errors.toLower();
    return text.contains("permission") || text.contains("denied") || text.contains("not allowed") ||
           text.contains("restricted") || text.contains("disabled");
}

} // namespace

SambaShares::SambaShares(ToolRun run, std::function<bool(const QString&)> isDirectory)
    : m_run(std::move(run))
    , m_isDirectory(std::move(isDirectory)) {}

QList<ManagedObject> SambaShares::parse(const QByteArray& info) {
    QList<ManagedObject> out;
    QString name, path, comment;
    bool open = false;
    const auto flush = [&] {
        if (open && !name.isEmpty())
            out << share(name, path, comment);
        name.clear();
        path.clear();
        comment.clear();
    };
    for (const QByteArray& raw : info.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            flush();
            name = line.mid(1, line.size() - 2);
            open = true;
        } else if (line.startsWith(QLatin1String("path="))) {
            path = line.mid(5);
        } else if (line.startsWith(QLatin1String("comment="))) {
            comment = line.mid(8);
        }
    }
    flush();
    return out;
}

bool SambaShares::list(ObjectSet* set, QString* error) {
    *set = ObjectSet();
    const ToolResult result =
        m_run(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("info")},
              ToolRunner::kListingTimeoutMs);
    if (result.cutShort()) {
        *error = result.error;
        return false;
    }
    if (result.outcome == ToolResult::NotInstalled) {
        set->missingProduct = QStringLiteral("Samba");
        set->missingTool = QStringLiteral("net");
    }
    if (result.succeeded())
        for (const ManagedObject& s : parse(result.output))
            set->items.append(s);
    return true;
}

bool SambaShares::find(const QString& name, ManagedObject* found, QString* error) {
    ObjectSet set;
    if (!list(&set, error))
        return false;
    for (const auto& item : std::as_const(set.items))
        if (item &&
            item->property(QStringLiteral("Name")).toString().compare(name, Qt::CaseInsensitive) == 0) {
            *found = *item;
            return true;
        }
    *error = QLatin1String(errors::kNotFound);
    return false;
}

int SambaShares::create(const QVariantList& arguments) {
    const QString path = arguments.value(0).toString();
    const QString name = arguments.value(1).toString();
    const QVariant type = arguments.value(2);
    const QString description = arguments.value(4).toString();
    if (type.isNull() || type.toString().isEmpty())
        return 21;
    bool ok = false;
    if (type.toLongLong(&ok) != 0 || !ok)
        return 10;
    if (path.isEmpty() || !(m_isDirectory ? m_isDirectory(path) : QFileInfo(path).isDir()))
        return 24;
    // names beginning with "-" would be read as options; blanks and the separators Samba refuses
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')))
        return 9;
    ManagedObject existing;
    QString error;
    if (find(name, &existing, &error))
        return 22;
    const ToolResult result = m_run(QStringLiteral("net"),
                                    {QStringLiteral("usershare"), QStringLiteral("add"), name, path,
                                     description, QStringLiteral("S-1-1-0:R"), QStringLiteral("guest_ok=n")},
                                    ToolRunner::kMethodTimeoutMs);
    if (result.outcome != ToolResult::Finished)
        return 8;
    if (result.exitCode == 0)
        return 0;
    const QByteArray said = (result.errors + result.output).toLower();
    if (said.contains("not a valid share name") || said.contains("invalid"))
        return 9;
    if (said.contains("not a directory") || said.contains("no such"))
        return 24;
    return refusedForRights(said) ? 2 : 8;
}

int SambaShares::remove(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')))
        return 8;
    const ToolResult result =
        m_run(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("delete"), name},
              ToolRunner::kMethodTimeoutMs);
    if (result.outcome != ToolResult::Finished)
        return 8;
    if (result.exitCode == 0)
        return 0;
    return refusedForRights(result.errors + result.output) ? 2 : 8;
}

} // namespace kv::platform
