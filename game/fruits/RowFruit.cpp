/*
 * Keeps a row fruit's numbers and its counts of good seeds, in total and by row. ApplySettings
 * fills the row lists and then builds the table from them, and the counters find a seed's row
 * through that table. Each drop in a count ends in RowCountFell, where the derived fruit reacts.
 */
#include "game/fruits/RowFruit.h"

namespace game {

void RowFruit::ApplySettings(const LevelSettings& settings) {
    Level::ApplySettings(settings);
    const FruitRows rows = FruitRows::Read(settings.fruit, settings);
    seedsOnRadiuses = rows.seeds;
    badSeedsOnRadiuses = rows.bad;
    bombsOnRadiuses = rows.bombs;
    laserSeedsAmount = rows.lasers;
    colorSeedsAmount = rows.colours;
    insectTemplate = InsectTemplateOf(settings.fruit);
    KeepRows();
}

void RowFruit::KeepRows() {
    rowTable = FruitRows::Of(seedsOnRadiuses, badSeedsOnRadiuses, bombsOnRadiuses, laserSeedsAmount, colorSeedsAmount);
}

void RowFruit::GoodSeedEaten(int row) {
    --goodSeedCounter;
    // A row outside the list lowers only the total, yet RowCountFell is still told of it.
    if (row >= 0 && row < int(goodSeedsOnRadiuses.size())) --goodSeedsOnRadiuses[size_t(row)];
    RowCountFell(row);
}

void RowFruit::IncreaseSeedCounter(Seed* s) {
    ++goodSeedCounter;
    const int row = Rows().RowOf(IndexOf(*this, s));
    if (row >= 0) ++goodSeedsOnRadiuses[size_t(row)];
}

void RowFruit::DecreaseSeedCounter(Seed* s) {
    --goodSeedCounter;
    const int row = Rows().RowOf(IndexOf(*this, s));
    if (row >= 0) --goodSeedsOnRadiuses[size_t(row)];
    RowCountFell(row);
}

} // namespace game
