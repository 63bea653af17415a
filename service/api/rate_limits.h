#pragma once

namespace qv::service {

// Token buckets kept in the store, so every service process on one database
// shares them. An account may make `accountPerSecond` calls a second, with
// bursts up to `accountBurst`; a client address may fail to sign in
// `failurePerSecond` times a second, with bursts up to `failureBurst`, which
// slows anyone guessing keys without holding back an office of devices
// behind one address that sign in correctly.
struct RateLimits {
  double accountPerSecond = 50;
  double accountBurst = 200;
  double failurePerSecond = 1;
  double failureBurst = 30;
};

}  // namespace qv::service
