#include "app/menu_state.h"

#include <iterator>

#include "app/menu_items.h"
#include "app/shell.h"

namespace {

// Detail levels: particles per large, medium and small burst, and exhaust per thrusting tick.
constexpr DetailLevel detailLevels[] = {
    // command            large  medium  small  exhaust
    {  ID_DETAIL_HIGH,     36,    18,      9,     9 },   // High
    {  ID_DETAIL_MEDIUM,   18,    18,      9,     5 },   // Medium
    {  ID_DETAIL_LOW,       9,     9,      9,     3 },   // Low
};
static_assert(std::size(detailLevels) == 3);

void set_counts(const DetailLevel& level)
{
    burstLarge = level.large;
    burstMedium = level.medium;
    burstSmall = level.small;
    exhaustCount = level.exhaust;
}

// detailLevel comes from the settings file unchecked, so it may name another
// item (307 is Background Run) or none; only a detail item's mark is touched.
void check_detail_item(LONG level, bool checked)
{
    if (const DetailLevel* known = find_detail_level(level)) check_item(known->command, checked);
}

}  // namespace

const DetailLevel* find_detail_level(LONG command)
{
    for (const DetailLevel& level : detailLevels)
        if (level.command == command) return &level;
    return nullptr;
}

void choose_detail_level(USHORT command)
{
    const DetailLevel* level = find_detail_level(command);
    if (!level) return;
    check_detail_item(detailLevel, false);
    set_counts(*level);
    detailLevel = command;
    check_item(command, true);
}

void clear_option_checks()
{
    check_detail_item(detailLevel, false);
    check_item(ID_SAVE_ON_EXIT, false);
}

void apply_menu_state()
{
    check_detail_item(detailLevel, true);
    if (saveOnExit != 0) check_item(ID_SAVE_ON_EXIT, true);
    // An unknown level keeps the start counts, those of High, and checks no item.
    if (const DetailLevel* level = find_detail_level(detailLevel)) set_counts(*level);
    // Only the exact value 1 shows as checked, though any non-zero value saves.
    check_item(ID_SAVE_ON_EXIT, saveOnExit == 1);
}
