// Typed property values and the named set, with its JSON form.
#include "core/object/VekPropertySet.h"
#include "CoreTestSupport.h"
#include "core/object/VekPropertyValueBool.h"
#include "core/object/VekPropertyValueFloat.h"
#include "core/object/VekPropertyValueInt.h"
#include "core/object/VekPropertyValueString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each row pins all five getters of one value type, so a changed conversion shows up as the row
// that differs; the bare base value reports type -1 with zero and empty answers.
TEST(VekPropertyValueTest, EveryValueAnswersEveryGetter) {
    VekPropertyValue base;
    // A bool built from 5 reads back as 1, so any nonzero input counts as true.
    VekPropertyValueBool yes(5);
    VekPropertyValueInt minus(-7);
    // -2.75 reads as int -2, so the int conversion truncates toward zero; the string form has six
    // decimals, as "%f" gives.
    VekPropertyValueFloat real(-2.75f);
    VekPropertyValueString twelve("12");
    // A string value built from null keeps type 3 but answers false, zero and an empty string.
    VekPropertyValueString none(nullptr);
    struct Case {
        const VekPropertyValue* value;
        int32_t type;
        uint8_t asBool;
        int32_t asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {&base, -1, 0, 0, 0.0f, ""},     {&yes, 0, 1, 1, 1.0f, "1"},
        {&minus, 1, 1, -7, -7.0f, "-7"}, {&real, 2, 1, -2, -2.75f, "-2.750000"},
        {&twelve, 3, 1, 2, 2.0f, "12"}, // numbers of a text are its length
        {&none, 3, 0, 0, 0.0f, ""},
    };
    // The streamed type tag labels a failing expectation so the broken row can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->type(), c.type);
        EXPECT_EQ(c.value->getBool(), c.asBool) << c.type;
        EXPECT_EQ(c.value->getInt(), c.asInt) << c.type;
        EXPECT_EQ(c.value->getFloat(), c.asFloat) << c.type;
        EXPECT_EQ(c.value->getString(), c.asString) << c.type;
    }
    // Floats beyond the integer range saturate instead of overflowing.
    EXPECT_EQ(VekPropertyValueFloat(1e20f).getInt(), INT32_MAX);
    EXPECT_EQ(VekPropertyValueFloat(-1e20f).getInt(), INT32_MIN);
    // "%f" of a huge float is kept whole: 39 digits and the decimals.
    EXPECT_EQ(VekPropertyValueFloat(3e38f).getString().size(), 39u + 7u);
}

// Only booleans, strings and numbers are kept: null, array and object members and the empty name
// are dropped, so 6 of the 11 members survive (d, c, b, a, whole, big).
TEST(VekPropertySetTest, ReadsJSONMembersByType) {
    Json item(cJSON_Parse(R"({"d": true, "c": "text", "b": 3.5, "a": 3, "n": null,
                             "arr": [1], "obj": {}, "whole": 3.0, "big": 1e10,
                             "a": 4, "": 1})"),
              &cJSON_Delete);
    ASSERT_TRUE(item);
    VekPropertySet set;
    EXPECT_EQ(set.readJSON(item.get()), 0);
    EXPECT_EQ(set.count(), 6u);
    ASSERT_NE(set.hasType("a", VekPropertyInt), nullptr);
    EXPECT_EQ(set.find("a")->getInt(), 4); // the later member wins
    EXPECT_NE(set.hasType("b", VekPropertyFloat), nullptr);
    EXPECT_NE(set.hasType("c", VekPropertyString), nullptr);
    EXPECT_NE(set.hasType("d", VekPropertyBool), nullptr);
    // A JSON number with no fraction such as 3.0 is stored as an int, while 1e10, though whole,
    // stays a float.
    EXPECT_NE(set.hasType("whole", VekPropertyInt), nullptr);
    EXPECT_NE(set.hasType("big", VekPropertyFloat), nullptr);
    EXPECT_EQ(set.find("n"), nullptr);
    EXPECT_EQ(set.find(""), nullptr);
    EXPECT_EQ(set.find(nullptr), nullptr);
    EXPECT_EQ(set.isIntEqual("a", 4), 1);
    // isIntEqual checks the stored type as well as the value, so the float in b never matches an
    // int.
    EXPECT_EQ(set.isIntEqual("b", 3), 0); // a float, not an int
    EXPECT_EQ(set.isFloatEqual("b", 3.5f), 1);
    EXPECT_EQ(set.isStringEqual("c", "text"), 1);
    EXPECT_EQ(set.isStringEqual("c", nullptr), 0);
    // Any nonzero argument counts as true in the bool comparison, so 7 matches true.
    EXPECT_EQ(set.isBoolEqual("d", 7), 1);

    Json array(cJSON_Parse("[1]"), &cJSON_Delete);
    // readJSON accepts only an object: an array or a null item gives -1.
    EXPECT_EQ(set.readJSON(array.get()), -1);
    EXPECT_EQ(set.readJSON(nullptr), -1);
    Json empty(cJSON_Parse(R"({"skip": null})"), &cJSON_Delete);
    // createFromJSON returns null rather than an empty set when no member survives, as with an
    // object whose only member is null.
    EXPECT_EQ(VekPropertySet::createFromJSON(empty.get()), nullptr);
    EXPECT_EQ(VekPropertySet::createFromJSON(array.get()), nullptr);
    VekPropertySet* created = VekPropertySet::createFromJSON(item.get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->count(), 6u);
    // The caller owns the set that createFromJSON returns.
    delete created;
}

TEST(VekPropertySetTest, SettersReplaceAndJSONIsInNameOrder) {
    VekPropertySet set;
    set.setString("zeta", "z");
    set.setFloat("beta", 0.5f);
    set.setBool("alpha", 2);
    set.setInt("gamma", -3);
    // Empty and null names are ignored, so only four names are stored.
    set.setInt("", 1);
    set.setInt(nullptr, 1);
    EXPECT_EQ(set.count(), 4u);
    Json json(set.toJSON(), &cJSON_Delete);
    // toJSON writes members sorted by name whatever the insertion order, and the bool set from 2
    // prints as true.
    EXPECT_EQ(print(json.get()), R"({"alpha":true,"beta":0.5,"gamma":-3,"zeta":"z"})");

    // Setting an existing name replaces both value and type, so zeta stops being a string.
    set.setInt("zeta", 9);
    EXPECT_EQ(set.hasType("zeta", VekPropertyString), nullptr);
    EXPECT_EQ(set.isIntEqual("zeta", 9), 1);
    set.remove("zeta");
    // Removing a name that is not present changes nothing.
    set.remove("missing");
    EXPECT_EQ(set.count(), 3u);
    set.clear();
    EXPECT_EQ(set.count(), 0u);
}

// copyTo takes the address of the target pointer so it can swap in a new set or set the pointer to
// null.
TEST(VekPropertySetTest, CopyToReplacesOrClearsTheTarget) {
    VekPropertySet source;
    source.setInt("n", 1);
    source.setString("s", "x");
    // A null address of a target pointer gives -1.
    EXPECT_EQ(source.copyTo(nullptr), -1);

    VekPropertySet* target = new VekPropertySet;
    target->setBool("old", 1);
    ASSERT_EQ(source.copyTo(&target), 0); // the old target is deleted, not leaked
    ASSERT_NE(target, nullptr);
    // The target ends up with exactly the source's two entries; its earlier ones do not survive.
    EXPECT_EQ(target->count(), 2u);
    EXPECT_EQ(target->find("old"), nullptr);
    EXPECT_EQ(target->isStringEqual("s", "x"), 1);
    source.setInt("n", 2);
    EXPECT_EQ(target->isIntEqual("n", 1), 1); // a copy, not shared values

    VekPropertySet empty;
    // An empty source returns 1 and leaves the target pointer null instead of an empty set.
    EXPECT_EQ(empty.copyTo(&target), 1);
    EXPECT_EQ(target, nullptr);

    VekPropertySet* self = &source;
    // Copying onto itself returns 0 and leaves the pointer at the same object.
    EXPECT_EQ(source.copyTo(&self), 0);
    EXPECT_EQ(self, &source);
}

} // namespace
