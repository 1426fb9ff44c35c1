/*
 * Checks how JSON definition texts turn into namespaced definitions, and how typed readers and the
 * layout parser take values out of them. Most cases pass texts to define, which loads them into
 * the shared repository, then inspect the raw JSON through def or typed values through
 * UIResolvedDef. Key splitting and layout expressions are tested without the fixture, since they
 * work on plain text or hand-made terms. The repository outlives a single case, so the fixture's
 * teardown has to empty it before the next one starts.
 */
#include "client/gui/controls/UIDefRepository.h"

#include "client/gui/controls/UIResolvedDef.h"
#include "client/gui/controls/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using Repository = UIDefRepository;

class UIDefRepositoryTest : public UIDefinitionTest {
protected:
    // A name that was not loaded, or was skipped while loading, comes back as a null value rather
    // than an error, and the isNull checks below rely on that.
    static const Json::Value& def(const std::string& ns, const std::string& name) {
        return Repository::instance().getDefinition(ns, name);
    }
};

TEST(UIDefKeyTest, KeysSplitIntoNameNamespaceAndBase) {
    struct Case {
        const char* key;
        const char* name;
        const char* ns;
        const char* base;
    } cases[] = {
        {"n", "n", "", ""},        {"n@ns.b", "n", "ns", "b"}, {"n@b", "n", "", "b"},
        {"@ns.b", "", "ns", "b"},  {"ns.n", "n", "ns", ""},    {"n@ns.b1.b2", "n", "ns", "b1.b2"},
        {"a.b@c", "a.b", "", "c"},
    };
    for (const Case& c : cases) {
        const Repository::SplitName split = Repository::_splitDefinitionName(c.key);
        EXPECT_EQ(split.name, c.name) << c.key;
        EXPECT_EQ(split.ns, c.ns) << c.key;
        EXPECT_EQ(split.base, c.base) << c.key;
    }
}

TEST_F(UIDefRepositoryTest, FilesGiveNamespacesAndSkipWhatIsNoDefinition) {
    // A file without a namespace goes to "_root". A boolean namespace is read as its text, "true",
    // while the number 7 gives the empty namespace. With "x" that makes the four namespaces
    // counted below. Comments inside the JSON are accepted.
    define({R"({ /* no namespace */ "a": {"type": "panel"}, "s": "text", "n": 3, "l": [1], "z": null })",
            R"({"namespace": true, "b": {}})", R"({"namespace": 7, "c": {}})",
            R"({"namespace": "x", // a comment
                "x.d": {"k": 1}})"});
    EXPECT_EQ(def("_root", "a")["type"].asString(), "panel");
    // Text and arrays at the top level are passed over without spoiling the rest of their file.
    EXPECT_TRUE(def("_root", "s").isNull());
    EXPECT_TRUE(def("_root", "l").isNull());
    // A null value is a definition (empty) as much as an object.
    EXPECT_EQ(Repository::instance().getNamespaceCount(), 4u);
    EXPECT_TRUE(def("true", "b").isObject());
    EXPECT_TRUE(def("", "c").isObject());
    // The namespace part of a key of the form ns.n is dropped.
    EXPECT_EQ(def("x", "d")["k"].asInt(), 1);
    // The definition is stored under its short name alone, so asking with the full key finds
    // nothing.
    EXPECT_TRUE(def("x", "x.d").isNull());
}

TEST_F(UIDefRepositoryTest, TheListMayBeAnObjectAndBrokenFilesAreSkipped) {
    // The files are set by hand because define can only write the list as an array.
    platform.files["ui/a.json"] = R"({"namespace": "n", "a": {"v": 1}})";
    platform.files["ui/b.json"] = R"({"namespace": "n", "b": {"v": 2}})";
    platform.files["ui/broken.json"] = R"({"namespace": "n", "c": )";
    platform.files["ui/_ui_defs.json"] =
        R"({"ui_defs": {"2": "ui/a.json", "1": "ui/b.json", "0": "ui/broken.json", "3": "ui/missing.json"}})";
    // The broken file and the missing one are listed beside two good ones, and neither stops the
    // good ones from loading.
    Repository::instance().loadDefinitions("ui/_ui_defs.json");
    EXPECT_EQ(def("n", "a")["v"].asInt(), 1);
    EXPECT_EQ(def("n", "b")["v"].asInt(), 2);
    EXPECT_TRUE(def("n", "c").isNull());

    // A list that does not parse empties the repository.
    platform.files["ui/_ui_defs.json"] = "{";
    // Loading replaces the earlier contents, so namespace "n" from the first load is gone as well.
    Repository::instance().loadDefinitions("ui/_ui_defs.json");
    EXPECT_EQ(Repository::instance().getNamespaceCount(), 0u);
}

TEST_F(UIDefRepositoryTest, InheritanceTakesTheFirstMatchAndOverridesShallowly) {
    // The chain is c, then b, then a. The base of "other" stands in a namespace that only a later
    // file brings, so a base cannot be required to exist when the file naming it is read.
    define({R"({"namespace": "n",
                "c@b": {"own": 3, "list": [], "gone": null},
                "b@a": {"mid": 2, "obj": {"y": 1}, "list": [1, 2]},
                "a": {"base": 1, "mid": 1, "obj": {"x": 1}, "list": [0], "gone": 1},
                "other@m.far": {"own": 1}})",
            R"({"namespace": "n", "a": {"base": "second file"}})",
            R"({"namespace": "m", "far": {"far": 1}})"});
    const Json::Value& c = def("n", "c");
    EXPECT_EQ(c["base"].asInt(), 1);
    // Both a and b set "mid"; the definition nearer to c wins, so 2 hides 1.
    EXPECT_EQ(c["mid"].asInt(), 2);
    EXPECT_EQ(c["own"].asInt(), 3);
    // Objects and arrays replace the inherited member whole; null removes
    // nothing.
    EXPECT_FALSE(c["obj"].isMember("x"));
    // An empty array still counts as an override: it hides the two elements of b and the one of a.
    EXPECT_EQ(c["list"].size(), 0u);
    EXPECT_EQ(c["gone"].asInt(), 1);
    // The first definition of a name in a namespace wins, as a base too.
    EXPECT_EQ(def("n", "a")["base"].asInt(), 1);
    EXPECT_EQ(def("n", "other")["far"].asInt(), 1);
}

TEST_F(UIDefRepositoryTest, CyclesAndMissingBasesEndTheChainSilently) {
    define({R"({"namespace": "n", "a@b": {"a": 1}, "b@a": {"b": 1}, "self@self": {"s": 1},
                "orphan@nothing": {"o": 1}})"});
    // Following a to b leads back to a. The walk stops there, with the members of both already
    // collected.
    EXPECT_EQ(def("n", "a")["b"].asInt(), 1);
    EXPECT_EQ(def("n", "a")["a"].asInt(), 1);
    EXPECT_EQ(def("n", "b")["a"].asInt(), 1);
    EXPECT_EQ(def("n", "self")["s"].asInt(), 1);
    EXPECT_EQ(def("n", "orphan")["o"].asInt(), 1);
    // Log lines land in reports, so an empty list shows that neither a cycle nor a missing base
    // was logged.
    EXPECT_TRUE(reports.empty());
}

TEST_F(UIDefRepositoryTest, ReadersKeepToTheirJsonKinds) {
    // The readers are strict about JSON kinds, and a missing member may read differently from one
    // of the wrong kind. Both fallbacks have to be kept when a reader changes.
    define({R"({"namespace": "n", "d": {
        "alpha_int": 0, "alpha_real": 0.0, "z_real": 2.0, "z_int": 2, "big": 3000000000,
        "flag": 1, "flag2": true, "text": 5,
        "color3": [1, 0, 0], "color_mixed": [true, "x", 0.5, -1], "uv_word": "a", "pair": [2.9, -2.9, 7],
        "anchor": "bottom_left", "anchor_bad": "middle", "align": "right", "drag": "both", "font": "small",
        "type": "grid_item"}})"});
    const UIResolvedDef d = UIResolvedDef::forDefinition("n", "d");
    // An integer is not taken as a float: 0 falls back to 1, the same as a missing member, while
    // 0.0 is read as written.
    EXPECT_EQ(d.getFloat("alpha_int"), 1.0f);
    EXPECT_EQ(d.getFloat("alpha_real"), 0.0f);
    EXPECT_EQ(d.getFloat("missing"), 1.0f);
    EXPECT_EQ(d.getInt("z_real"), 0);
    EXPECT_EQ(d.getInt("z_int"), 2);
    // 3000000000 is above the largest 32-bit signed value, 2147483647, and reads as 0 instead of
    // wrapping.
    EXPECT_EQ(d.getInt("big"), 0);
    EXPECT_FALSE(d.getBool("flag"));
    EXPECT_TRUE(d.getBool("flag2"));
    EXPECT_EQ(d.getString("text"), "");
    const Color red = d.getColor("color3");
    // Three components are enough; alpha is then 1.
    EXPECT_EQ((std::array{red.r, red.g, red.b, red.a}), (std::array{1.0f, 0.0f, 0.0f, 1.0f}));
    const Color mixed = d.getColor("color_mixed");
    // Within a colour true counts as 1 and text as 0, and -1 is kept without clamping.
    EXPECT_EQ((std::array{mixed.r, mixed.g, mixed.b, mixed.a}), (std::array{1.0f, 0.0f, 0.5f, -1.0f}));
    EXPECT_EQ(d.getVec2("missing").x, 1.0f);
    EXPECT_EQ(d.getVec2("uv_word").x, 0.0f);
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The third element is
    // ignored.
    EXPECT_EQ(d.getIntPair("pair"), std::make_pair(2, -2));
    EXPECT_EQ(d.getIntPair("missing"), std::make_pair(1, 1));
    EXPECT_EQ(d.getIntPair("text"), std::make_pair(0, 0));
    EXPECT_EQ(d.getAnchor("anchor"), AnchorPoint::BottomLeft);
    EXPECT_EQ(d.getAnchor("anchor_bad"), AnchorPoint::Center);
    EXPECT_EQ(d.getTextAlignment("align"), 1);
    EXPECT_EQ(d.getTextAlignment("missing"), 2);
    EXPECT_EQ(d.getDragDirection("drag"), DragDirection::Both);
    EXPECT_EQ(d.getFontSize("font"), 0);
    // "right" is no font size, so this shows the fallback 1, distinct from the 0 of "small".
    EXPECT_EQ(d.getFontSize("align"), 1);
    EXPECT_EQ(d.getDefType(), UIControlType::GridItem);
    EXPECT_EQ(UIResolvedDef::forDefinition("n", "none").getDefType(), UIControlType::Unknown);
}

TEST_F(UIDefRepositoryTest, ChildrenLookUpTheirOwnMembersThenTheirBase) {
    define({R"({"namespace": "n", "base": {"type": "label", "text": "base", "alpha": 0.5},
                "parent": {"controls": [{"kid@base": {"text": "own"}}, {"lone@missing": {"text": "alone"}},
                                        {"two": {}, "members": {}}, 4]}})"});
    const UIResolvedDef parent = UIResolvedDef::forDefinition("n", "parent");
    const Json::Value& controls = parent.getProperty("controls");
    // A child is an object with a single member, whose key carries name and base like a top-level
    // key. The base "base" names no namespace and is found in the parent's.
    const UIResolvedDef kid = UIResolvedDef::createChildDef(parent, controls[0]);
    EXPECT_EQ(kid.getName(), "kid");
    EXPECT_EQ(kid.getNamespace(), "n");
    EXPECT_EQ(kid.getString("text"), "own");
    EXPECT_EQ(kid.getFloat("alpha"), 0.5f);
    EXPECT_EQ(kid.getDefType(), UIControlType::Label);
    const UIResolvedDef lone = UIResolvedDef::createChildDef(parent, controls[1]);
    EXPECT_EQ(lone.getString("text"), "alone");
    EXPECT_EQ(lone.getDefType(), UIControlType::Unknown);
    // An object with two members has no single key to name the child, and a bare number has none
    // at all. Both give an empty definition.
    for (Json::ArrayIndex i : {2u, 3u}) {
        const UIResolvedDef none = UIResolvedDef::createChildDef(parent, controls[i]);
        EXPECT_TRUE(none.getOwnJson().isNull()) << i;
        EXPECT_EQ(none.getName(), "") << i;
    }
}

TEST(LayoutExpressionTest, TextsParseIntoTerms) {
    using U = LayoutUnit;
    using O = LayoutOperator;
    // A bare % refers to the axis of the element, width for index 0 and height for index 1, while
    // %x or %y in either case names the axis itself. Percentages are stored as fractions, so
    // "50%y" becomes 0.5. Text without a unit, such as "24", gives no term, although the plain
    // number 24 means pixels.
    struct Case {
        const char* json;
        Json::ArrayIndex index;
        std::vector<LayoutTerm> terms;
    } cases[] = {
        {R"(["100%", 0])", 0, {{U::PercentOfWidth, 1.0f, O::Add}}},
        {R"([0, "100%"])", 1, {{U::PercentOfHeight, 1.0f, O::Add}}},
        {R"(["100% - 10px", 0])", 0, {{U::PercentOfWidth, 1.0f, O::Add}, {U::Pixels, 10.0f, O::Subtract}}},
        {R"(["50%y", 0])", 0, {{U::PercentOfHeight, 0.5f, O::Add}}},
        {R"([0, "50%X"])", 1, {{U::PercentOfWidth, 0.5f, O::Add}}},
        {R"(["-5px", 0])", 0, {{U::Pixels, 5.0f, O::Subtract}}},
        {R"([0, 24])", 1, {{U::Pixels, 24.0f, O::Add}}},
        {R"([true, 0])", 0, {{U::Pixels, 1.0f, O::Add}}},
        {R"(["24", 0])", 0, {}},
        {R"(["10px * 2px", 0])", 0, {{U::Pixels, 10.0f, O::Add}, {U::Pixels, 2.0f, O::Multiply}}},
        // The number and the operator carry over between terms.
        {R"(["8px px", 0])", 0, {{U::Pixels, 8.0f, O::Add}, {U::Pixels, 8.0f, O::Add}}},
        {R"(["abc px", 0])", 0, {{U::Pixels, 0.0f, O::Add}}},
        {R"([0])", 1, {{U::Pixels, 0.0f, O::Add}}},
    };
    for (const Case& c : cases) {
        Json::Value array;
        ASSERT_TRUE(UIDefRepository::_parseDefinitionFile(c.json, array)) << c.json;
        const LayoutExpression parsed = LayoutExpression::parse(
            array, c.index, c.index == 0 ? LayoutUnit::PercentOfWidth : LayoutUnit::PercentOfHeight);
        EXPECT_EQ(parsed.terms, c.terms) << c.json;
    }
}

TEST_F(UIDefRepositoryTest, SizesThatAreNotArraysOrUnitlessTextAreEmpty) {
    define({R"({"namespace": "n", "d": {"a": "100%", "b": ["10", "20"]}})"});
    const UIResolvedDef d = UIResolvedDef::forDefinition("n", "d");
    for (const char* key : {"a", "b"}) {
        const LayoutVector v = d.getLayoutVector(key);
        EXPECT_TRUE(v.x.terms.empty()) << key;
        EXPECT_TRUE(v.y.terms.empty()) << key;
    }
    // A missing size still has one term, unlike the malformed ones above, which have none.
    const LayoutVector missing = d.getLayoutVector("missing");
    EXPECT_EQ(missing.x.terms.size(), 1u);
}

TEST(LayoutExpressionTest, TermsJoinInOrderWithoutPrecedence) {
    LayoutExpression e;
    e.terms = {{LayoutUnit::PercentOfWidth, 1.0f, LayoutOperator::Add},
               {LayoutUnit::Pixels, 10.0f, LayoutOperator::Subtract},
               {LayoutUnit::Pixels, 2.0f, LayoutOperator::Multiply},
               {LayoutUnit::PercentOfHeight, 0.5f, LayoutOperator::Divide}};
    // ((100 - 10) x 2) / (40 x 0.5)
    EXPECT_FLOAT_EQ(e.evaluate(100.0f, 40.0f), 9.0f);
}

TEST_F(UIDefRepositoryTest, ThePackageDefinitionsLoad) {
    // With no texts set by the test, the platform serves the packaged data.
    platform.files.clear();
    Repository::instance().loadDefinitions("ui/_ui_defs.json");
    EXPECT_TRUE(def("common", "button").isObject());
    EXPECT_EQ(def("start", "screen")["type"].asString(), "screen");
    const std::shared_ptr<UIControl> root = build("start.screen");
    ASSERT_NE(root, nullptr);
    // The control carries the definition's name without its namespace.
    EXPECT_EQ(root->name, "screen");
    EXPECT_NE(findControlByName(root, "play_button"), nullptr);
    EXPECT_NE(findControlByName(root, "splash"), nullptr);
    EXPECT_FALSE(reported("UIControlFactory"));
}

} // namespace
