#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"

#include <cstdint>

class Entity;
class ItemInstance;
class Level;
class Player;
class PacketSender;
class SoundPlayer;
class Tile;
class TileSource;
class Vibration;

// The rules by which the local player acts on the world: breaking tiles over
// time, building, using items, attacking. The running game session owns one;
// the host's network handler points at it. What applies to a player follows
// its own game type: 0 is survival, any other creative. On a client level
// the start, abort, use and release actions go to the host; a broken tile is
// reported on any level. Main (user-interface) thread only.
class GameMode {
public:
    // Ticks between two tiles broken, and between two placements of a held
    // build.
    static constexpr int32_t kDestroyDelay = 5;
    static constexpr int32_t kBuildDelay = 4;
    static constexpr int32_t kVibrationMs = 24;
    // The input modes getPickRange tells apart (the input layer's values).
    static constexpr int32_t kInputMouseAndKeyboard = 1;
    static constexpr int32_t kInputGamePad = 3;

    // None of the four is owned; all must outlive the mode. `level` may be
    // null (a joined game before its world arrived).
    GameMode(PacketSender& packetSender, Level* level, SoundPlayer& soundPlayer, Vibration& vibration);
    virtual ~GameMode();
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // Nothing while the bow is carried. A creative player breaks the tile
    // at once; else the first hit attacks it (and a start goes to the host)
    // and a tile that breaks in one tick goes.
    virtual void startDestroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    // Removes the tile; a survival player's item wears and, when it
    // harvests, the tile drops.
    virtual bool destroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    // Each tick the button is held: progress on the same tile (sped up by
    // haste, slowed by mining fatigue), a new tile selected, or the wait
    // after a break. A creative player breaks a tile every kDestroyDelay
    // ticks.
    virtual void continueDestroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    // A survival player's progress and wait end (the tile stays selected).
    virtual void stopDestroyBlock(Player& player);
    virtual bool startBuildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    // The selected item used on the face at the level's pick-hit point.
    virtual bool buildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    // A held build places again every kBuildDelay ticks: the item on the
    // face, without working the tile (it opens no screen, flips no door).
    virtual void continueBuildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    virtual void stopBuildBlock() {}
    // Once per game tick: the previous tick's progress is kept for the
    // crack picture.
    virtual void tick();
    // The reach of the pick ray: 5.7 with mouse and keyboard, 5.6 with a
    // game pad, else 5 for a survival player and 12 for a creative one or
    // none.
    virtual float getPickRange(const Player* player, int32_t inputMode) const;
    // The item used in the air; true when the stack changed.
    virtual bool useItem(Player& player, ItemInstance& item);
    // The tile's use, else the item's on the face; never on the invisible
    // barrier. A creative player's stack keeps its count and data.
    virtual bool useItemOn(Player& player, ItemInstance* item, const TilePos& pos, int32_t face,
                           const Vec3& hit);
    virtual bool interact(Player& player, Entity& target);
    // Not when the level's rules protect that kind of target.
    virtual void attack(Player& player, Entity& target);
    // Ends the player's use of the item in use (a creative player's item
    // keeps its data).
    virtual void releaseUsingItem(Player& player);

    // The removal rules that the host applies to remote players too: with
    // the level's no-breaking rule only leaves and plants; never the
    // invisible barrier; a survival player never a tile it cannot break.
    static bool mayRemove(const Level& level, Player& player, const Tile& tile);
    // The share of `tile` that `player` breaks in a tick of holding the
    // button, haste and mining fatigue counted (the host times remote
    // players' breaking by it).
    static float getProgressPerTick(Player& player, const Tile& tile);

    float lastDestroyProgress = 0.0f;
    float destroyProgress = 0.0f;
    TilePos destroyingBlock{-1, -1, -1};
    PacketSender* packetSender;
    Level* level;
    Vibration* vibration;
    int32_t destroyTicks = 0;
    int32_t destroyDelay = 0;
    int32_t buildDelay = 0;
    SoundPlayer* soundPlayer;

private:
    bool _isClientLevel() const;
    void _extinguishAndDestroy(Player& player, int32_t x, int32_t y, int32_t z, int32_t face);
    bool _removeBlock(Player& player, int32_t x, int32_t y, int32_t z);
    void _release(Player& player);
    // An emptied selected stack leaves its slot.
    static void _clearEmptySelected(Player& player);
    // The selected item used on the face; with `useTile` clear the tile
    // there is not worked first.
    bool _build(Player& player, int32_t x, int32_t y, int32_t z, int32_t face, bool useTile);
    bool _useItemOn(Player& player, ItemInstance* item, const TilePos& pos, int32_t face, const Vec3& hit,
                    bool useTile);
};
