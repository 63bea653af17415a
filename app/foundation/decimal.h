#pragma once

namespace qv {

// 10^k as a double: exact for 0 <= k <= 22, the nearest double otherwise.
double pow10(int k);

}  // namespace qv
