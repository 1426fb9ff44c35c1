/*
 * Drives a material group through JSON kept in the test platform's file table, then through the
 * game's own material lists. Each test puts its files in place, calls loadList, which reads the
 * list and the files it names, and looks at the result by name or through a MaterialPtr handle.
 * The files must be there before loadList runs. Handles stay tied to their group, so the tests
 * also follow them across later loads, moves, suspension and the group's destruction.
 */
#include "client/renderer/renderer/RenderMaterialGroup.h"

#include "Renderer/HAL/GL/ShaderGL.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A new fixture object is built for each test, so group starts without the materials of the test
// before.
class RenderMaterialGroupTest : public GLTestEnvironment {
protected:
    // Each material names its parent's depth function trail in "defines"
    // so that the build order shows in the result.
    RenderMaterialGroup group;
};

TEST_F(RenderMaterialGroupTest, ParentsBeforeChildrenWhateverTheOrder) {
    platform.files["list.json"] = R"([{"path": "m.json", "defines": ["BASE"]}])";
    // A key reads name, colon, parent. Here c is written before its parent b, and b before a, so
    // building in written order would find no parent. The entries x and y name each other and can
    // never start.
    platform.files["m.json"] = R"({"c:b": {"defines": ["C"]}, "b:a": {"defines": ["B"]},
                                   "a": {"defines": ["A"], "states": ["Blending"]},
                                   "x:y": {}, "y:x": {}})";
    group.loadList("list.json");
    ASSERT_NE(group._findMaterial("c"), nullptr);
    // BASE comes from the list entry and joins the defines of every material in the file. It
    // reaches c both directly and through its parents, but a set holds it once.
    EXPECT_EQ(group._findMaterial("a")->defines, (std::set<std::string>{"A", "BASE"}));
    EXPECT_EQ(group._findMaterial("b")->defines, (std::set<std::string>{"A", "B", "BASE"}));
    EXPECT_EQ(group._findMaterial("c")->defines, (std::set<std::string>{"A", "B", "BASE", "C"}));
    // Only a asks for Blending, so c can have it only by inheriting through b.
    EXPECT_TRUE(group._findMaterial("c")->blendDescription.blendEnabled);
    // A cycle builds nothing.
    EXPECT_EQ(group._findMaterial("x"), nullptr);
    EXPECT_EQ(group._findMaterial("y"), nullptr);
    // The count covers a, b and c; the two materials of the cycle add nothing.
    EXPECT_EQ(group.getMaterialCount(), 3u);
}

TEST_F(RenderMaterialGroupTest, TagsFilesAndReplacement) {
    // The list may be an object as well as an array. The entries must take effect from "1" to "5",
    // because the last one is expected to win over the first.
    platform.files["list.json"] = R"({"1": {"path": "first.json"},
                                      "2": {"path": "second.json", "tag": "_fog", "defines": ["FOG"]},
                                      "3": {"path": "materials/entity.material", "tag": "_t"},
                                      "4": {"path": "broken.json"},
                                      "5": {"path": "first2.json"}})";
    platform.files["first.json"] = R"({"a": {"defines": ["FIRST"]}, "d": {}})";
    // With the tag this a becomes a_fog, so it does not replace the a of first.json. The parent d
    // exists only in first.json, which is not searched for it.
    platform.files["second.json"] = R"({"a": {}, "b:a": {"defines": ["B"]}, "c": {}, "e:d": {}})";
    // A .material file holds one material without a name key. The name comes from the file name
    // plus the tag, giving entity_t.
    platform.files["materials/entity.material"] = R"({"vertexShader": "shaders/v", "defines": ["ENTITY"]})";
    // A file that does not parse must not stop the list: first2.json comes after it and is still
    // loaded.
    platform.files["broken.json"] = "{ not json";
    platform.files["first2.json"] = R"({"a": {"defines": ["AGAIN"]}})";
    group.loadList("list.json");
    // b:a became b_fog on a_fog; c became c_fog on the entry's base.
    ASSERT_NE(group._findMaterial("b_fog"), nullptr);
    EXPECT_EQ(group._findMaterial("b_fog")->defines, (std::set<std::string>{"B", "FOG"}));
    EXPECT_EQ(group._findMaterial("c_fog")->defines, (std::set<std::string>{"FOG"}));
    // e:d names a parent of another file: never built.
    EXPECT_EQ(group._findMaterial("e_fog"), nullptr);
    ASSERT_NE(group._findMaterial("entity_t"), nullptr);
    // The short shader path gains the glsl folder and the .glsl ending, so shaders/v becomes
    // shaders/glsl/v.glsl.
    EXPECT_EQ(group._findMaterial("entity_t")->vertexShaderPath, "shaders/glsl/v.glsl");
    // A later entry replaces a name.
    EXPECT_EQ(group._findMaterial("a")->defines, (std::set<std::string>{"AGAIN"}));
    // The split is at the last colon, leaving a:b as the name and c as the parent. The tag goes on
    // both halves.
    EXPECT_EQ(RenderMaterialGroup::_splitNameAndParent("a:b:c", "_t"),
              (std::pair<std::string, std::string>{"a:b_t", "c_t"}));
    // Without a colon the parent stays empty and gets no tag, so an empty parent still means none.
    EXPECT_EQ(RenderMaterialGroup::_splitNameAndParent("a", "_t"),
              (std::pair<std::string, std::string>{"a_t", ""}));
}

TEST_F(RenderMaterialGroupTest, HandlesFollowReloadsMovesAndTheGroupsEnd) {
    platform.files["one.json"] = R"([{"path": "m1.json"}])";
    platform.files["two.json"] = R"([{"path": "m2.json"}])";
    platform.files["m1.json"] = R"({"a": {}})";
    platform.files["m2.json"] = R"({"a": {}, "later": {"states": ["Blending"]}})";
    group.loadList("one.json");
    // The handle is taken before any file defines the name. It is bound to the group yet yields
    // null, and the later load fills it in without a new request.
    MaterialPtr later = group.getMaterialPtr("later");
    EXPECT_TRUE(later.isBound());
    EXPECT_EQ(later.get(), nullptr);
    group.loadList("two.json");
    ASSERT_NE(later.get(), nullptr);
    EXPECT_TRUE(later->blendDescription.blendEnabled);

    // The move hands over the registration instead of adding one, so the count stays at 1 and the
    // source is left unbound. Reading the source afterwards is deliberate.
    MaterialPtr moved(std::move(later));
    EXPECT_FALSE(later.isBound());
    EXPECT_EQ(later.get(), nullptr);
    EXPECT_EQ(moved.get(), group._findMaterial("later"));
    EXPECT_EQ(group.getHandleCount(), 1u);
    {
        // Assigning from a temporary must leave one registration, not two: the count goes from 1
        // to 2 here and returns to 1 when the block ends.
        MaterialPtr unbound;
        unbound = group.getMaterialPtr("a");
        EXPECT_EQ(group.getHandleCount(), 2u);
    }
    EXPECT_EQ(group.getHandleCount(), 1u);

    auto scratch = std::make_unique<RenderMaterialGroup>();
    scratch->loadList("one.json");
    MaterialPtr orphan = scratch->getMaterialPtr("a");
    // The group dies before its handle. It has to unbind the handle on the way out, or get() would
    // reach into a destroyed group.
    scratch.reset();
    EXPECT_FALSE(orphan.isBound());
    EXPECT_EQ(orphan.get(), nullptr);
}

TEST_F(RenderMaterialGroupTest, SuspensionResetsAndResumeReloads) {
    platform.files["list.json"] = R"([{"path": "m.json"}])";
    platform.files["m.json"] = R"({"fill": {"states": ["Blending"], "vertexShader": "shaders/position.vertex",
                                   "fragmentShader": "shaders/current_color.fragment"}})";
    group.loadList("list.json");
    EXPECT_EQ(group.getRegisteredPlatform(), &platform);
    MaterialPtr fill = group.getMaterialPtr("fill");
    ASSERT_NE(fill.get(), nullptr);
    ASSERT_NE(fill->shader, nullptr);
    // The raw address is kept to show that suspension resets the record in place, which keeps
    // pointers held elsewhere usable.
    const zge::RenderMaterial* before = fill.get();
    // The materials are reset before the shader group is suspended, so they have let go of their
    // shader pointers by then.
    group.onAppSuspended();
    zge::ShaderGroup::getInstance().onAppSuspended();
    // The object stays where it was, as a fresh record.
    EXPECT_EQ(fill.get(), before);
    EXPECT_EQ(fill->shader, nullptr);
    EXPECT_FALSE(fill->blendDescription.blendEnabled);
    // Only the material group is resumed, so its reload alone must bring back the states and a
    // linked shader.
    group.onAppResumed();
    ASSERT_NE(fill.get(), nullptr);
    ASSERT_NE(fill->shader, nullptr);
    EXPECT_TRUE(fill->shader->isLinked());
    EXPECT_TRUE(fill->blendDescription.blendEnabled);
}

TEST_F(RenderMaterialGroupTest, TheGamesMaterialsBuildAndLink) {
    for (const char* list : {"materials/common.json", "materials/fancy.json", "materials/sad.json"}) {
        // A new group for each list keeps the count below from including materials of the list
        // before.
        RenderMaterialGroup materials;
        const auto lines = captureLog([&] { materials.loadList(list); });
        // Any line logged during the load fails the test, so a warning about one material is
        // reported even if the others build.
        for (const std::string& line : lines) {
            ADD_FAILURE() << list << ": " << line;
        }
        EXPECT_GT(materials.getMaterialCount(), 0u) << list;
    }
    RenderMaterialGroup common;
    common.loadList("materials/common.json");
    for (const char* name :
         {"ui_fill_color", "ui_textured", "ui_text", "entity", "entity_glint", "particles_alpha", "skyplane",
          "sun_moon", "stars", "rain", "snow", "shadow_back", "shadow_front", "shadow_overlay",
          "selection_overlay", "cracks_overlay", "selection_box", "ui_stencil_write"}) {
        MaterialPtr material = common.getMaterialPtr(name);
        ASSERT_NE(material.get(), nullptr) << name;
        // The pointer is asserted first because the next line dereferences it; a failed ASSERT
        // leaves the test.
        ASSERT_NE(material->shader, nullptr) << name;
        EXPECT_TRUE(material->shader->isLinked()) << name;
    }
    RenderMaterialGroup fancy;
    fancy.loadList("materials/fancy.json");
    for (const char* name :
         {"terrain_opaque", "terrain_alpha", "terrain_blend", "terrain_far", "terrain_seasons", "clouds"}) {
        MaterialPtr material = fancy.getMaterialPtr(name);
        ASSERT_NE(material.get(), nullptr) << name;
        EXPECT_TRUE(material->shader->isLinked()) << name;
    }
}

} // namespace
