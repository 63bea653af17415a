#pragma once

namespace qv::service {

// Token buckets kept in the store, so every service process on one database
// shares them. An account may make `accountPerSecond` calls a second, with
// bursts up to `accountBurst`; a client address may fail to sign in
// `failurePerSecond` times a second, with bursts up to `failureBurst`, which
// slows anyone guessing keys without holding back an office of devices
// behind one address that sign in correctly.
//
// The link calls (the customer's page and the owner's token calls) take from
// a bucket per client address: `linkPerSecond` with bursts of `linkBurst`,
// room for a customer paging through a document's files.
struct RateLimits {
  double accountPerSecond = 50;
  double accountBurst = 200;
  double failurePerSecond = 1;
  double failureBurst = 30;
  double linkPerSecond = 10;
  double linkBurst = 100;
};

}  // namespace qv::service
