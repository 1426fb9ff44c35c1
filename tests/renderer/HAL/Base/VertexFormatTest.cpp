/*
 * Enables vertex fields one after another and checks the offsets and the stride that build up.
 */
#include "Renderer/HAL/Base/VertexFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zge::VertexField;
using zge::VertexFormat;

TEST(VertexFormatTest, FieldsLaidOutInEnableOrder) {
    struct Case {
        std::vector<VertexField> fields;
        std::vector<int> offsets; // of each field, in the order given
        int stride;
    };
    // An offset is the stride before the field was added: POSITION adds 12 bytes, the other fields
    // used here 4. The second case enables COLOR twice, and the repeat changes nothing, so its
    // offset stays 12 and the stride 16. The last case shows that the order of the calls decides,
    // not the order of the enum.
    const Case cases[] = {
        {{VertexField::POSITION, VertexField::COLOR, VertexField::TEXCOORD_0}, {0, 12, 16}, 20},
        {{VertexField::POSITION, VertexField::COLOR, VertexField::COLOR}, {0, 12, 12}, 16},
        {{VertexField::POSITION, VertexField::NORMAL, VertexField::TEXCOORD_0, VertexField::TEXCOORD_1},
         {0, 12, 16, 20},
         24},
        {{VertexField::COLOR, VertexField::POSITION}, {0, 4}, 16},
    };
    for (const Case& c : cases) {
        VertexFormat format;
        for (VertexField field : c.fields) {
            format.enableField(field);
        }
        EXPECT_EQ(format.stride, c.stride);
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_TRUE(format.hasField(c.fields[i]));
            EXPECT_EQ(format.getFieldOffset(c.fields[i]), c.offsets[i]);
        }
    }
    VertexFormat position;
    position.enableField(VertexField::POSITION);
    EXPECT_FALSE(position.hasField(VertexField::COLOR));
    // A field that was not enabled reports kAbsent rather than 0, which is a valid offset.
    EXPECT_EQ(position.getFieldOffset(VertexField::COLOR), VertexFormat::kAbsent);
    EXPECT_NE(position, VertexFormat::EMPTY);
    EXPECT_EQ(VertexFormat::EMPTY.stride, 0);
}

} // namespace
