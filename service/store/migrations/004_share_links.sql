-- A document sent to a customer as a link. The service holds only what the
-- contractor's device sealed (payload, files, the signer's record); the key
-- travels in the link's fragment and never reaches it. The owner token is
-- kept as its SHA-256 only. Times are seconds since 1970; 0 stands for
-- "not yet" (no view, no signature), so no column is ever NULL and both
-- engines read every row alike.
CREATE TABLE share_links (
  id TEXT PRIMARY KEY,
  owner_hash TEXT NOT NULL,
  account_id TEXT NOT NULL REFERENCES accounts (id),
  kind TEXT NOT NULL,
  -- Emptied once the link expires; the status stays for its owner's polls.
  payload TEXT NOT NULL,
  expires BIGINT NOT NULL,
  -- JSON text: {"choices":[…]} when a signature is asked, else ''.
  sign TEXT NOT NULL,
  -- JSON text of the payment request, or ''.
  pay TEXT NOT NULL,
  created BIGINT NOT NULL,
  revoked BIGINT NOT NULL DEFAULT 0,
  views BIGINT NOT NULL DEFAULT 0,
  first_view BIGINT NOT NULL DEFAULT 0,
  last_view BIGINT NOT NULL DEFAULT 0,
  signed_at BIGINT NOT NULL DEFAULT 0,
  signed_ip TEXT NOT NULL DEFAULT '',
  signed_ua TEXT NOT NULL DEFAULT '',
  signed_hash TEXT NOT NULL DEFAULT '',
  -- JSON text of the option index chosen for each scope.
  signed_choice TEXT NOT NULL DEFAULT '',
  signed_blob TEXT NOT NULL DEFAULT '',
  signed_receipt TEXT NOT NULL DEFAULT '',
  -- '' until a payment is reported: 'processing', 'paid' or 'failed'.
  pay_status TEXT NOT NULL DEFAULT '',
  pay_cents BIGINT NOT NULL DEFAULT 0,
  pay_method TEXT NOT NULL DEFAULT '',
  pay_at BIGINT NOT NULL DEFAULT 0,
  signed_copy BIGINT NOT NULL DEFAULT 0
);
-- The sweep finds expired links by this.
CREATE INDEX share_links_expires ON share_links (expires);
