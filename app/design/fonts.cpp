#include "app/design/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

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
        return all;
    }();
    return loaded;
}

QFont font(const FontToken& token) {
    const bool code = token.design == FontDesign::Monospaced;
    QFont font(QString::fromLatin1(code ? kCodeFamily : kTextFamily));
    // Characters the face lacks are looked for in the emoji face first.
    font.setFamilies({QString::fromLatin1(code ? kCodeFamily : kTextFamily), QString::fromLatin1(kEmojiFamily)});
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
