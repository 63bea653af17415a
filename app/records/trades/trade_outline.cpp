/*
 * Holds a constant table of outlines for the room-trade keys. outlineOf finds one by a linear scan
 * and returns a pointer into that static table, so the pointer stays valid for the whole run.
 */
#include "records/trades/trade_outline.h"

namespace qv::Trades {
namespace {

// Named true values make each positional row readable; the fields run key, rowsLabel, rowKinds,
// paintSchedule, finishes.
constexpr bool kRows = true, kPaints = true, kFinishes = true;

// Exterior and bath have no row, so outlineOf gives null for them and steps.cpp lays out their
// steps itself.
constexpr TradeOutline kOutlines[] = {
    {"paint", "Rooms", false, kPaints, false},
    {"tile", "Rooms", false, false, kFinishes},
    {"floor", "Rooms", false, false, kFinishes},
    {"drywall", "Rooms", false, false, kFinishes},
    {"rough", "Areas", false, false, false},
    {"finish", "Rooms", false, false, kFinishes},
    {"quick", "Tasks", false, false, false},
    {"roof", "Roof measurements", kRows, false, kFinishes},
    {"siding", "Walls & eaves", kRows, false, kFinishes},
    {"land", "Areas, walls & lawn", kRows, false, kFinishes},
    {"conc", "Slabs, footings & steps", kRows, false, kFinishes},
    {"deck", "Decks, stairs, railings & fences", kRows, false, kFinishes},
    {"insul", "Insulation, air sealing, firestopping & sound", kRows, false, kFinishes},
    {"epoxy", "Floor areas", kRows, false, kFinishes},
    {"win", "Windows & doors", kRows, false, kFinishes},
    {"ceil", "Ceiling areas", kRows, false, kFinishes},
    {"ctop", "Tops", kRows, false, kFinishes},
    {"eifs", "EIFS walls", kRows, false, kFinishes},
    {"div10", "Lines", kRows, false, kFinishes},
    {"glaz", "Lines", kRows, false, kFinishes},
    {"mason", "Lines", kRows, false, kFinishes},
};

}  // namespace

const TradeOutline* outlineOf(std::string_view key) {
  for (const TradeOutline& o : kOutlines) {
    if (o.key == key) return &o;
  }
  // Also null for "simple" and any unknown key.
  return nullptr;
}

}  // namespace qv::Trades
