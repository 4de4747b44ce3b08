// A paste into a text field asks another program for its text away from the main thread and puts
// it in once it came, as the UTF-8 bytes the program gave; where the program did not answer or
// broke off, nothing goes in and the field says why.

#include "app/design/paste_notice.h"
#include "app/design/text_entry_qml.h"
#include "app/platform/x11/x11_paste_text_reader.h"
#include "app/platform/x11/x11_selection_reader.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <chrono>

// On X11 Qt finds fonts through fontconfig, whose caches are never freed before the program ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace nimbril {
namespace paste_text_xvfb_test {

using testing::SelectionOwner;
using Manner = SelectionOwner::Manner;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds answerTime(300);

TEST(PasteText, PutsInTheOwnersTextOnceItCameOrSaysWhyNothingCame) {
    const std::string display = testing::qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    auto connection = XcbConnection::open(display);
    ASSERT_TRUE(connection.ok());
    QObject answers;
    auto reader = X11SelectionReader::open(
        std::move(connection.value()), {.answerTime = answerTime}, [&answers](std::function<void()> task) {
            QMetaObject::invokeMethod(&answers, std::move(task), Qt::QueuedConnection);
        });
    ASSERT_TRUE(reader);
    X11PasteTextReader reads(*reader, *reader, TextEntryQml::kPasteLimit);
    TextEntryQml::instance().bindReader(&reads);

    // As the application does: Qt's fields would ask a new owner whether it holds a text, on the
    // main thread, at every copy.
    QGuiApplication::clipboard()->blockSignals(true);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { width: 300; height: 20; maximumLength: 1000000 }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(field) << component.errorString().toStdString();
    const auto notice = [&]() -> QString {
        const PasteNotice* shown = PasteNotice::of(field.get());
        return shown ? shown->text() : QString();
    };

    struct Case {
        const char* name;
        Manner manner;
        std::string bytes;
        QString pasted;
        QString said;
        SelectionOwner::Options options = {};
    };
    const Case cases[] = {
        {"a mark at the start", Manner::Utf8, "\uFEFFmarked", QStringLiteral(u"\uFEFFmarked"), {}},
        {"an unfinished sequence at the end", Manner::Utf8, "abc\xE9", QStringLiteral(u"abc\uFFFD"), {}},
        {"an invalid byte inside",
         Manner::Utf8,
         "a\xFF"
         "b",
         QStringLiteral(u"a\uFFFDb"),
         {}},
        {"STRING only", Manner::LatinOnly, "caf\xE9", QStringLiteral(u"caf\u00E9"), {}},
        {"never answers", Manner::Silent, "", {}, QStringLiteral("The program holding the clipboard did not answer.")},
        {"in parts, broken off",
         Manner::BreaksOff,
         std::string(3000, 'x'),
         {},
         QStringLiteral("The copied text broke off on its way; nothing was pasted.")},
        {"COMPOUND_TEXT only",
         Manner::OnlyForm,
         "\x1b\x2d\x4c\xbf\xe0\xd8\xd2\xd5\xe2",
         QStringLiteral(u"\u041f\u0440\u0438\u0432\u0435\u0442"),
         {},
         {.form = "COMPOUND_TEXT"}},
        {"no text",
         Manner::OnlyForm,
         "\x89PNG",
         {},
         QStringLiteral("The clipboard holds no text that can be pasted."),
         {.form = "image/png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setProperty("text", QString());
        SelectionOwner owner(display, c.manner, c.bytes, 1000, c.options);
        ASSERT_TRUE(owner.connected());
        const Clock::time_point start = Clock::now();
        TextEntryQml::instance().paste(field.get(), false, -1);
        EXPECT_LT(Clock::now() - start, milliseconds(50)) << "the paste does not wait for the owner";
        ASSERT_TRUE(testing::runEvents(5, [&] {
            return !c.pasted.isEmpty() ? !field->property("text").toString().isEmpty() : !notice().isEmpty();
        }));
        EXPECT_EQ(field->property("text").toString(), c.pasted);
        EXPECT_EQ(notice(), c.said);
        PasteNotice::dismiss(field.get());
    }
    TextEntryQml::instance().bindReader(nullptr);
    QGuiApplication::clipboard()->blockSignals(false);
}

// A text read is made into both forms where it was read: the characters a field takes, and their
// UTF-8, which is the owner's bytes themselves where those were valid and else the characters'
// own, each invalid sequence a U+FFFD's three bytes.
TEST(PasteText, IsMadeIntoTheFieldsCharactersAndTheirUtf8WhereItWasRead) {
    using Outcome = SelectionBytes::Outcome;
    const std::string longValid = std::string(100'000, 'x') + "\u00e9";
    const struct {
        const char* name;
        std::string bytes;
        QString text;
        std::string utf8;
    } cases[] = {
        {"valid", longValid, QString::fromUtf8(longValid), longValid},
        {"a mark at the start", "\uFEFFmarked", QStringLiteral(u"\uFEFFmarked"), "\uFEFFmarked"},
        {"an invalid byte inside",
         "a\xFF"
         "b",
         QStringLiteral(u"a\uFFFDb"), "a\uFFFDb"},
        {"an unfinished sequence at the end", "abc\xE9", QStringLiteral(u"abc\uFFFD"), "abc\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80z", QString::fromUtf8("\xED\xA0\x80z"),
         QString::fromUtf8("\xED\xA0\x80z").toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionBytes read{Outcome::Read, c.bytes};
        const char* owners = read.bytes.data();
        const PastedText pasted = PastedText::of(std::move(read));
        EXPECT_EQ(pasted.outcome, Outcome::Read);
        EXPECT_EQ(pasted.text, c.text);
        ASSERT_TRUE(pasted.utf8);
        EXPECT_EQ(*pasted.utf8, c.utf8);
        EXPECT_EQ(*pasted.utf8, pasted.text.toStdString()) << "the two forms read alike";
        if (c.bytes == c.utf8 && c.bytes.size() > 1000) {
            EXPECT_EQ(pasted.utf8->data(), owners) << "not copied";
        }
    }
    const PastedText none = PastedText::of({Outcome::TooLong, {}});
    EXPECT_EQ(none.outcome, Outcome::TooLong);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_FALSE(none.utf8);
}

TEST(PasteText, SaysWhatAPasteThatPutNothingInCameTo) {
    using Outcome = SelectionBytes::Outcome;
    const struct {
        Outcome outcome;
        bool selection;
        std::optional<QString> said;
    } cases[] = {
        {Outcome::NoAnswer, true, QStringLiteral("The program holding the selection did not answer.")},
        {Outcome::TooLong, false, QStringLiteral("The copied text is longer than 32 MiB, too long to paste.")},
        {Outcome::NotOffered, false, QStringLiteral("The clipboard holds no text that can be pasted.")},
        {Outcome::NotOffered, true, QStringLiteral("The selection holds no text that can be pasted.")},
        {Outcome::NotAsked, false, QStringLiteral("The clipboard could not be read.")},
        {Outcome::Read, false, std::nullopt},
        {Outcome::NoOwner, false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextEntryQml::problem({c.outcome, {}}, c.selection), c.said);
}

}  // namespace paste_text_xvfb_test
}  // namespace nimbril
