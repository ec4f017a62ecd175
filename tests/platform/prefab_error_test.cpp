// Broken prefabs: each error names the file and the place in it, and a failed
// instantiate leaves nothing behind.

#include <gtest/gtest.h>

#include "platform/physics/physics_world.hpp"
#include "prefab_test_util.hpp"

namespace {

using engine::GameObject;
using engine::Json;

// One broken prefab and the error it must give. The test compares file, path and included_from for
// equality, but looks for message as a substring, so a case may quote just the telling part of a
// long text.
struct ErrorCase {
    // Name as passed to instantiate, without folder prefix or ".json". It also supplies the name
    // of the generated test.
    const char* prefab;
    const char* file;  // under fixtures/prefabs/
    // Place inside the named file, such as children[0].components[1].type. It is empty when the
    // document as a whole fails, as with a syntax error or too deep nesting.
    const char* path;
    const char* message;  // a part of it
    // Outer files the error was reached through, each written as "file at path". The default lets
    // cases without nesting stop after four values.
    std::vector<std::string> included_from = {};
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. A failing case then prints its prefab name instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.prefab;
}

// PrefabTest derives from plain ::testing::Test, so the parameter comes in through
// WithParamInterface. googletest builds a new fixture for each case, which gives each one its own
// scene, library and journal.
class PrefabErrors : public prefab_test::PrefabTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PrefabErrors, NamesFileAndPathAndLeavesTheSceneAsItWas) {
    const ErrorCase& c = GetParam();
    GameObject& holder = app.scene().create_object("holder");
    // Counted after the holder exists, so whatever components it brings are in both counts and
    // only leftovers of the failed build can change the number.
    const auto components_before = app.scene().component_count();

    auto result = library.instantiate(app.scene(), c.prefab, &holder);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.object(), nullptr);
    const engine::PrefabError& e = result.error();
    EXPECT_EQ(e.file, std::string("fixtures/prefabs/") + c.file);
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    // The table leaves out the common folder, so it is put back here: "bad/nested_error.json at
    // children[0]" becomes "fixtures/prefabs/bad/nested_error.json at children[0]".
    std::vector<std::string> outer;
    for (const auto& f : c.included_from) outer.push_back("fixtures/prefabs/" + f);
    EXPECT_EQ(e.included_from, outer);
    // text() must join file and path with a colon and a space. With an empty path, as in
    // bad/syntax, the search is for the file name followed by just ": ".
    EXPECT_NE(e.text().find(e.file + ": " + e.path), std::string::npos) << e.text();

    // The holder is the single root, so 1 means that no part of the prefab was left at the top
    // level; the next check covers parts left under the holder.
    EXPECT_EQ(app.scene().root_count(), 1u);
    EXPECT_EQ(holder.child_count(), 0u);
    EXPECT_EQ(app.scene().component_count(), components_before);
    // Null shows that the scene has no PhysicsWorld after the failure either, which counting
    // objects and components would not reveal.
    EXPECT_EQ(app.scene().system<engine::PhysicsWorld>(), nullptr);
    EXPECT_TRUE(journal.empty());
    // Running one frame gives any wake-up still queued by the failed build a chance to reach the
    // journal before it is checked again.
    app.step_frames(1);
    EXPECT_TRUE(journal.empty());
}

// When prefabs nest, file is the innermost one, where the error lies, and included_from leads back
// to the requested one. In bad/override_field the error is reported against gun.json, because the
// override is checked in the merged tree, and the overriding file appears in included_from.
INSTANTIATE_TEST_SUITE_P(
    Broken, PrefabErrors,
    ::testing::Values(
        ErrorCase{"bad/syntax", "bad/syntax.json", "", "JSON syntax error at line 3, column 20"},
        ErrorCase{"bad/name_not_text", "bad/name_not_text.json", "name", "expected a string, got 4"},
        ErrorCase{"bad/number_overflow", "bad/number_overflow.json", "",
                  "JSON error at line 3, column 13: number overflow parsing '1e999'"},
        ErrorCase{"bad/too_deep", "bad/too_deep.json", "", "nested deeper than 256 levels"},
        ErrorCase{"bad/unknown_type", "bad/unknown_type.json", "children[0].components[1].type",
                  "unknown component type 'Sprite'"},
        ErrorCase{"bad/unknown_field", "bad/unknown_field.json", "components[0].sped",
                  "unknown field 'sped' of Mover"},
        ErrorCase{"bad/wrong_type", "bad/wrong_type.json", "components[0].speed",
                  "Mover.speed: expected a number, got \"fast\""},
        ErrorCase{"bad/bad_enum", "bad/bad_enum.json", "components[0].moods[1]",
                  "expected one of 'calm', 'angry', got \"furious\""},
        ErrorCase{"bad/unknown_key", "bad/unknown_key.json", "chlidren", "unknown key 'chlidren'"},
        ErrorCase{"bad/bad_ref", "bad/bad_ref.json", "components[0].target",
                  "Mover.target: reference 'muzzle/9' does not resolve"},
        ErrorCase{"bad/ref_lacks_component", "bad/ref_lacks_component.json", "components[0].buddy",
                  "'muzzle' has no Mover"},
        ErrorCase{"bad/bad_ref_list", "bad/bad_ref_list.json", "components[0].crew[1]",
                  "reference 'barrel' does not resolve"},
        ErrorCase{"bad/late_error", "bad/late_error.json", "children[0].components[0].target",
                  "reference 'nowhere' does not resolve"},
        ErrorCase{"bad/missing_nested", "bad/missing_nested.json", "children[0].prefab",
                  "prefab 'bad/ghost' not found (fixtures/prefabs/bad/ghost.json)"},
        ErrorCase{"bad/nested_error",
                  "bad/unknown_field.json",
                  "components[0].sped",
                  "unknown field 'sped'",
                  {"bad/nested_error.json at children[0]"}},
        ErrorCase{"bad/variant_cycle_a",
                  "bad/variant_cycle_b.json",
                  "prefab",
                  "prefab cycle: bad/variant_cycle_a -> bad/variant_cycle_b -> bad/variant_cycle_a",
                  {"bad/variant_cycle_a.json at prefab"}},
        ErrorCase{"bad/bad_override", "bad/bad_override.json", "overrides.children[0].colour",
                  "unknown override 'colour'"},
        ErrorCase{"bad/override_field",
                  "gun.json",
                  "components[0].sped",
                  "unknown field 'sped' of Mover (in the tree merged with its overrides)",
                  {"bad/override_field.json at children[0]"}},
        ErrorCase{"bad/cycle_a",
                  "bad/cycle_b.json",
                  "children[1].prefab",
                  "prefab cycle: bad/cycle_a -> bad/cycle_b -> bad/cycle_a",
                  {"bad/cycle_a.json at children[0]"}}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores in these names, so the folder is
        // cut off: "bad/syntax" gives "syntax". Without a slash, npos + 1 wraps to 0 and the whole
        // name stays. Names must also differ after the cut.
        std::string name = info.param.prefab;
        return name.substr(name.find('/') + 1);
    });

class PrefabMissing : public prefab_test::PrefabTest {};

TEST_F(PrefabMissing, SaysWhereItLooked) {
    auto result = library.instantiate(app.scene(), "robt");
    ASSERT_FALSE(result);
    // Compared whole, unlike in the table: with no enclosing file the text has no "file: path"
    // prefix and starts with the message itself.
    EXPECT_EQ(result.error().text(), "prefab 'robt' not found (fixtures/prefabs/robt.json)");
    EXPECT_EQ(app.scene().root_count(), 0u);
}

// The readers behind every field kind, on values of the wrong shape.
struct ReaderCase {
    const char* label;
    // Readers return different types, so each is wrapped in a call that drops its result; what
    // counts is whether it throws.
    std::function<void(const Json&)> read;
    const char* json;
    const char* message;
    // Place of the error within the value, added to by containers: the bad y of the second Vec2 in
    // a list gives [1][1]. Empty when the value itself is at fault.
    const char* sub;
};

TEST(PrefabValueReaders, RejectValuesOfTheWrongShape) {
    using namespace engine;
    // The numbers are chosen to fit JSON but not the target: 1e39 is a valid double above float's
    // limit of about 3.4e38, and 18446744073709551615 is the largest unsigned 64-bit value.
    const std::vector<ReaderCase> cases{
        {"int from a fraction", [](const Json& j) { (void)ValueReader<int>{}(j); }, "3.5",
         "expected a whole number", ""},
        {"float beyond float's range", [](const Json& j) { (void)ValueReader<float>{}(j); }, "1e39",
         "expected a number in range", ""},
        {"int beyond int's range", [](const Json& j) { (void)ValueReader<int>{}(j); }, "18446744073709551615",
         "expected a whole number in range", ""},
        {"float from text", [](const Json& j) { (void)ValueReader<float>{}(j); }, "\"1\"",
         "expected a number", ""},
        {"bool from a number", [](const Json& j) { (void)ValueReader<bool>{}(j); }, "1",
         "expected true or false", ""},
        {"Vec2 of three", [](const Json& j) { (void)ValueReader<Vec2>{}(j); }, "[1, 2, 3]", "expected [x, y]",
         ""},
        {"Vec2 without y", [](const Json& j) { (void)ValueReader<Vec2>{}(j); }, "{\"x\": 1}", "lacks 'y'",
         ""},
        {"Vec3 with w", [](const Json& j) { (void)ValueReader<Vec3>{}(j); }, "{\"x\": 1, \"y\": 2, \"w\": 3}",
         "unknown key 'w'", ".w"},
        {"Color by a bad code", [](const Json& j) { (void)ValueReader<Color>{}(j); }, "\"#12\"",
         "expected a colour", ""},
        {"list element", [](const Json& j) { (void)ValueReader<std::vector<Vec2>>{}(j); },
         "[[1, 2], [1, \"a\"]]", "expected a number, got \"a\"", "[1][1]"},
        {"enum by number", [](const Json& j) { (void)prefab_test::mood_names()(j); }, "1", "expected one of",
         ""},
        {"reference by number", [](const Json& j) { (void)read_ref_path(j); }, "7", "expected a path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.read(Json::parse(c.json));
            // Reached only when the reader returned normally. An exception of another type passes
            // the catch below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldValueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.sub(), c.sub);
        }
    }
}

TEST(PrefabValueReaders, AcceptTheShortForms) {
    using namespace engine;
    // A double is fine for an int field while it has no fraction: 3.0 reads as 3, where 3.5 is
    // refused above.
    EXPECT_EQ(ValueReader<int>{}(Json(3.0)), 3);
    // Two numbers are enough for a Vec3 and z becomes 0. The reverse is not allowed: a Vec2
    // refuses three.
    EXPECT_EQ(ValueReader<Vec3>{}(Json::parse("[1, 2]")), Vec3(1, 2, 0));
    EXPECT_EQ(ValueReader<Color>{}(Json::parse("[1, 0, 0]")), Color(1, 0, 0, 1));
    EXPECT_EQ(ValueReader<Color>{}(Json("white")), Color::white());
    // A null value reads as an empty path instead of throwing, unlike the number 7 above.
    EXPECT_EQ(read_ref_path(Json()), "");
}

}  // namespace
