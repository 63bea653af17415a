#pragma once

#include <cmath>

namespace qv {

// The arithmetic of an exterior estimate and nothing else: seven sides'
// areas, openings, coats, hours and materials, then three options with
// their margins, about 450 floating-point operations on numbers already in
// hand. No record is read and no answer written. The benchmarks time it
// beside the real calls, natively and in WebAssembly, so that a figure
// reads as a multiple of what its arithmetic alone costs. `seed` comes from
// outside so that the compiler cannot work the answer out beforehand.
inline double arithmeticFloor(double seed) {
  constexpr int kSides = 7;
  double area = 0;
  double hours = 0;
  double gallons = 0;
  for (int i = 0; i < kSides; ++i) {
    const double len = seed + 48.0 - 4.0 * i;
    const double height = 9.0 + 1.5 * (i % 3);
    const double gableBase = i % 2 == 0 ? len * 0.5 : 0.0;
    const double gableRise = gableBase * (6.0 / 12.0);
    const double windows = 2.0 + (i % 4);
    const double doors = i % 2;
    const double wall = len * height;
    const double gable = 0.5 * gableBase * gableRise;
    const double openings = windows * 15.0 + doors * 21.0;
    const double net = std::fmax(wall + gable - openings, 0.0);
    const double trim = 2.0 * (len + height) * 0.35 + windows * 14.0 * 0.25 + doors * 17.0 * 0.25;
    const double prep = net * 0.012 * (1.0 + 0.15 * (i % 3)) + trim * 0.004;
    const double coats = 2.0;
    const double bodyHours = net * coats / (175.0 + 5.0 * i) * 1.08;
    const double trimHours = trim * coats / (90.0 + 2.0 * i) * 1.12;
    const double accessFactor = 1.0 + 0.05 * (height > 12.0) + 0.02 * (i % 2);
    const double sideHours = (bodyHours + trimHours + prep) * accessFactor;
    const double bodyGallons = net * coats / 350.0 * 1.1;
    const double trimGallons = trim * coats / 400.0 * 1.1;
    const double primer = net * 0.05 / 300.0;
    area += net;
    hours += sideHours;
    gallons += bodyGallons + trimGallons + primer;
  }
  const double days = std::ceil(hours / (10.0 * 2.0) * 2.0) / 2.0;
  const double labor = hours * 40.0 * 1.0765;
  const double material = std::ceil(gallons) * 52.0 * 1.065;
  const double sundries = area * 0.035 + days * 18.0;
  double total = 0;
  for (int option = 0; option < 3; ++option) {
    const double quality = 1.0 + 0.12 * option;
    const double cost = labor * quality + material * (1.0 + 0.25 * option) + sundries;
    const double margin = 0.35 + 0.05 * option;
    const double price = cost / (1.0 - margin);
    const double minimum = std::fmax(price, 1500.0 + 250.0 * option);
    const double rounded = std::round(minimum / 5.0) * 5.0;
    const double discounted = rounded * (1.0 - 0.05 * (seed > 100.0));
    const double tax = std::round(discounted * 0.0 * 100.0) / 100.0;
    const double deposit = std::round((discounted + tax) * 0.3 * 100.0) / 100.0;
    total += discounted + tax + deposit * 1e-9 + cost / area * 1e-9;
  }
  return total;
}

}  // namespace qv
