// The tool page's answer blocks from a new answer to the next frame: a 20 MB formatted JSON
// text in a code block, and a 500-row table. Each round turns the blocks into the views'
// values (the code block clips to what it shows), hands them to the block views and draws the
// window. Software rendering, offscreen, at scale 2. The aim is under 50 ms a frame.
// And a page coming back with 5 MB in its code field (Base64, one line, as Encode holds it): the
// field made anew with its text, to the first frame that shows it. The aim is under 100 ms.
// And a frame of a field holding a long text while the page around it moves a point, as at each
// frame of the panel's motion: lines as a paste brings them, and Base64 in one line. The field's
// part of it should be nothing, as for a short text: the aim is no more than the short field's.
//   build/bench/tool_page_bench
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QByteArray>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/render/qml_module.h"
#include "app/render/tool_page/tool_block_values.h"
#include "app/tools/tool_block.h"

namespace nimbril {
namespace {

// Set before the shared main makes the application: every window draws at scale 2.
[[maybe_unused]] const bool kAtScale2 = qputenv("QT_SCALE_FACTOR", "2");

const char* const kDocument = R"(
import QtQuick
import Nimbril
Column {
    property var blocks: []
    width: 400
    spacing: 10
    Repeater {
        model: parent.blocks
        delegate: ToolBlockView { required property var modelData; block: modelData; width: 400 }
    }
})";

// About `bytes` of JSON as the formatter writes it: two spaces a level, one member a line.
std::string formattedJSON(std::size_t bytes, int round) {
    std::string text = "[\n";
    for (int i = 0; text.size() < bytes; ++i) {
        text += "  {\n    \"id\": " + std::to_string(i + round) + ",\n    \"name\": \"item-" + std::to_string(i) +
                "\",\n    \"tags\": [\n      \"alpha\",\n      \"beta\"\n    ],\n    \"ok\": true\n  },\n";
    }
    text += "  null\n]";
    return text;
}

std::vector<ToolPair> tableRows(int count, int round) {
    std::vector<ToolPair> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"Row " + std::to_string(i), "value " + std::to_string(i * 31 + round)});
    return rows;
}

struct Window {
    Window() {
        QmlModule::prepare(engine);
        QQmlComponent component(&engine);
        component.setData(kDocument, QUrl(QStringLiteral("qrc:/bench/ToolPageBlocks.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) qFatal("%s", qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        window.resize(400, 600);
        window.show();
        window.grabWindow();
    }
    ~Window() { root.reset(); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

void frames(benchmark::State& state, ToolBlock (*make)(int)) {
    Window view;
    // Answers are made before the clock runs: the tool's work is not the page's.
    const std::vector<ToolBlock> answers{make(0), make(1)};
    int round = 0;
    for (auto _ : state) {
        const QVariantList blocks{toolBlockValue(answers[++round % 2], "/nonexistent")};
        view.root->setProperty("blocks", blocks);
        const QImage frame = view.window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

ToolBlock json20MB(int round) { return {ToolBlock::Code{formattedJSON(20u << 20, round), std::nullopt}}; }
ToolBlock table500(int round) { return {ToolBlock::Table{tableRows(500, round)}}; }

const char* const kField = R"(
import QtQuick
import Nimbril
Item {
    property string text
    width: 400
    height: 200
    ToolTextInput { width: 400; isCode: true; text: parent.text }
})";

// About 5 MB of Base64 without a break.
QString base64Text(std::size_t bytes) {
    QByteArray raw;
    for (std::size_t i = 0; std::size_t(raw.size()) * 4 / 3 < bytes; ++i) raw.append(char(i * 7919u % 251u));
    return QString::fromLatin1(raw.toBase64());
}

void BM_FieldReopenedWith5MB(benchmark::State& state) {
    QQmlEngine engine;
    QmlModule::prepare(engine);
    QQuickWindow window;
    window.resize(400, 200);
    window.show();
    window.grabWindow();
    QQmlComponent component(&engine);
    component.setData(kField, QUrl(QStringLiteral("qrc:/bench/ToolPageField.qml")));
    const QString text = base64Text(5u << 20);
    for (auto _ : state) {
        std::unique_ptr<QObject> made(component.beginCreate(engine.rootContext()));
        auto* page = qobject_cast<QQuickItem*>(made.get());
        if (!page) qFatal("%s", qPrintable(component.errorString()));
        page->setProperty("text", text);
        component.completeCreate();
        page->setParentItem(window.contentItem());
        const QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// About `bytes` of short numbered lines, as a copied log or listing.
QString numberedLines(std::size_t bytes) {
    QString text;
    for (int i = 0; std::size_t(text.size()) < bytes; ++i) text += QStringLiteral("line %1 of the pasted text\n").arg(i);
    return text;
}

void frameWhileTheFieldMoves(benchmark::State& state, const QString& text) {
    QQmlEngine engine;
    QmlModule::prepare(engine);
    QQuickWindow window;
    window.resize(400, 200);
    window.show();
    QQmlComponent component(&engine);
    component.setData(kField, QUrl(QStringLiteral("qrc:/bench/ToolPageField.qml")));
    std::unique_ptr<QObject> made(component.create());
    auto* page = qobject_cast<QQuickItem*>(made.get());
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    page->setProperty("text", text);
    page->setParentItem(window.contentItem());
    window.grabWindow();
    int round = 0;
    for (auto _ : state) {
        page->setY(++round % 2);
        const QImage frame = window.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_FrameWhileAShortFieldMoves(benchmark::State& state) { frameWhileTheFieldMoves(state, numberedLines(2'000)); }
void BM_FrameWhileAFieldOfLinesMoves(benchmark::State& state) { frameWhileTheFieldMoves(state, numberedLines(5u << 20)); }
void BM_FrameWhileAFieldOfBase64Moves(benchmark::State& state) { frameWhileTheFieldMoves(state, base64Text(5u << 20)); }

void BM_FormattedJSON20MB(benchmark::State& state) { frames(state, json20MB); }
void BM_Table500Rows(benchmark::State& state) { frames(state, table500); }
BENCHMARK(BM_FormattedJSON20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table500Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldReopenedWith5MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FrameWhileAShortFieldMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhileAFieldOfLinesMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhileAFieldOfBase64Moves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril
