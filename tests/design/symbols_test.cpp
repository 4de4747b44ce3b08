#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/design/fonts.h"
#include "app/design/symbol_glyphs.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace symbols_test {

std::set<std::string> listedInTheDataFile() {
    QFile file(QStringLiteral(NIMBRIL_SOURCE_DIR "/app/design/symbols.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::set<std::string> names;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        names.insert(line.split('\t').front().toStdString());
    }
    return names;
}

TEST(SymbolsTest, EveryListedNameMapsToAGlyphOfTheIconFont) {
    const std::set<std::string> listed = listedInTheDataFile();
    ASSERT_GT(listed.size(), 250u);
    EXPECT_EQ(symbolGlyphs().size(), listed.size());
    const QFontMetricsF metrics(Fonts::symbolFont(24));
    for (const std::string& name : listed) {
        const auto codePoint = symbolGlyph(name);
        ASSERT_TRUE(codePoint) << name;
        EXPECT_TRUE(metrics.inFontUcs4(*codePoint)) << name << " has no glyph in the icon font";
    }
    EXPECT_FALSE(symbolGlyph("no.such.symbol"));
    EXPECT_FALSE(symbolGlyph(""));
}

TEST(SymbolsTest, EverySymbolNamedInTheCodeIsListed) {
    const std::set<std::string> listed = listedInTheDataFile();
    // C++ marks symbol names with _symbol; QML assigns them to properties ending in "symbol".
    const QRegularExpression inCpp(QStringLiteral(R"re("([^"\\]+)"_symbol)re"));
    const QRegularExpression inQml(QStringLiteral(R"re(\b\w*[sS]ymbol\s*:\s*"([^"\\]*)")re"));
    int found = 0;
    QDirIterator files(QStringLiteral(NIMBRIL_SOURCE_DIR "/app"), {"*.h", "*.cpp", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression& pattern = path.endsWith(QLatin1String(".qml")) ? inQml : inCpp;
        for (auto match = pattern.globalMatch(text); match.hasNext();) {
            const std::string name = match.next().captured(1).toStdString();
            ++found;
            EXPECT_TRUE(listed.count(name)) << "\"" << name << "\" in " << path.toStdString() << " is not listed";
        }
    }
    EXPECT_GT(found, 0) << "the patterns no longer find the code's symbol names";
}

// Every listed symbol drawn at 24 points on a grid: each cell shows ink of its own.
TEST(SymbolsTest, EveryListedSymbolDrawsSomething) {
    QStringList names;
    for (const SymbolGlyph& glyph : symbolGlyphs())
        names << QString::fromLatin1(glyph.symbol.data(), qsizetype(glyph.symbol.size()));
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Grid {
    property var names: []
    columns: 20
    Repeater {
        model: parent.names
        SymbolImage { required property string modelData; symbol: modelData; size: 24; color: "white" }
    }
})"),
                          {{"names", names}}))
        << view.errors().toStdString();
    const QImage image = view.grab();
    for (int i = 0; i < names.size(); ++i) {
        const QPointF corner = view.origin() + QPointF((i % 20) * 24, (i / 20) * 24);
        int ink = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                if (qGray(image.pixel(int(corner.x()) + x, int(corner.y()) + y)) > 128) ++ink;
            }
        }
        EXPECT_GT(ink, 8) << names[i].toStdString();
    }
}

}  // namespace symbols_test
}  // namespace nimbril::testing
