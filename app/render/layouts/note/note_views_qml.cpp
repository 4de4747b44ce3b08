#include "app/render/layouts/note/note_views_qml.h"

#include <QQmlEngine>

#include "app/model/layout_content.h"
#include "app/render/components/link_opener.h"
#include "app/render/components/web_link.h"
#include "app/render/layouts/note/note_page_rules.h"
#include "app/render/layouts/note/note_paragraph.h"
#include "app/render/layouts/note/note_texts.h"
#include "app/render/qml_module.h"

namespace nimbril {

namespace {

constexpr std::size_t kTileLines = 3;
constexpr std::size_t kCardLines = 6;

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

NoteViewsQml* NoteViewsQml::create(QQmlEngine*, QJSEngine*) {
    static NoteViewsQml* instance = [] {
        auto* made = new NoteViewsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

double NoteViewsQml::fontSize() const { return NotePageRules::kFontSize; }
double NoteViewsQml::lineSpacing() const { return NotePageRules::kLineSpacing; }
double NoteViewsQml::padTop() const { return NotePageRules::kPadTop; }
double NoteViewsQml::padLeading() const { return NotePageRules::kPadLeading; }
double NoteViewsQml::padTrailing() const { return NotePageRules::kPadTrailing; }

NoteLookValue NoteViewsQml::look(const VeskValue& vesk) const {
    NoteLookValue look;
    const auto* note = vesk.get() ? vesk.get()->payload.content.as<NoteContent>() : nullptr;
    if (!note) return look;
    look.text = qText(note->text);
    look.editable = noteIsEditable(*note);
    if (note->placeholder) look.placeholder = qText(*note->placeholder);
    look.isEmpty = noteIsEmpty(*note);
    look.glance = qText(noteGlance(*note));
    look.tile = qText(noteFirstLines(*note, kTileLines));
    look.card = qText(noteFirstLines(*note, kCardLines));
    look.rowDetail = qText(noteRowDetail(*note));
    look.heroText = qText(noteHeroText(*note));
    return look;
}

ActionValue NoteViewsQml::editAction() const {
    VeskAction action;
    action.id = "edit";
    action.label = "Save";
    return ActionValue(std::move(action));
}

double NoteViewsQml::pageHeight(const QVariant& written, const QString& draft, bool onCard, double lineHeight) const {
    std::optional<double> reported;
    if (written.isValid() && !written.isNull()) reported = written.toDouble();
    return NotePageRules::height(reported, draft.toStdString(),
                                 onCard ? NotePageRules::kOnCard : NotePageRules::kOnDetail, lineHeight);
}

bool NoteViewsQml::takesTyped(bool onCard, const QString& cardEntryID, const QString& openID,
                              const QString& veskID) const {
    return NotePageRules::takesTyped(onCard, cardEntryID.toStdString(), openID.toStdString(), veskID.toStdString());
}

QVariant NoteViewsQml::typed(bool takesTyped, bool isFilteringEntries, const QString& query) const {
    const auto text = NotePageRules::typed(takesTyped, isFilteringEntries, query.toStdString());
    return text ? QVariant(qText(*text)) : QVariant();
}

QVariant NoteViewsQml::copyButtonTop(double lineTop, double lineHeight, double areaHeight) const {
    const auto top = NotePageRules::copyButtonTop(lineTop, lineHeight, areaHeight);
    return top ? QVariant(*top) : QVariant();
}

QVariant NoteViewsQml::paragraphAt(const QString& text, int position) const {
    const auto paragraph = noteParagraphAt(text, position);
    if (!paragraph) return {};
    return QVariantMap{{"start", double(paragraph->start)}, {"text", paragraph->text}};
}

double NoteViewsQml::edgeFade(double viewHeight) const { return NotePageRules::edgeFade(viewHeight); }

void NoteViewsQml::open(const QString& url) const {
    const std::string link = url.toStdString();
    if (isWebLink(link)) QmlModule::services().links.openURL(link);
}

}  // namespace nimbril
