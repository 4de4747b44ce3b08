#include "app/render/components/digit_rolls_qml.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include "app/render/components/digit_roll.h"

namespace nimbril {
namespace {

// The decimal mark the formatting of values writes in the current locale.
std::string currentDecimalMark() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
    if (U_FAILURE(status)) return ".";
    std::string mark;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(mark);
    return mark.empty() ? "." : mark;
}

int motionOf(ColumnMotion motion) {
    switch (motion) {
        case ColumnMotion::still:
            return DigitRollsQml::Still;
        case ColumnMotion::rollUp:
            return DigitRollsQml::Up;
        case ColumnMotion::rollDown:
            return DigitRollsQml::Down;
        case ColumnMotion::fade:
            return DigitRollsQml::Fade;
    }
    return DigitRollsQml::Fade;
}

}  // namespace

DigitRollsQml* DigitRollsQml::create(QQmlEngine*, QJSEngine*) {
    static DigitRollsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantList DigitRollsQml::columns(const QString& from, const QString& to, int direction) const {
    const RollDirection asked = direction == Up     ? RollDirection::up
                                : direction == Down ? RollDirection::down
                                                    : RollDirection::fromTexts;
    QVariantList out;
    for (const RollColumn& column :
         digitRoll(from.toStdString(), to.toStdString(), asked, currentDecimalMark())) {
        out.append(QVariantMap{{QStringLiteral("from"), QString::fromStdString(column.from)},
                               {QStringLiteral("to"), QString::fromStdString(column.to)},
                               {QStringLiteral("motion"), motionOf(column.motion)}});
    }
    return out;
}

}  // namespace nimbril
