/*
 * Poses and draws the enchanting table's book. pose blends the table's previous and current tick
 * values by the partial tick without changing the table, and render turns the result into a matrix
 * and the book model's arguments.
 */
#include "client/renderer/tileentity/EnchantingTableRenderer.h"

#include "Core/Math/SineTable.h"
#include "Renderer/MatrixStack.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Uses only the fraction of f: 0 up to 0.1875, then a linear rise to 1 at 0.8125, held until the
// next whole number drops it back to 0.
float pageFlip(float f) {
    return std::clamp((f - std::floor(f)) * 1.6f - 0.3f, 0.0f, 1.0f);
}

} // namespace

EnchantingTableRenderer::BookPose EnchantingTableRenderer::pose(const EnchantingTableEntity& table, float a) {
    BookPose out{};
    out.time = static_cast<float>(table.time) + a;
    out.bob = 0.1f + SineTable::instance().sin(out.time * 0.1f) * 0.01f;
    // The wrap makes the book turn the short way round: from 3.0 to -3.0 the raw difference is
    // -6.0, which becomes about 0.283.
    float delta = table.rot - table.oRot;
    // Into [-pi, pi) in whole turns.
    delta -= kTwoPi * std::floor((delta + kPi) / kTwoPi);
    out.yaw = -(table.oRot + delta * a) * 57.295776f;
    const float f = table.oFlip + (table.flip - table.oFlip) * a;
    // The two pages run half a cycle apart; at f = 0 they stand at 0.1 and 0.9.
    out.flip1 = pageFlip(f + 0.25f);
    out.flip2 = pageFlip(f + 0.75f);
    out.open = table.oOpen + (table.open - table.oOpen) * a;
    return out;
}

void EnchantingTableRenderer::render(TileSource&, TileEntity& tileEntity, const Vec3& p, float a,
                                     const MaterialPtr&, const std::string&) {
    auto* table = TileEntity::as<EnchantingTableEntity>(&tileEntity);
    if (table == nullptr) {
        return;
    }
    const BookPose book = pose(*table, a);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // The bob stays near 0.1, so the book hangs about 0.85 above the table's base.
    world->translate(Vec3(p.x + 0.5f, p.y + 0.75f, p.z + 0.5f));
    world->translate(Vec3(0.0f, book.bob, 0.0f));
    world->rotate(book.yaw, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(80.0f, Vec3(0.0f, 0.0f, 1.0f));
    bindTexture("entity/enchanting_table_book.png");
    bookModel->render(book.time, book.flip1, book.flip2, book.open, 0.0f, 0.0625f);
}
