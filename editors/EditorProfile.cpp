#include "editors/EditorProfile.h"

namespace kv {

QString EditorProfile::headerLabelName() const {
    return family == AlertFamily::Script ? QStringLiteral("Label1") : QStringLiteral("Label10");
}

QString EditorProfile::imageName() const {
    return kind == Kind::Printer || kind == Kind::Perfmon ? QStringLiteral("ImagePanel")
                                                                    : QStringLiteral("Image1");
}

} // namespace kv
