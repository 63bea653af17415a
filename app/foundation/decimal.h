#pragma once

namespace qv {

// 10^0 to 10^22: the powers of ten a double holds exactly, so that one
// multiplication or division by them rounds as reading the digits does.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^k as a double: exact for 0 <= k <= 22, the nearest double otherwise.
double pow10(int k);

}  // namespace qv
