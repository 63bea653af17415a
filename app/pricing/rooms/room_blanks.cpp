/*
 * Builds the starting records for room trades: an empty room with every trade input blank, a new
 * job holding one such room, a bare row, and the sample job. The sample job lays the trade's
 * sample rooms and sample paints over a blank job. Trades with a paint schedule also get ten paint
 * rows seeded from their paint defaults. roomSpecs lists the spec inputs that a room fills with a
 * positive quantity.
 */
#include "foundation/record_field.h"
#include "foundation/spreadsheet.h"
#include "pricing/rooms/room_engine.h"
#include "pricing/rooms/trades.h"

// New room-trade jobs, rooms and the sample house.
namespace qv::Trades {
namespace {

// Saved settings are used only when they are an object; anything else, null included, falls back
// to the cached defaults.
const Json& settingsFor(const TradeConfig& cfg, const Json& T) {
  return T.is_object() ? T : cachedDefaults(cfg);
}

// Ten paint rows; the first five from the trade's default paints, their
// colors still to be chosen with the customer.
Json paintRows(const Json& T) {
  const Json& defaults = field(T, "paintDefaults");
  Json rows = Json::array();
  for (size_t i = 0; i < 10; ++i) {
    Json row = {{"product", ""}, {"color", ""},     {"code", ""}, {"sheen", ""},
                {"price", ""},   {"coverage", 350}, {"coats", 2}};
    // Only the first five slots get a product and sheen, and only as many as the defaults list
    // holds; the rest stay blank with coverage 350 and 2 coats.
    if (defaults.is_array() && i < defaults.size() && i < 5) {
      row["product"] = textOf(field(defaults[i], "product"));
      row["sheen"] = textOf(field(defaults[i], "sheen"));
      row["color"] = kColorToChoose;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

Json newRoom(const TradeConfig& cfg) {
  Json room = {{"name", ""}, {"L", ""}, {"W", ""}, {"H", 8}};
  // Every trade input starts blank, so a new room holds one key per input beside its name, L, W
  // and an H of 8.
  for (const RoomInput& in : cfg.roomInputs) room[in.key] = "";
  // Paint rooms start with walls on P1, the ceiling on P3 and trim on P4.
  if (cfg.key == "paint") {
    room["wallp"] = "P1";
    room["ceilp"] = "P3";
    room["trimp"] = "P4";
  }
  return room;
}

Json blankRoomJob(const Json& key, const Json& tradeSettings) {
  const TradeConfig* cfg = configOf(textOf(key));
  // An unknown trade still gets a job of the same shape, only with no rooms.
  if (!cfg)
    return {{"answers", Json::object()},
            {"rooms", Json::array()},
            {"overrides", Json::object()},
            {"discount", 0}};
  Json job = {{"answers", Json::object()},
              {"rooms", Json::array({newRoom(*cfg)})},
              {"overrides", Json::object()},
              {"discount", 0}};
  if (cfg->paintSchedule) job["paints"] = paintRows(settingsFor(*cfg, tradeSettings));
  return job;
}

Json blankRow(const Json& key, const Json& kind) {
  const TradeConfig* cfg = configOf(textOf(key));
  // An unknown trade gets the bare name-and-size row; a kind is stored only when it is not blank.
  Json row = cfg ? newRoom(*cfg) : Json{{"name", ""}, {"L", ""}, {"W", ""}, {"H", 8}};
  if (!blank(kind)) row["kind"] = kind;
  return row;
}

Json sampleRoomJob(const Json& key) {
  const TradeConfig* cfg = configOf(textOf(key));
  // The blank job is built with null settings, so its paint rows come from the cached defaults.
  Json job = blankRoomJob(key, nullptr);
  // A trade without a sample keeps its single blank room.
  if (!cfg || !cfg->sample) return job;
  Json rooms = Json::array();
  const Json blankRoom = newRoom(*cfg);
  for (const Json& r : cfg->sample()) {
    Json room = blankRoom;
    // Sample fields are laid over a blank room, so every input key is still present.
    for (const auto& [k, v] : r.items()) room[k] = v;
    rooms.push_back(std::move(room));
  }
  job["rooms"] = std::move(rooms);
  if (cfg->paintSchedule && cfg->paintSamples.is_array()) {
    // Sample paints overwrite fields of the first rows and stop at whichever list is shorter.
    for (size_t i = 0; i < cfg->paintSamples.size() && i < job["paints"].size(); ++i) {
      for (const auto& [k, v] : cfg->paintSamples[i].items()) job["paints"][i][k] = v;
    }
  }
  return job;
}

Json roomSpecs(const Json& key, const Json& room) {
  Json out = Json::array();
  const TradeConfig* cfg = configOf(textOf(key));
  if (!cfg) return out;
  for (const RoomInput& in : cfg->roomInputs) {
    const double qty = N(field(room, in.key));
    // Inputs not marked spec, or whose quantity is not above zero, are left out.
    if (!in.spec || !(qty > 0)) continue;
    out.push_back(
        {{"key", in.key}, {"label", in.label}, {"qty", qty}, {"unit", in.unit}, {"section", in.section}});
  }
  return out;
}

}  // namespace qv::Trades
