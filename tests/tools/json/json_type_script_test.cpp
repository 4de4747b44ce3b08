#include "app/tools/json/json_parser.h"
#include "app/tools/json/json_type_script.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbril {
namespace json_type_script_test {

struct DeclarationCase {
    const char* name;
    std::string document;
    std::string declarations;
};

class JSONTypeScriptDeclarations : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(JSONTypeScriptDeclarations, AreWrittenByteForByte) {
    const DeclarationCase& c = GetParam();
    auto document = JSONParser(c.document).parseDocument();
    ASSERT_TRUE(document.ok()) << c.document;
    EXPECT_EQ(JSONTypeScript::interfaces(document.value(), "Root"), c.declarations);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JSONTypeScriptDeclarations,
    ::testing::Values(
        DeclarationCase{"optional_member", R"({"users":[{"id":1,"name":"a"},{"id":2}]})",
                        "export interface Root {\n  users: User[];\n}\n\nexport interface User {\n  id: number;\n"
                        "  name?: string;\n}"},
        DeclarationCase{"union_array", R"([1,"x",null])", "export type Root = (number | string | null)[];"},
        DeclarationCase{"null_moves_last", "[null,1]", "export type Root = (number | null)[];"},
        DeclarationCase{"empty_array", "[]", "export type Root = unknown[];"},
        DeclarationCase{"string_root", R"("x")", "export type Root = string;"},
        DeclarationCase{"empty_object", "{}", "export type Root = Record<string, unknown>;"},
        DeclarationCase{"empty_member_object", R"({"a":{}})",
                        "export interface Root {\n  a: Record<string, unknown>;\n}"},
        DeclarationCase{"array_of_objects", R"([{"a":1},{"a":"x"},{"b":true}])",
                        "export type Root = RootItem[];\n\nexport interface RootItem {\n  a?: number | string;\n"
                        "  b?: boolean;\n}"},
        DeclarationCase{"shape_reused", R"({"home":{"x":1},"work":{"x":1}})",
                        "export interface Root {\n  home: Home;\n  work: Home;\n}\n\nexport interface Home {\n"
                        "  x: number;\n}"},
        DeclarationCase{"name_taken", R"({"a":{"x":1},"b":{"a":{"y":2}}})",
                        "export interface Root {\n  a: A;\n  b: B;\n}\n\nexport interface A {\n  x: number;\n}\n\n"
                        "export interface B {\n  a: A2;\n}\n\nexport interface A2 {\n  y: number;\n}"},
        DeclarationCase{"root_name_taken", R"({"root":{"a":1}})",
                        "export interface Root {\n  root: Root2;\n}\n\nexport interface Root2 {\n  a: number;\n}"},
        DeclarationCase{"root_shape_reused", R"({"self":{"self":1},"x":{"self":1}})",
                        "export interface Root {\n  self: Self;\n  x: Self;\n}\n\nexport interface Self {\n"
                        "  self: number;\n}"},
        DeclarationCase{"quoted_properties", R"({"first-name":1,"1st":2,"naïve":3,"":4,"$ref":5,"_id":6})",
                        "export interface Root {\n  \"first-name\": number;\n  \"1st\": number;\n  \"naïve\": number;\n"
                        "  \"\": number;\n  $ref: number;\n  _id: number;\n}"},
        DeclarationCase{
            "singular_names", R"({"boxes":[{"w":1}],"categories":[{"n":"a"}],"status":[{"c":1}]})",
            "export interface Root {\n  boxes: Box[];\n  categories: Category[];\n  status: StatusItem[];\n}"
            "\n\nexport interface Box {\n  w: number;\n}\n\nexport interface Category {\n  n: string;\n}"
            "\n\nexport interface StatusItem {\n  c: number;\n}"},
        DeclarationCase{"names_from_keys", R"({"user_id":{"a":1},"2fa":{"b":1},"---":{"c":1}})",
                        "export interface Root {\n  user_id: UserId;\n  \"2fa\": The2fa;\n  \"---\": Item;\n}\n\n"
                        "export interface UserId {\n  a: number;\n}\n\nexport interface The2fa {\n  b: number;\n}\n\n"
                        "export interface Item {\n  c: number;\n}"},
        DeclarationCase{"nested_arrays_merge", R"([[1],["x"]])", "export type Root = (number | string)[][];"},
        DeclarationCase{"array_beside_number", "[1,[2]]", "export type Root = (number | number[])[];"},
        DeclarationCase{"empty_then_full_array", "[[],[true]]", "export type Root = boolean[][];"},
        DeclarationCase{"objects_in_union", R"([{"a":1},2,{"b":2},null])",
                        "export type Root = (RootItem | number | null)[];\n\nexport interface RootItem {\n"
                        "  a?: number;\n  b?: number;\n}"},
        DeclarationCase{"optional_stays_optional", R"([{"a":[{"x":1},{}]},{"a":[{"x":2}]}])",
                        "export type Root = RootItem[];\n\nexport interface RootItem {\n  a: AItem[];\n}\n\n"
                        "export interface AItem {\n  x?: number;\n}"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    std::string input;
    std::string expected;
};

class JSONTypeScriptSingular : public ::testing::TestWithParam<NameCase> {};

TEST_P(JSONTypeScriptSingular, KeepsTheLettersAsWritten) {
    EXPECT_EQ(JSONTypeScript::singular(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONTypeScriptSingular,
                         ::testing::Values(NameCase{"Children", "Child"}, NameCase{"People", "Person"},
                                           NameCase{"Men", "Man"}, NameCase{"Women", "Woman"},
                                           NameCase{"Indices", "Index"}, NameCase{"Categories", "Category"},
                                           NameCase{"Ies", "Ie"}, NameCase{"Classes", "Class"},
                                           NameCase{"Boxes", "Box"}, NameCase{"Matches", "Match"},
                                           NameCase{"Dishes", "Dish"}, NameCase{"Users", "User"},
                                           NameCase{"Status", "StatusItem"}, NameCase{"Class", "ClassItem"},
                                           NameCase{"Analysis", "AnalysisItem"}, NameCase{"S", "SItem"},
                                           NameCase{"Data", "DataItem"}, NameCase{"Root", "RootItem"}));

class JSONTypeScriptKeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(JSONTypeScriptKeyNames, SuggestTypeNames) {
    EXPECT_EQ(JSONTypeScript::typeNameFromKey(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONTypeScriptKeyNames,
                         ::testing::Values(NameCase{"user_id", "UserId"}, NameCase{"2fa", "The2fa"},
                                           NameCase{"---", "Item"}, NameCase{"", "Item"},
                                           NameCase{"firstName", "FirstName"}, NameCase{"über name", "ÜberName"},
                                           NameCase{"a.b-c", "ABC"}));

class JSONTypeScriptProperties : public ::testing::TestWithParam<NameCase> {};

TEST_P(JSONTypeScriptProperties, AreQuotedUnlessIdentifiers) {
    EXPECT_EQ(JSONTypeScript::propertyName(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, JSONTypeScriptProperties,
                         ::testing::Values(NameCase{"first-name", "\"first-name\""}, NameCase{"1st", "\"1st\""},
                                           NameCase{"naïve", "\"naïve\""}, NameCase{"", "\"\""},
                                           NameCase{"$ref", "$ref"}, NameCase{"_id", "_id"}, NameCase{"a1", "a1"},
                                           NameCase{"say \"hi\"", "\"say \\\"hi\\\"\""}));

}  // namespace json_type_script_test
}  // namespace nimbril
