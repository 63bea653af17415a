-- The files sent with a link, each sealed on the device, by position from 0.
-- size is the sealed text's length, so the total a link carries is summed
-- without reading the files.
CREATE TABLE share_files (
  link_id TEXT NOT NULL REFERENCES share_links (id) ON DELETE CASCADE,
  n BIGINT NOT NULL,
  size BIGINT NOT NULL,
  blob TEXT NOT NULL,
  PRIMARY KEY (link_id, n)
);
-- The signed copy of a document (a sealed PDF) the owner's device uploaded.
CREATE TABLE share_signed_copies (
  link_id TEXT PRIMARY KEY REFERENCES share_links (id) ON DELETE CASCADE,
  blob TEXT NOT NULL
);
