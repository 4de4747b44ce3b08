#include <gtest/gtest.h>

#include <map>

#include "app/platform/manual_scheduler.h"
#include "app/settings/qt/preference_field_model.h"

namespace nimbril {
namespace preference_field_model_test {

using Kind = PreferenceDefinition::Kind;

// Stored values only (no defaults), secrets apart, and every write counted.
class CountingBacking final : public PreferenceBacking {
public:
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view) const override {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view owner) override {
        ++writes;
        EXPECT_EQ(owner, "com.example.tracker");
        if (secretNames.contains(std::string(name))) {
            if (value) secrets[std::string(name)] = std::get<std::string>(*value);
            return;
        }
        if (value)
            values[std::string(name)] = *value;
        else
            values.erase(std::string(name));
    }
    bool hasSecret(std::string_view name, std::string_view) const override {
        return secrets.contains(std::string(name));
    }

    std::map<std::string, PreferenceValue> values;
    std::map<std::string, std::string> secrets;
    std::set<std::string> secretNames{"token"};
    int writes = 0;
};

class PreferenceFieldModelTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceFieldModel> field(PreferenceDefinition definition, QLocale locale = QLocale::c()) {
        return std::make_unique<PreferenceFieldModel>(std::move(definition), backing, "com.example.tracker", scheduler,
                                                      locale);
    }
    static PreferenceDefinition text(std::optional<PreferenceValue> fallback = std::nullopt, bool multiline = false) {
        PreferenceDefinition definition{"query", "Query", Kind::textfield};
        definition.defaultValue = std::move(fallback);
        definition.multiline = multiline;
        return definition;
    }

    CountingBacking backing;
    ManualClock clock;
    ManualScheduler scheduler{clock};
};

TEST_F(PreferenceFieldModelTest, ADefaultIsShownAndStoredOnLeaving) {
    auto model = field(text(PreferenceValue{std::string("is:open")}));
    EXPECT_EQ(model->text(), "is:open");
    EXPECT_EQ(backing.writes, 0);
    model.reset();
    EXPECT_EQ(backing.values.at("query"), PreferenceValue{std::string("is:open")});
}

TEST_F(PreferenceFieldModelTest, ANumberWithoutDefaultStoresZero) {
    auto model = field({"limit", "Limit", Kind::number});
    EXPECT_EQ(model->numberText(), "0");
    model->commit();
    EXPECT_EQ(backing.values.at("limit"), PreferenceValue{0.0});
    model->commit();
    EXPECT_EQ(backing.writes, 1);
}

TEST_F(PreferenceFieldModelTest, OneLineTextIsTrimmedInStoreAndField) {
    auto model = field(text());
    model->setText("  bugs \n");
    model->commit();
    EXPECT_EQ(model->text(), "bugs");
    EXPECT_EQ(backing.values.at("query"), PreferenceValue{std::string("bugs")});
}

TEST_F(PreferenceFieldModelTest, MultiLineTextIsTrimmedInStoreOnly) {
    auto model = field(text(std::nullopt, true));
    model->setText("  a\nb  ");
    model->commit();
    EXPECT_EQ(model->text(), "  a\nb  ");
    EXPECT_EQ(backing.values.at("query"), PreferenceValue{std::string("a\nb")});
}

TEST_F(PreferenceFieldModelTest, EmptyingClearsOnlyWhatExistsAndUnchangedWritesNothing) {
    struct Case {
        std::optional<std::string> stored;
        QString typed;
        int writes;
        bool storedAfter;
    };
    const Case cases[] = {
        {"bugs", "", 1, false}, {std::nullopt, "  ", 0, false}, {"bugs", "bugs", 0, true}, {"bugs", " bugs ", 0, true}};
    for (const Case& c : cases) {
        backing.values.clear();
        if (c.stored) backing.values["query"] = *c.stored;
        backing.writes = 0;
        auto model = field(text());
        model->setText(c.typed);
        model->commit();
        EXPECT_EQ(backing.writes, c.writes) << c.typed.toStdString();
        EXPECT_EQ(backing.values.contains("query"), c.storedAfter);
        model.reset();
        EXPECT_EQ(backing.writes, c.writes);
    }
}

TEST_F(PreferenceFieldModelTest, APasswordIsStoredThenPromptsToReplaceAndNeverClears) {
    PreferenceDefinition definition{"token", "Token", Kind::password};
    definition.placeholder = "ghp_…";
    auto model = field(definition);
    EXPECT_EQ(model->prompt(), "ghp_…");
    model->setText("   ");
    model->commit();
    EXPECT_EQ(backing.writes, 0);
    model->setText(" secret ");
    model->commit();
    EXPECT_EQ(backing.secrets.at("token"), "secret");
    EXPECT_EQ(model->text(), "");
    EXPECT_TRUE(model->secretIsSaved());
    EXPECT_EQ(model->prompt(), "Saved \u00B7 type to replace");
    model.reset();
    EXPECT_EQ(backing.writes, 1);
    auto again = field(definition);
    EXPECT_TRUE(again->secretIsSaved());
    EXPECT_EQ(again->text(), "");
}

TEST_F(PreferenceFieldModelTest, ADropdownStoresTheValueAndAnUnknownValueSelectsNothing) {
    PreferenceDefinition definition{"mode", "Mode", Kind::dropdown};
    definition.data = std::vector<PreferenceDefinition::Choice>{{"Cloud", "cloud"}, {"Server", "server"}};
    backing.values["mode"] = std::string("gone");
    auto model = field(definition);
    EXPECT_EQ(model->choiceIndex(), -1);
    model->pick(1);
    EXPECT_EQ(backing.values.at("mode"), PreferenceValue{std::string("server")});
    EXPECT_EQ(model->choiceIndex(), 1);
    model->pick(7);
    EXPECT_EQ(backing.writes, 1);
}

TEST_F(PreferenceFieldModelTest, ACheckboxOverAStoredTextShowsOffAndStoresABool) {
    backing.values["open"] = std::string("yes");
    auto model = field({"open", "Open only", Kind::checkbox});
    EXPECT_FALSE(model->flag());
    model->setFlag(true);
    EXPECT_EQ(backing.values.at("open"), PreferenceValue{true});
}

TEST_F(PreferenceFieldModelTest, LinksOnlyForHttpsInAnyCase) {
    struct Case {
        std::string url;
        bool shown;
    };
    const Case cases[] = {{"https://example.com/a", true},
                          {"HTTPS://example.com", true},
                          {"http://example.com", false},
                          {"mailto:a@example.com", false},
                          {"example.com", false}};
    for (const Case& c : cases) {
        PreferenceDefinition definition = text();
        definition.link = PreferenceDefinition::Link{"Get a token", c.url};
        auto model = field(definition);
        EXPECT_EQ(!model->linkURL().isEmpty(), c.shown) << c.url;
        EXPECT_EQ(model->linkTitle() == "Get a token", c.shown);
    }
}

TEST_F(PreferenceFieldModelTest, ThreeMultiLineEditsWriteOnce1Point2SecondsAfterTheLast) {
    auto model = field(text(std::nullopt, true));
    model->setText("a");
    scheduler.advance(0.4);
    model->setText("ab");
    scheduler.advance(0.4);
    model->setText("abc");
    scheduler.advance(1.1);
    EXPECT_EQ(backing.writes, 0);
    scheduler.advance(0.1);
    EXPECT_EQ(backing.writes, 1);
    EXPECT_EQ(backing.values.at("query"), PreferenceValue{std::string("abc")});
    scheduler.advance(5);
    model.reset();
    EXPECT_EQ(backing.writes, 1);
}

TEST_F(PreferenceFieldModelTest, OneLineTextWritesNothingWhileTyping) {
    auto model = field(text());
    model->setText("a");
    scheduler.advance(5);
    EXPECT_EQ(backing.writes, 0);
}

TEST_F(PreferenceFieldModelTest, NumbersAreReadAndShownInTheLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    ASSERT_EQ(german.decimalPoint(), ",");
    backing.values["limit"] = 2.5;
    auto model = field({"limit", "Limit", Kind::number}, german);
    EXPECT_EQ(model->numberText(), "2,5");
    model->setNumberText("1234,75");
    model->commit();
    EXPECT_EQ(backing.values.at("limit"), PreferenceValue{1234.75});
    model->setNumberText("abc");
    EXPECT_EQ(model->number(), 1234.75);
}

}  // namespace preference_field_model_test
}  // namespace nimbril
