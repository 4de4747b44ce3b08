#include "app/render/components/inline_code_qml.h"

#include <QQmlEngine>

#include "app/design/formatting.h"
#include "app/render/components/inline_flow_layout.h"

namespace nimbril {

InlineCodeQml* InlineCodeQml::create(QQmlEngine*, QJSEngine*) {
    static InlineCodeQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantList InlineCodeQml::runs(const QString& text) const {
    QVariantList result;
    for (const auto& run : Formatting::renderInlineCode(text.toStdString()))
        result.append(QVariant::fromValue(InlineRunValue{.code = run.kind == Formatting::InlineRun::Kind::code,
                                                         .text = QString::fromStdString(run.text)}));
    return result;
}

double InlineCodeQml::maxHeight(int maxLines, double fontSize) const {
    return InlineFlowLayout::maxHeight(maxLines, fontSize);
}

}  // namespace nimbril
