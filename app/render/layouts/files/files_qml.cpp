#include "app/render/layouts/files/files_qml.h"

#include <QLocale>
#include <QQmlEngine>
#include <QUrl>

#include "app/design/formatting.h"
#include "app/render/components/action_value.h"
#include "app/render/layouts/files/files_rules.h"
#include "app/tools/file_noun.h"

namespace nimbril {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QVariant actionValue(const VeskAction& action) { return QVariant::fromValue(ActionValue(action)); }

std::filesystem::path pathOf(const QString& url) {
    const auto paths = FilesRules::paths({url.toStdString()});
    return paths.front();
}

QVariantMap fileMap(const std::filesystem::path& path, bool withSize) {
    const QString text = qText(path.string());
    return {{"url", QUrl::fromLocalFile(text).toString()},
            {"path", text},
            {"name", qText(path.filename().string())},
            {"size", withSize ? qText(FilesRules::sizeText(path).value_or("")) : QString()}};
}

QVariantList fileMaps(const std::vector<std::filesystem::path>& paths, std::size_t limit, bool withSize) {
    QVariantList maps;
    for (std::size_t i = 0; i < paths.size() && i < limit; ++i) maps.push_back(fileMap(paths[i], withSize));
    return maps;
}

}  // namespace

FilesQml* FilesQml::create(QQmlEngine*, QJSEngine*) {
    static FilesQml* instance = [] {
        auto* made = new FilesQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

QVariantMap FilesQml::look(const VeskValue& value) const {
    const Vesk* vesk = value.get();
    if (!vesk) return {};
    const auto* content = vesk->payload.content.as<FilesContent>();
    if (!content) return {};
    const auto paths = FilesRules::paths(content->files);
    const std::size_t count = paths.size();
    const QLocale locale;
    QVariantList actions;
    bool hasAirDrop = false;
    for (const VeskAction& action : vesk->payload.actions) {
        actions.push_back(actionValue(action));
        hasAirDrop |= action.id == "airdrop";
    }
    QVariantList urls;
    for (const auto& path : paths) urls.push_back(QUrl::fromLocalFile(qText(path.string())).toString());
    QVariantList stack;
    const auto layers = FilesRules::stackLayers(count);
    for (std::size_t i = 0; i < layers.size(); ++i)
        stack.push_back(
            QVariantMap{{"url", urls[qsizetype(i)]}, {"degrees", layers[i].degrees}, {"offset", layers[i].offset}});
    return {
        {"count", qlonglong(count)},
        {"countText", locale.toString(qlonglong(count))},
        {"urls", urls},
        {"emptyLine", qText(Formatting::withoutCodeMarks(vesk->payload.subtitle.value_or("Nothing here yet")))},
        {"detail", vesk->payload.subtitle ? QVariant(qText(*vesk->payload.subtitle)) : QVariant()},
        {"summary", qText(FilesRules::summary(paths, locale.toString(qlonglong(count)).toStdString()))},
        {"more", qlonglong(count > FilesRules::kCardRows ? count - FilesRules::kCardRows : 0)},
        {"overflow",
         count > FilesRules::kHeroRows
             ? qText(FilesRules::overflowLine(locale.toString(qlonglong(count - FilesRules::kHeroRows)).toStdString()))
             : QString()},
        {"hasAirDrop", hasAirDrop},
        {"actions", actions},
        {"cardRows", fileMaps(paths, FilesRules::kCardRows, true)},
        {"heroRows", fileMaps(paths, FilesRules::kHeroRows, true)},
        {"tileFiles", fileMaps(paths, FilesRules::kTileThumbnails, false)},
        {"plus", count > FilesRules::kTileThumbnails
                     ? QStringLiteral("+") + QString::number(qlonglong(count - FilesRules::kTileThumbnails))
                     : QString()},
        {"stack", stack},
        {"stackWidth", FilesRules::stackWidth(count)},
        {"stackTooltip", qText(FilesRules::stackTooltip(count))}};
}

QVariant FilesQml::airDropAction(const QString& path) const {
    return actionValue(FilesRules::airDropAction(pathOf(path)));
}

QVariant FilesQml::removeAction(const QString& path) const {
    return actionValue(FilesRules::removeAction(pathOf(path)));
}

QVariant FilesQml::deliveredAction() const { return actionValue(FilesRules::deliveredAction()); }

QString FilesQml::deliveredText(const QStringList& paths) const {
    std::vector<std::filesystem::path> files;
    for (const QString& path : paths) files.push_back(pathOf(path));
    return qText(FilesRules::deliveredText(files));
}

QString FilesQml::symbolFor(const QString& url) const {
    switch (FileNoun::kindOf(pathOf(url))) {
        case FileNoun::Kind::folder:
            return QStringLiteral("folder");
        case FileNoun::Kind::image:
            return QStringLiteral("photo");
        case FileNoun::Kind::video:
            return QStringLiteral("film");
        case FileNoun::Kind::pdf:
            return QStringLiteral("doc.richtext");
        default:
            return QStringLiteral("doc");
    }
}

bool FilesQml::isPicture(const QString& url) const {
    const auto path = pathOf(url);
    std::error_code error;
    return FileNoun::kindOf(path) == FileNoun::Kind::image && std::filesystem::is_regular_file(path, error);
}

}  // namespace nimbril
