#pragma once

#include <string>
#include <string_view>

// The first room of a lead's job, named and sized from what was asked for.
namespace qv::Leads {

// The room named in a request ("Kitchen", "Master bath"), or "Area from the
// lead".
std::string roomName(std::string_view request);

// A room of area `a`: whole areas get whole sides where a width no narrower
// than the root over 2.5 divides the area (180 → 15 × 12); others a width of
// the rounded root and a length to cents (181 → 13.92 × 13).
struct RoomSize {
  double length = 0, width = 0;
};
RoomSize roomSize(double area);

}  // namespace qv::Leads
