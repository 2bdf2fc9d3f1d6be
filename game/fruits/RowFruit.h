#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/fruits/FruitRows.h"
#include "game/level/Level.h"

namespace game {

// A fruit whose seeds sit in rows that are eaten one after another (the garnet's rings, the
// watermelon's arcs): the rows' numbers from the level's section and the count of good seeds
// left in each row.
class RowFruit : public Level {
public:
    std::string seedTemplate = "Seed";
    std::string insectTemplate = "InsectGood";
    engine::Ref<engine::Node> seedHolder;
    engine::Ref<engine::Node> henHolder; // its parent is the bird's pivot
    engine::Ref<engine::Node> juice;     // splashes when a row falls
    std::vector<int32_t> seedsOnRadiuses;
    std::vector<int32_t> badSeedsOnRadiuses;
    std::vector<int32_t> bombsOnRadiuses;
    std::vector<int32_t> goodSeedsOnRadiuses;
    int32_t currentRow = 0;
    std::vector<int32_t> laserSeedsAmount;
    std::vector<int32_t> colorSeedsAmount;

    void ApplySettings(const LevelSettings& settings) override;
    void GoodSeedEaten() override { GoodSeedEaten(currentRow); }
    void IncreaseSeedCounter(Seed* s) override;
    void DecreaseSeedCounter(Seed* s) override;
    engine::Node* GetSeedHolder() override { return seedHolder.Get(); }

    // A good seed of `row` went (a bomb's blast, a beam).
    void GoodSeedEaten(int row);
    // The rows as laid out; kept, since it is asked for every seed each frame.
    const FruitRows& Rows() const { return rowTable; }

protected:
    // Takes the rows' numbers into the kept table; again whenever they change.
    void KeepRows();
    // A row's count of good seeds went down.
    virtual void RowCountFell(int row) = 0;

private:
    FruitRows rowTable;
};

} // namespace game
