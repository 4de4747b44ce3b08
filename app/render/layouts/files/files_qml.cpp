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

HeldFileValue heldFile(const std::filesystem::path& path, bool withSize) {
    HeldFileValue file;
    file.path = qText(path.string());
    file.url = QUrl::fromLocalFile(file.path).toString();
    file.name = qText(path.filename().string());
    if (withSize) file.size = qText(FilesRules::sizeText(path).value_or(""));
    return file;
}

QVariantList heldFiles(const std::vector<std::filesystem::path>& paths, std::size_t limit, bool withSize) {
    QVariantList files;
    for (std::size_t i = 0; i < paths.size() && i < limit; ++i)
        files.push_back(QVariant::fromValue(heldFile(paths[i], withSize)));
    return files;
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

FilesLookValue FilesQml::look(const VeskValue& value) const {
    FilesLookValue look;
    const Vesk* vesk = value.get();
    if (!vesk) return look;
    const auto* content = vesk->payload.content.as<FilesContent>();
    if (!content) return look;
    const auto paths = FilesRules::paths(content->files);
    const std::size_t count = paths.size();
    const QLocale locale;
    for (const VeskAction& action : vesk->payload.actions) {
        look.actions.push_back(actionValue(action));
        look.hasAirDrop |= action.id == "airdrop";
    }
    for (const auto& path : paths) look.urls.push_back(QUrl::fromLocalFile(qText(path.string())).toString());
    const auto layers = FilesRules::stackLayers(count);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        FileStackLayerValue layer;
        layer.url = look.urls[qsizetype(i)].toString();
        layer.degrees = layers[i].degrees;
        layer.offset = layers[i].offset;
        look.stack.push_back(QVariant::fromValue(layer));
    }
    look.count = int(count);
    look.countText = locale.toString(qlonglong(count));
    look.emptyLine = qText(Formatting::withoutCodeMarks(vesk->payload.subtitle.value_or("Nothing here yet")));
    if (vesk->payload.subtitle) look.detail = qText(*vesk->payload.subtitle);
    look.summary = qText(FilesRules::summary(paths, look.countText.toStdString()));
    look.more = int(count > FilesRules::kCardRows ? count - FilesRules::kCardRows : 0);
    if (count > FilesRules::kHeroRows)
        look.overflow =
            qText(FilesRules::overflowLine(locale.toString(qlonglong(count - FilesRules::kHeroRows)).toStdString()));
    look.cardRows = heldFiles(paths, FilesRules::kCardRows, true);
    look.heroRows = heldFiles(paths, FilesRules::kHeroRows, true);
    look.tileFiles = heldFiles(paths, FilesRules::kTileThumbnails, false);
    if (count > FilesRules::kTileThumbnails)
        look.plus = QStringLiteral("+") + QString::number(qlonglong(count - FilesRules::kTileThumbnails));
    look.stackWidth = FilesRules::stackWidth(count);
    look.stackTooltip = qText(FilesRules::stackTooltip(count));
    return look;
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
