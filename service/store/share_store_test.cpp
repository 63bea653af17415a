// The storage suite's links: every case on both engines, each on a fresh
// database of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "store/store.h"
#include "store/test_support/test_database.h"

namespace qv::service {
namespace {
using testing::Engine;
using testing::TestDatabase;

// A fixed clock in seconds since 1970, passed to every call as the current time, so each time
// compared in the suite is exact.
constexpr std::int64_t kNow = 1'750'000'000;
constexpr std::int64_t kDay = 86'400;

// Each case gets a fresh TestDatabase for the engine it is run with, a migrated store on it and
// one account that every link below belongs to.
class ShareStoreTest : public ::testing::TestWithParam<Engine> {
 protected:
  // A database that cannot be made fails the case with the reason; a fatal failure in SetUp keeps
  // the case's body from running.
  void SetUp() override {
    try {
      database_ = std::make_unique<TestDatabase>(GetParam());
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    store_ = database_->open();
    store_->migrate();
    account_ = store_->createAccount("North Painting", "hash-north").id;
  }

  // A link expiring in 30 days that asks for a signature with two options.
  NewShareLink link(const std::string& id, const std::string& sign = R"({"choices":[2]})") const {
    // The owner hash is "owner-" plus the id, the same rule key() follows, so key(id) is always
    // the matching owner's key for a link made here.
    return NewShareLink{id, "owner-" + id, account_, "proposal", "sealed-" + id, kNow + 30 * kDay, sign,
                        "", kNow};
  }
  ShareKey key(const std::string& id) const { return {id, "owner-" + id}; }
  // Only the time and the ip vary between calls; the hash is 64 characters, the length of a hex
  // SHA-256, and the other fields are fixed so a kept signature can be checked field by field.
  ShareSignature signature(std::int64_t at = kNow, std::string ip = "203.0.113.9") const {
    return {at, std::move(ip), "Phone Browser", std::string(64, 'a'), "[1]", "sealed-signer", "receipt"};
  }

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<Store> store_;
  std::string account_;
};

// Every case runs once per engine, with the engine's name in the case name.
INSTANTIATE_TEST_SUITE_P(Engines, ShareStoreTest, ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& instance) { return testing::engineName(instance.param); });

TEST_P(ShareStoreTest, ATakenIdIsRefusedSoTheCallerDrawsAnother) {
  EXPECT_TRUE(store_->createShare(link("L1")));
  auto again = link("L1");
  again.payload = "another";
  // A second link under a taken id is refused with false, and the first link's payload is left as
  // it was.
  EXPECT_FALSE(store_->createShare(again));
  EXPECT_EQ(store_->shareLink("L1")->payload, "sealed-L1");
}

TEST_P(ShareStoreTest, OpeningCountsViewsAndTheStatusBatchAnswersOnlyTheOwner) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  ASSERT_TRUE(store_->createShare(link("L2")));
  ASSERT_TRUE(store_->createShare(link("L3")));
  ASSERT_TRUE(store_->attachShareFile(key("L1"), 0, "file-0", 100, kNow) == ShareOutcome::Done);

  auto opened = store_->openShare("L1", kNow + 10);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->payload, "sealed-L1");
  EXPECT_EQ(opened->kind, "proposal");
  EXPECT_EQ(opened->sign, R"({"choices":[2]})");
  EXPECT_EQ(opened->files, 1);
  store_->openShare("L1", kNow + 50);
  store_->openShare("L3", kNow + 60);

  // Four keys: L1 and L3 match their owners; L2 is a real link asked with L1's owner hash; "nope"
  // does not exist. Only the two matching links come back, with nothing to tell the other two
  // apart.
  auto statuses = store_->shareStatuses({key("L1"), {"L2", "owner-L1"}, key("L3"), {"nope", "owner-nope"}});
  ASSERT_EQ(statuses.size(), 2u);
  // The batch gives no order, so the two statuses are picked out by id.
  const ShareStatus& first = statuses[0].id == "L1" ? statuses[0] : statuses[1];
  const ShareStatus& third = statuses[0].id == "L1" ? statuses[1] : statuses[0];
  EXPECT_EQ(first.id, "L1");
  EXPECT_EQ(first.views, 2);
  EXPECT_EQ(first.firstView, kNow + 10);
  EXPECT_EQ(first.lastView, kNow + 50);
  EXPECT_FALSE(first.revoked);
  // A link never signed or paid has no signature and no payment, not empty ones.
  EXPECT_FALSE(first.signature);
  EXPECT_FALSE(first.pay);
  EXPECT_EQ(third.id, "L3");
  EXPECT_EQ(third.views, 1);
  // An empty batch returns no statuses rather than failing.
  EXPECT_TRUE(store_->shareStatuses({}).empty());
}

TEST_P(ShareStoreTest, ARevokedOrExpiredLinkNeitherOpensNorServesFiles) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  ASSERT_TRUE(store_->attachShareFile(key("L1"), 0, "file-0", 100, kNow) == ShareOutcome::Done);
  EXPECT_EQ(store_->shareFile("L1", 0, kNow), "file-0");
  EXPECT_FALSE(store_->shareFile("L1", 1, kNow));
  // Expiry is exclusive: at exactly expires the link counts as expired, so both the open and the
  // file are refused.
  std::int64_t expires = kNow + 30 * kDay;
  EXPECT_FALSE(store_->openShare("L1", expires));
  EXPECT_FALSE(store_->shareFile("L1", 0, expires));

  EXPECT_TRUE(store_->revokeShare({"L1", "owner-wrong"}) == ShareOutcome::NotFound);
  EXPECT_TRUE(store_->revokeShare(key("L1")) == ShareOutcome::Done);
  EXPECT_FALSE(store_->openShare("L1", kNow));
  EXPECT_FALSE(store_->shareFile("L1", 0, kNow));
  EXPECT_TRUE(store_->shareLink("L1")->revoked);
  // None of the refused opens counted a view.
  EXPECT_EQ(store_->shareStatuses({key("L1")}).at(0).views, 0);
}

TEST_P(ShareStoreTest, AttachingKeepsTheFilesTotalWithinTheLimit) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  struct Case {
    const char* what;
    ShareKey key;
    std::int64_t n;
    std::string blob;
    ShareOutcome expected;
  };
  // With a limit of 100: 60, then 60 + 41 = 101 is refused, 60 + 40 = 100 fits exactly, and
  // replacing slot 0 with 60 counts 40 + 60 = 100 because the old slot 0 is left out of the total.
  const Case cases[] = {
      {"first file", key("L1"), 0, std::string(60, 'a'), ShareOutcome::Done},
      {"second file would pass 100", key("L1"), 1, std::string(41, 'b'), ShareOutcome::TooLarge},
      {"second file fits exactly", key("L1"), 1, std::string(40, 'b'), ShareOutcome::Done},
      {"a file replaced is counted once", key("L1"), 0, std::string(60, 'c'), ShareOutcome::Done},
      {"wrong owner", {"L1", "owner-wrong"}, 2, "x", ShareOutcome::NotFound},
      {"unknown link", key("L9"), 0, "x", ShareOutcome::NotFound},
  };
  for (const auto& c : cases) {
    // Every attach passes the same limit of 100 and the same clock; only the key, slot and blob
    // change.
    EXPECT_TRUE(store_->attachShareFile(c.key, c.n, c.blob, 100, kNow) == c.expected) << c.what;
  }
  EXPECT_EQ(store_->shareFile("L1", 0, kNow), std::string(60, 'c'));
  EXPECT_EQ(store_->shareLink("L1")->files, 2);
  // A limit of 1000 here shows that expiry, not size, is what refuses the call.
  EXPECT_TRUE(store_->attachShareFile(key("L1"), 2, "x", 1000, kNow + 30 * kDay) == ShareOutcome::Expired);
  store_->revokeShare(key("L1"));
  EXPECT_TRUE(store_->attachShareFile(key("L1"), 2, "x", 1000, kNow) == ShareOutcome::Revoked);
}

TEST_P(ShareStoreTest, UpdateReplacesThePayloadDropsLaterFilesAndStopsAtASignature) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  // Slots 0, 1 and 2 are filled, so the update below can show which slots survive.
  for (int n = 0; n < 3; ++n) store_->attachShareFile(key("L1"), n, "file", 100, kNow);
  std::string other = store_->createAccount("South Roofing", "hash-south").id;
  // The right owner hash under another account is still NotFound.
  EXPECT_TRUE(store_->updateShare(key("L1"), other, "new", 1, kNow + kDay) == ShareOutcome::NotFound);
  EXPECT_TRUE(store_->updateShare({"L1", "owner-wrong"}, account_, "new", 1, kNow + kDay) ==
              ShareOutcome::NotFound);
  // Passing 1 as the file count keeps slot 0 and drops slots 1 and 2.
  EXPECT_TRUE(store_->updateShare(key("L1"), account_, "new", 1, kNow + 9 * kDay) == ShareOutcome::Done);
  auto updated = store_->shareLink("L1");
  EXPECT_EQ(updated->payload, "new");
  EXPECT_EQ(updated->expires, kNow + 9 * kDay);
  EXPECT_EQ(updated->files, 1);
  EXPECT_TRUE(store_->signShare("L1", signature()) == ShareOutcome::Done);
  // Once signed, the link's payload is frozen, and the refusal leaves the earlier update in place.
  EXPECT_TRUE(store_->updateShare(key("L1"), account_, "newer", 1, kNow + kDay) ==
              ShareOutcome::AlreadySigned);
  EXPECT_EQ(store_->shareLink("L1")->payload, "new");
}

TEST_P(ShareStoreTest, ASignatureIsRefusedWhereTheLinkCannotTakeOne) {
  ASSERT_TRUE(store_->createShare(link("open")));
  ASSERT_TRUE(store_->createShare(link("revoked")));
  ASSERT_TRUE(store_->createShare(link("unsigned", "")));
  store_->revokeShare(key("revoked"));
  struct Case {
    const char* id;
    std::int64_t at;
    ShareOutcome expected;
  };
  // The signature's own time is the clock for expiry, so the last case signs at exactly expires.
  const Case cases[] = {
      {"nowhere", kNow, ShareOutcome::NotFound},
      {"revoked", kNow, ShareOutcome::Revoked},
      {"unsigned", kNow, ShareOutcome::NoSignature},
      {"open", kNow + 30 * kDay, ShareOutcome::Expired},
  };
  for (const auto& c : cases) EXPECT_TRUE(store_->signShare(c.id, signature(c.at)) == c.expected) << c.id;
  // No refused attempt left a signature behind, not even on the link that could take one.
  for (const char* id : {"open", "revoked", "unsigned"})
    EXPECT_FALSE(store_->shareStatuses({key(id)}).at(0).signature) << id;
}

// Two service processes taking a signature for one link at once: exactly one
// is kept, and the status shows that one whole.
TEST_P(ShareStoreTest, OfSignaturesRacingOnTwoStoresExactlyOneIsKept) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  // A second store on the same database stands for a second service process; its connections are
  // not this store's.
  auto other = database_->open();
  std::atomic<int> signedNow = 0;
  std::atomic<int> refused = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      // Even threads sign through the first store and odd ones through the second, four on each.
      Store& store = i % 2 == 0 ? *store_ : *other;
      // Each thread signs with its own ip, so the kept signature shows which attempt won and that
      // its fields were not mixed with another's.
      auto outcome = store.signShare("L1", signature(kNow, "198.51.100." + std::to_string(i)));
      if (outcome == ShareOutcome::Done) ++signedNow;
      if (outcome == ShareOutcome::AlreadySigned) ++refused;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(signedNow, 1);
  // The seven losers are told AlreadySigned, not any other outcome.
  EXPECT_EQ(refused, 7);
  auto status = store_->shareStatuses({key("L1")});
  ASSERT_EQ(status.size(), 1u);
  ASSERT_TRUE(status[0].signature);
  const auto& kept = *status[0].signature;
  EXPECT_EQ(kept.at, kNow);
  // Any of the eight ips may win; only the common prefix is fixed.
  EXPECT_TRUE(kept.ip.starts_with("198.51.100."));
  EXPECT_EQ(kept.ua, "Phone Browser");
  EXPECT_EQ(kept.hash, std::string(64, 'a'));
  EXPECT_EQ(kept.choice, "[1]");
  EXPECT_EQ(kept.blob, "sealed-signer");
  EXPECT_EQ(kept.receipt, "receipt");
}

// Views counted from two stores at once are all counted.
TEST_P(ShareStoreTest, ViewsFromTwoStoresAtOnceAreAllCounted) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  auto other = database_->open();
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      Store& store = i % 2 == 0 ? *store_ : *other;
      // Each thread opens ten times at kNow through kNow + 9, 40 views in all.
      for (int view = 0; view < 10; ++view) store.openShare("L1", kNow + view);
    });
  }
  for (auto& thread : threads) thread.join();
  auto status = store_->shareStatuses({key("L1")}).at(0);
  EXPECT_EQ(status.views, 40);
  // The first view ever counted is at kNow whichever thread got there first, and lastView keeps
  // the latest time even though the threads' opens interleave.
  EXPECT_EQ(status.firstView, kNow);
  EXPECT_EQ(status.lastView, kNow + 9);
}

TEST_P(ShareStoreTest, ASignedCopyIsTakenOnlyForASignedLinkFromItsOwner) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  // Before anyone signs, a signed copy is NotSigned even from the owner.
  EXPECT_TRUE(store_->putSignedCopy(key("L1"), "pdf") == ShareOutcome::NotSigned);
  store_->signShare("L1", signature());
  EXPECT_TRUE(store_->putSignedCopy({"L1", "owner-wrong"}, "pdf") == ShareOutcome::NotFound);
  // The refused copy from the wrong owner did not set the flag.
  EXPECT_FALSE(store_->shareStatuses({key("L1")}).at(0).signedCopy);
  EXPECT_TRUE(store_->putSignedCopy(key("L1"), "pdf") == ShareOutcome::Done);
  // A second copy replaces the first and is still Done.
  EXPECT_TRUE(store_->putSignedCopy(key("L1"), "pdf again") == ShareOutcome::Done);
  EXPECT_TRUE(store_->shareStatuses({key("L1")}).at(0).signedCopy);
}

TEST_P(ShareStoreTest, APaymentReportedPaidStaysPaid) {
  ASSERT_TRUE(store_->createShare(link("L1")));
  // A report for an unknown link is NotFound.
  EXPECT_TRUE(store_->setSharePayment("L9", {"paid", 100, "card", kNow}) == ShareOutcome::NotFound);
  EXPECT_TRUE(store_->setSharePayment("L1", {"processing", 50000, "us_bank_account", kNow}) ==
              ShareOutcome::Done);
  EXPECT_EQ(store_->shareStatuses({key("L1")}).at(0).pay->status, "processing");
  EXPECT_TRUE(store_->setSharePayment("L1", {"paid", 50000, "us_bank_account", kNow + 5}) ==
              ShareOutcome::Done);
  // A late processing report is answered Done but changes nothing: the status, amount, method and
  // time stay those of the paid report at kNow + 5.
  EXPECT_TRUE(store_->setSharePayment("L1", {"processing", 50000, "us_bank_account", kNow + 1}) ==
              ShareOutcome::Done);
  auto pay = store_->shareStatuses({key("L1")}).at(0).pay;
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->status, "paid");
  EXPECT_EQ(pay->cents, 50000);
  EXPECT_EQ(pay->method, "us_bank_account");
  EXPECT_EQ(pay->at, kNow + 5);
}

// An expired link loses its payload and files at once and its status 30 days
// later, unless a bank payment is still processing.
TEST_P(ShareStoreTest, TheSweepEmptiesExpiredLinksAndLaterRemovesThem) {
  std::int64_t expires = kNow + 30 * kDay;
  // Three links with one file each: "plain" gets signed and a signed copy, "processing" gets a
  // bank payment still processing, and "live" expires a year after the others.
  for (const char* id : {"plain", "processing", "live"}) {
    auto made = link(id);
    if (std::string(id) == "live") made.expires = expires + 365 * kDay;
    ASSERT_TRUE(store_->createShare(made));
    ASSERT_TRUE(store_->attachShareFile(key(id), 0, "file", 100, kNow) == ShareOutcome::Done);
  }
  store_->signShare("plain", signature());
  store_->putSignedCopy(key("plain"), "pdf");
  store_->setSharePayment("processing", {"processing", 100, "us_bank_account", kNow});

  // One second before expiry the sweep touches nothing.
  auto first = store_->sweepShares(expires - 1);
  EXPECT_EQ(first.emptied, 0);
  EXPECT_EQ(first.removed, 0);

  // At expiry "plain" and "processing" lose their payload and files; "live" is not yet expired.
  auto emptied = store_->sweepShares(expires);
  EXPECT_EQ(emptied.emptied, 2);
  EXPECT_EQ(emptied.removed, 0);
  for (const char* id : {"plain", "processing"}) {
    auto gone = store_->shareLink(id);
    ASSERT_TRUE(gone) << id;
    EXPECT_EQ(gone->payload, "") << id;
    EXPECT_EQ(gone->files, 0) << id;
  }
  EXPECT_EQ(store_->shareLink("live")->payload, "sealed-live");
  EXPECT_EQ(store_->shareLink("live")->files, 1);
  auto kept = store_->shareStatuses({key("plain")});
  ASSERT_EQ(kept.size(), 1u);
  // An emptied link keeps its signature and its signed copy flag for the owner's poll.
  EXPECT_TRUE(kept[0].signature);
  EXPECT_TRUE(kept[0].signedCopy);

  // The status is kept until exactly expires + kShareStatusKept, then "plain" goes; "processing"
  // is held by its payment.
  EXPECT_EQ(store_->sweepShares(expires + kShareStatusKept - 1).removed, 0);
  EXPECT_EQ(store_->sweepShares(expires + kShareStatusKept).removed, 1);
  EXPECT_FALSE(store_->shareLink("plain"));
  EXPECT_TRUE(store_->shareLink("processing"));
  EXPECT_TRUE(store_->shareLink("live"));
  // At expires + kShareProcessingKept even a payment still processing no longer holds the link.
  EXPECT_EQ(store_->sweepShares(expires + kShareProcessingKept).removed, 1);
  EXPECT_FALSE(store_->shareLink("processing"));
}

// A payment settled after expiry lets the processing link go at the next sweep.
TEST_P(ShareStoreTest, AProcessingLinkGoesOnceItsPaymentSettles) {
  std::int64_t expires = kNow + 30 * kDay;
  ASSERT_TRUE(store_->createShare(link("L1")));
  store_->setSharePayment("L1", {"processing", 100, "us_bank_account", kNow});
  // A day past the status period, the processing payment still holds the link.
  EXPECT_EQ(store_->sweepShares(expires + kShareStatusKept + kDay).removed, 0);
  // Once the payment is reported failed, the same sweep time removes the link, since it is past
  // expires + kShareStatusKept and no longer processing.
  store_->setSharePayment("L1", {"failed", 100, "us_bank_account", expires + kShareStatusKept + kDay});
  EXPECT_EQ(store_->sweepShares(expires + kShareStatusKept + kDay).removed, 1);
}

}  // namespace
}  // namespace qv::service
