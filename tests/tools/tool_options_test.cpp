#include "app/tools/tool_options.h"

#include <gtest/gtest.h>

#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace tool_options_test {

ToolField field(std::string id, ToolFieldKind kind, std::optional<bool> remember = std::nullopt) {
    ToolField made;
    made.id = std::move(id);
    made.kind = std::move(kind);
    made.remember = remember;
    return made;
}

ToolDescriptor imageTool() {
    ToolDescriptor d{"tool.image", "Image", "photo"};
    d.fields = {field("format", {ToolFieldKind::Choice{{{"png", "PNG"}, {"jpeg", "JPEG"}}}}),
                field("scale", {ToolFieldKind::Number{}}),
                field("strip", {ToolFieldKind::Toggle{}}),
                field("name", {ToolFieldKind::Text{}}),
                field("note", {ToolFieldKind::Text{}}, true),
                field("private", {ToolFieldKind::Choice{{{"a", "A"}}}}, false),
                field("files", {ToolFieldKind::File{{"public.image"}, true}}, true)};
    return d;
}

constexpr const char* kKey = "tool.options.tool.image";

// Counts the writes it passes on, so a write of the same bytes shows.
class CountingDefaults final : public DefaultsStore {
public:
    std::optional<DefaultsValue> value(std::string_view key) const override { return m_store.value(key); }
    void set(std::string_view key, DefaultsValue value) override {
        ++writes;
        m_store.set(key, std::move(value));
    }
    void remove(std::string_view key) override { m_store.remove(key); }
    std::vector<std::string> keys() const override { return m_store.keys(); }

    int writes = 0;

private:
    MemoryDefaultsStore m_store;
};

TEST(ToolOptionsTest, WhichFieldsAreRemembered) {
    const ToolDescriptor d = imageTool();
    std::vector<std::string> remembered;
    for (const ToolField& f : d.fields)
        if (ToolOptions::isRemembered(f)) remembered.push_back(f.id);
    EXPECT_EQ(remembered, (std::vector<std::string>{"format", "scale", "strip", "note", "files"}));
}

TEST(ToolOptionsTest, SavingWritesTheRememberedPartWithSortedKeys) {
    MemoryDefaultsStore defaults;
    const ToolDescriptor d = imageTool();
    ToolOptions::save(defaults,
                      ToolValues{{{"strip", ToolValue::flag(true)},
                                  {"format", ToolValue::choice("jpeg")},
                                  {"name", ToolValue::text("not kept")},
                                  {"private", ToolValue::choice("a")},
                                  {"note", ToolValue::text("kept")}}},
                      d);
    EXPECT_EQ(defaults.dataValue(kKey), (DefaultsData{R"({"format":"jpeg","note":"kept","strip":true})"}));
}

TEST(ToolOptionsTest, NothingIsWrittenWhenNothingIsCollectedOrNothingChanged) {
    struct Case {
        const char* name;
        ToolValues values;
        bool writes;
    };
    const Case cases[] = {
        {"only fields that are not remembered",
         {{{"name", ToolValue::text("x")}, {"private", ToolValue::choice("a")}}},
         false},
        {"no values", {}, false},
        {"the same bytes", {{{"format", ToolValue::choice("png")}}}, false},
        {"a change", {{{"format", ToolValue::choice("jpeg")}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDefaults defaults;
        const DefaultsData earlier{R"({"format":"png"})"};
        defaults.set(kKey, earlier);
        ToolOptions::save(defaults, c.values, imageTool());
        EXPECT_EQ(defaults.writes, c.writes ? 2 : 1);
        if (!c.writes) {
            EXPECT_EQ(defaults.dataValue(kKey), earlier) << "the earlier entry stays";
        }
    }
}

TEST(ToolOptionsTest, LoadingKeepsWhatStillFits) {
    struct Case {
        const char* name;
        const char* stored;
        std::map<std::string, ToolValue> loaded;
    };
    const Case cases[] = {
        {"everything fits",
         R"({"format":"jpeg","scale":2,"strip":false,"note":"n","files":["/a.png"]})",
         {{"format", ToolValue::choice("jpeg")},
          {"scale", ToolValue::number(2)},
          {"strip", ToolValue::flag(false)},
          {"note", ToolValue::text("n")},
          {"files", ToolValue::files({"file:///a.png"})}}},
        {"a stale choice is dropped", R"({"format":"gif","scale":2})", {{"scale", ToolValue::number(2)}}},
        {"an empty list becomes no files", R"({"files":[]})", {{"files", ToolValue::files({})}}},
        {"pairs for a file field are dropped", R"({"files":[{"name":"a","value":"b"}]})", {}},
        {"a number for a toggle is dropped", R"({"strip":1})", {}},
        {"fields not remembered are ignored", R"({"name":"x","private":"a"})", {}},
        {"unknown ids are ignored", R"({"gone":"x","scale":1})", {{"scale", ToolValue::number(1)}}},
        {"one malformed entry spoils the whole", R"({"scale":1,"bad":{"x":1}})", {}},
        {"not an object", R"([1])", {}},
        {"not JSON", R"({"scale":)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDefaultsStore defaults;
        defaults.set(kKey, DefaultsData{c.stored});
        EXPECT_EQ(ToolOptions::load(defaults, imageTool()), c.loaded);
    }
    MemoryDefaultsStore empty;
    EXPECT_TRUE(ToolOptions::load(empty, imageTool()).empty());
}

TEST(ToolOptionsTest, AStoredTextLoadsAsTheChoiceItNames) {
    MemoryDefaultsStore defaults;
    ToolOptions::save(defaults, ToolValues{{{"note", ToolValue::text("png")}}}, imageTool());
    ToolDescriptor changed = imageTool();
    changed.fields[4].kind = {ToolFieldKind::Choice{{{"png", "PNG"}}}};
    changed.fields[4].remember = std::nullopt;
    EXPECT_EQ(ToolOptions::load(defaults, changed).at("note"), ToolValue::choice("png"));
}

}  // namespace tool_options_test
}  // namespace nimbril
