-- Rate limits shared by every service process on the database. granted holds
-- the outcome of the last take, so one upsert both decides and reports it.
CREATE TABLE token_buckets (
  name TEXT PRIMARY KEY,
  tokens DOUBLE PRECISION NOT NULL,
  updated_ms BIGINT NOT NULL,
  granted BIGINT NOT NULL
);
