// The shape of every call against a real service process with its SQLite
// store: statuses and error answers, the body limit, the rate limits, and
// an access log that never holds a key.
import { framingTable } from "./test_support/framing_cases.mjs";

framingTable("SQLite");
