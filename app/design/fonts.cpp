#include "app/design/fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

#include <optional>
#include <string>

#include "app/design/text_symbol_face.h"
#include "app/platform/files/file_reader.h"

namespace nimbril::Fonts {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "app.nimbril.mac.design")

const QStringList kFiles{
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"),
};

// The faces the text symbol face is made from, regular and bold.
const char* const kTextSymbolFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
// Far above the faces' own size (under a megabyte each).
constexpr std::size_t kMaxTextSymbolFileBytes = 16 * 1024 * 1024;

bool loadTextSymbolFace(const char* file) {
    const std::optional<std::string> bytes = BoundedFileReader(kMaxTextSymbolFileBytes).read(file);
    if (!bytes) {
        qCWarning(lcFonts) << "Cannot load the font" << file << "- run scripts/setup to install it.";
        return false;
    }
    const auto face = textSymbolFace(*bytes, kTextSymbolFamily);
    if (!face.ok()) {
        qCWarning(lcFonts) << "Cannot load the font" << file << "-" << face.error().description().c_str();
        return false;
    }
    if (QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(face.value())) < 0) {
        qCWarning(lcFonts) << "Cannot load the font made from" << file;
        return false;
    }
    return true;
}

// The faces at hand: Roboto has light, regular, medium, bold and black. A weight between two
// faces takes the heavier one, as the web's font matching does.
QFont::Weight faceWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::Light:
            return QFont::Light;
        case FontWeight::Regular:
            return QFont::Normal;
        case FontWeight::Medium:
            return QFont::Medium;
        case FontWeight::Semibold:
        case FontWeight::Bold:
            return QFont::Bold;
        case FontWeight::Heavy:
            return QFont::Black;
    }
    return QFont::Normal;
}

}  // namespace

bool load() {
    static const bool loaded = [] {
        bool all = true;
        for (const QString& file : kFiles) {
            if (QFontDatabase::addApplicationFont(file) < 0) {
                qCWarning(lcFonts) << "Cannot load the font" << file << "- run scripts/setup to install it.";
                all = false;
            }
        }
        for (const char* file : kTextSymbolFiles) all = loadTextSymbolFace(file) && all;
        return all;
    }();
    return loaded;
}

QFont font(const FontToken& token) {
    const bool code = token.design == FontDesign::Monospaced;
    QFont font(QString::fromLatin1(code ? kCodeFamily : kTextFamily));
    // Characters the face lacks are looked for in the text symbol face, then in the emoji face: Qt
    // takes each character from the first face that has it, and the emoji face also has the
    // symbols whose default presentation is text, in colour.
    font.setFamilies({QString::fromLatin1(code ? kCodeFamily : kTextFamily), QString::fromLatin1(kTextSymbolFamily),
                      QString::fromLatin1(kEmojiFamily)});
    font.setPixelSize(qMax(1, qRound(token.size)));
    // The code face has a regular and a bold; everything heavier than medium is bold there.
    font.setWeight(code ? (faceWeight(token.weight) > QFont::Medium ? QFont::Bold : QFont::Normal)
                        : faceWeight(token.weight));
    // Unhinted glyphs keep their designed advances, so text measures alike at every size.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (code) font.setStyleHint(QFont::Monospace);
    return font;
}

QFont symbolFont(double pixelSize) {
    QFont font(QString::fromLatin1(kSymbolFamily));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace nimbril::Fonts
