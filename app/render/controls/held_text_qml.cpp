#include "app/render/controls/held_text_qml.h"

#include <QQmlEngine>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/tools/controls/held_text.h"

namespace nimbril {

namespace {

std::u16string_view heldView(const QString& text) { return {QStringView(text).utf16(), std::size_t(text.size())}; }

// Copied as it is: QString::fromUtf16 takes a U+FEFF at the start for a byte order mark and drops it.
QString heldString(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

std::size_t heldCount(int count) { return std::size_t(std::max(0, count)); }

}  // namespace

HeldTextQml* HeldTextQml::create(QQmlEngine*, QJSEngine*) {
    static HeldTextQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString HeldTextQml::rawText(QQuickTextDocument* document) const {
    return document && document->textDocument() ? document->textDocument()->toRawText() : QString();
}

int HeldTextQml::headLength(const QString& text, int limit) const {
    return int(HeldText::headLength(heldView(text), heldCount(limit)));
}

bool HeldTextQml::shows(const QString& text, int length, const QString& shown) const {
    return length >= 0 && HeldText::shows(heldView(text), std::size_t(length), heldView(shown));
}

QString HeldTextQml::typed(const QString& raw) const { return heldString(HeldText::typed(heldView(raw))); }

namespace {

HeldTextEditValue editValue(const QString& text, int shownLength, const QString& before, const QString& after,
                            int cursor, std::optional<std::u16string_view> pasted) {
    if (shownLength < 0) return {};
    const auto edit = HeldText::edited(heldView(text), std::size_t(shownLength), heldView(before), heldView(after),
                                       heldCount(cursor), pasted);
    if (!edit) return {};
    return {true, heldString(edit->text), int(edit->shownLength)};
}

}  // namespace

HeldTextEditValue HeldTextQml::edited(const QString& text, int shownLength, const QString& before, const QString& after,
                                      int cursor) const {
    return editValue(text, shownLength, before, after, cursor, std::nullopt);
}

HeldTextEditValue HeldTextQml::pasteEdited(const QString& text, int shownLength, const QString& before,
                                           const QString& after, int cursor, const QString& pasted) const {
    return editValue(text, shownLength, before, after, cursor, heldView(pasted));
}

HeldTextEditValue HeldTextQml::pastedOver(const QString& text, int shownLength, const QString& shown, int from, int to,
                                          const QString& pasted) const {
    if (shownLength < 0) return {};
    const auto span =
        HeldText::heldSpan(heldView(text), std::size_t(shownLength), heldView(shown), heldCount(from), heldCount(to));
    if (!span) return {};
    const auto replaced = qsizetype(span->to - span->from);
    const int shownAfter = int(shownLength - replaced + pasted.size());
    // Over the whole text (an empty field's, most often) the paste is the text, its characters
    // shared: a paste of megabytes is not copied again on its way in.
    if (span->from == 0 && qsizetype(span->to) == text.size()) return {true, pasted, shownAfter};
    QString whole;
    whole.reserve(text.size() - replaced + pasted.size());
    whole.append(QStringView(text).first(qsizetype(span->from)))
        .append(pasted)
        .append(QStringView(text).sliced(qsizetype(span->to)));
    return {true, whole, shownAfter};
}

QString HeldTextQml::pastedWhole(const QString& raw, const QString& pasted) const {
    return heldString(HeldText::replacedWhole(heldView(raw), heldView(pasted)));
}

}  // namespace nimbril
