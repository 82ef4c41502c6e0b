#include "editors/EditorSpec.h"

namespace kv {

QString EditorSpec::headerLabelName() const {
    return family == AlertFamily::Script ? QStringLiteral("Label1") : QStringLiteral("Label10");
}

QString EditorSpec::imageName() const {
    return kind == AlertKind::Printer || kind == AlertKind::Perfmon ? QStringLiteral("ImagePanel")
                                                                    : QStringLiteral("Image1");
}

} // namespace kv
