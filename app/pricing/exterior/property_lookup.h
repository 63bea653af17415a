#pragma once

#include "foundation/json.h"
#include "pricing/exterior/exterior_settings.h"

// The house's paintable wall and trim quantities, estimated from its listing
// facts and shape before anyone has measured it.
namespace qv::Engine {

struct Lookup {
  double footprint = 0, perimeter = 0, wallHeight = 0, grossWall = 0;
  double estWindows = 0, estDoors = 0, wallSf = 0;
  double sides = 0;  // the walls of the house's outline, one per corner
  double soffit = 0, fascia = 0, trim = 0, wtrim = 0, doors = 0, gdoor = 0, gutter = 0, caulk = 0;
  std::string stories, substrate;
  Json year;  // the listing's year, or empty text
};

Lookup lookup(const Json& job, const ExteriorSettings& s);
// The lookup as a record, through a JsonWriter or a JsonBuilder.
template <typename W>
void writeLookup(W& w, const Lookup& l) {
  w.beginObject(18);
  w.key("footprint").number(l.footprint).key("perimeter").number(l.perimeter);
  w.key("wallHeight").number(l.wallHeight).key("grossWall").number(l.grossWall);
  w.key("estWindows").number(l.estWindows).key("estDoors").number(l.estDoors).key("wallSf").number(l.wallSf);
  w.key("soffit").number(l.soffit).key("fascia").number(l.fascia).key("trim").number(l.trim);
  w.key("wtrim").number(l.wtrim).key("doors").number(l.doors).key("gdoor").number(l.gdoor);
  w.key("gutter").number(l.gutter).key("caulk").number(l.caulk);
  w.key("stories").text(l.stories).key("substrate").text(l.substrate).key("year").json(l.year);
  w.endObject();
}
Json lookupJson(const Lookup& l);
Json lookup(const Json& job, const Json& settings);

}  // namespace qv::Engine
