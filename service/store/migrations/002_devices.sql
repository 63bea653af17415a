-- Every device that has called with an account's credentials. Times are
-- milliseconds since 1970.
CREATE TABLE devices (
  account_id TEXT NOT NULL REFERENCES accounts (id),
  device_id TEXT NOT NULL,
  first_seen BIGINT NOT NULL,
  last_seen BIGINT NOT NULL,
  PRIMARY KEY (account_id, device_id)
);
