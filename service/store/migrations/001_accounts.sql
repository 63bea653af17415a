-- A company account. Only a hash of its key is kept; the hash is what a call
-- is looked up by, so it is unique.
CREATE TABLE accounts (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  key_hash TEXT NOT NULL UNIQUE,
  disabled BIGINT NOT NULL DEFAULT 0,
  created BIGINT NOT NULL
);
