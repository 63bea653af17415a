// Length entry: every length field reads what the contractor typed through here.
import { Core } from "./core.js";

const parseLength = Core.fn("Measure.parseLength");

export const Measure = {
  // { v, err, shown } for one typed length; unit "ft" (default) or "in".
  parseLength: (text, unit = "ft") => parseLength(text, unit),
};
