/*
 * Holds the built-in milestone lists, one per trade key, and hands out a copy of the one asked
 * for. The lists are built once, on the first call to tables, and never change. Every list starts
 * with a deposit step and its shares add up to 1, for example 0.3 + 0.25 + 0.35 + 0.1 for "rough"
 * or 0.5 + 0.2 + 0.25 + 0.05 for "ctop".
 */
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

#include "customer/billing.h"

namespace qv::Billing {
namespace {

using Table = std::initializer_list<std::pair<const char*, double>>;

// Turns a table of (name, share) pairs into the milestone shape the rest of billing reads, objects
// with "name" and "pct", keeping the table's order.
Json listOf(Table t) {
  Json out = Json::array();
  // Shares are stored as the doubles written, so a sum like 0.3 + 0.3 + 0.3 + 0.1 may sit a hair
  // off 1. The panel compares sums with a tolerance for that reason.
  for (const auto& [name, pct] : t) out.push_back({{"name", name}, {"pct", pct}});
  return out;
}

// The function-local static is built on first use and shared by every later call; C++ runs that
// first construction only once, even across threads. The keys are string_views over literals, so
// they outlive the map.
const std::map<std::string_view, Json>& tables() {
  // Shares are fractions of the price, not percents: 0.3 is 30%. Fifteen of the 23 trades use
  // 0.3/0.3/0.3/0.1. eifs, glaz and div10 start at 0.35, epoxy at 0.4, ctop and win at 0.5, and
  // "quick" and "win" have fewer than four steps.
  static const std::map<std::string_view, Json> all = {
      {"exterior", listOf({{"Deposit at signing", 0.3},
                           {"Prep and priming complete", 0.3},
                           {"Body and trim painted", 0.3},
                           {"Substantial completion & walk-through", 0.1}})},
      {"paint", listOf({{"Deposit at signing", 0.3},
                        {"Prep and first coat complete", 0.3},
                        {"Final coats complete", 0.3},
                        {"Substantial completion & walk-through", 0.1}})},
      {"drywall", listOf({{"Deposit at signing", 0.3},
                          {"Board hung (inspection passed if required)", 0.3},
                          {"Taping and finishing complete", 0.3},
                          {"Substantial completion & walk-through", 0.1}})},
      {"tile", listOf({{"Deposit at signing", 0.3},
                       {"Prep and waterproofing complete", 0.3},
                       {"Tile set", 0.3},
                       {"Grout, sealant & walk-through", 0.1}})},
      {"floor", listOf({{"Deposit at signing", 0.3},
                        {"Subfloor prep complete", 0.3},
                        {"Flooring installed", 0.3},
                        {"Trim, transitions & walk-through", 0.1}})},
      {"bath", listOf({{"Deposit at signing", 0.3},
                       {"Start of demolition", 0.3},
                       {"Rough-in inspections passed", 0.3},
                       {"Substantial completion & walk-through", 0.1}})},
      {"rough", listOf({{"Deposit at signing", 0.3},
                        {"Foundation / demo complete", 0.25},
                        {"Framing inspection passed", 0.35},
                        {"Insulation inspection & walk-through", 0.1}})},
      {"finish", listOf({{"Deposit at signing", 0.3},
                         {"Cabinets & doors installed", 0.3},
                         {"Trim installed", 0.3},
                         {"Punch list & walk-through", 0.1}})},
      {"quick", listOf({{"Deposit at signing", 0.5}, {"Work complete & walk-through", 0.5}})},
      {"roof", listOf({{"Deposit at signing", 0.3},
                       {"Tear-off and dry-in complete", 0.3},
                       {"Roofing installed", 0.3},
                       {"Flashing, cleanup & walk-through", 0.1}})},
      {"siding", listOf({{"Deposit at signing", 0.3},
                         {"Tear-off, wrap and flashing complete", 0.3},
                         {"Siding installed", 0.3},
                         {"Trim, soffit, cleanup & walk-through", 0.1}})},
      {"land", listOf({{"Deposit at signing", 0.3},
                       {"Excavation and base complete", 0.3},
                       {"Hardscape and walls installed", 0.3},
                       {"Planting, cleanup & walk-through", 0.1}})},
      {"conc", listOf({{"Deposit at signing", 0.3},
                       {"Forms, base and reinforcing ready (inspection passed if required)", 0.3},
                       {"Concrete placed and finished", 0.3},
                       {"Forms stripped, cleanup & walk-through", 0.1}})},
      {"deck", listOf({{"Deposit at signing", 0.3},
                       {"Footings, posts and framing complete (inspections passed if required)", 0.3},
                       {"Decking, railing and fence installed", 0.3},
                       {"Gates, cleanup & walk-through", 0.1}})},
      {"eifs", listOf({{"Deposit at signing (materials ordered)", 0.35},
                       {"WRB, flashing and foam boards in", 0.3},
                       {"Base coat and finish done", 0.3},
                       {"Sealant, cleanup & walk-through", 0.05}})},
      {"glaz", listOf({{"Deposit at signing (glass and framing ordered)", 0.35},
                       {"Shop drawings approved; materials delivered", 0.25},
                       {"Frames, glass and doors installed", 0.3},
                       {"Testing, punch & closeout", 0.1}})},
      {"mason", listOf({{"Deposit at signing (units ordered)", 0.3},
                        {"Walls to the first floor line or half the walls laid", 0.3},
                        {"Walls laid, lintels and cast stone set", 0.3},
                        {"Joints sealed, cleaned & closeout", 0.1}})},
      {"div10", listOf({{"Deposit at signing (products ordered)", 0.35},
                        {"Products delivered and stored", 0.25},
                        {"Compartments and accessories installed", 0.3},
                        {"Punch & closeout", 0.1}})},
      {"ctop", listOf({{"Deposit at signing (material ordered)", 0.5},
                       {"Template approved; fabrication starts", 0.2},
                       {"Tops installed", 0.25},
                       {"Cleanup & walk-through", 0.05}})},
      {"ceil", listOf({{"Deposit at signing", 0.3},
                       {"Grid, framing and bracing complete (above-ceiling inspection if required)", 0.3},
                       {"Tiles, boards or panels installed", 0.3},
                       {"Trim, cleanup & walk-through", 0.1}})},
      {"insul", listOf({{"Deposit at signing", 0.3},
                        {"Air sealing complete", 0.3},
                        {"Insulation, firestopping and sound control installed", 0.3},
                        {"Testing, cleanup & walk-through", 0.1}})},
      {"epoxy", listOf({{"Deposit at signing", 0.4},
                        {"Surface prep and repairs complete", 0.3},
                        {"Coatings applied", 0.2},
                        {"Cure & walk-through", 0.1}})},
      {"win", listOf({{"Deposit at signing (orders the units)", 0.5},
                      {"Windows and doors installed", 0.4},
                      {"Trim, cleanup & walk-through", 0.1}})},
  };
  // Returned by const reference; msBuiltIn copies the entry it returns, so callers may edit their
  // list freely.
  return all;
}

}  // namespace

Json msBuiltIn(const std::string& trade) {
  const auto& all = tables();
  // An empty key means exterior, the same default msDefault and editMilestones apply before
  // calling.
  const auto it = all.find(trade.empty() ? std::string_view("exterior") : std::string_view(trade));
  // An unknown key falls back to the paint list, not exterior, so msBuiltIn("nope") equals
  // msBuiltIn("paint"). all.at cannot throw here because "paint" is in the table.
  return it == all.end() ? all.at("paint") : it->second;
}

}  // namespace qv::Billing
