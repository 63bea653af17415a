// Length entry: every length field reads what the contractor typed through here.
import { Core } from "./core.js";

const parseLength = Core.fn("Measure.parseLength");
const lengthText = Core.fn("Measure.lengthText");

export const Measure = {
  // { v, err, shown } for one typed length; unit "ft" (default) or "in".
  parseLength: (text, unit = "ft") => parseLength(text, unit),
  // A stored length as the field shows it: 13.5417 → 13' 6 1/2".
  lengthText: (value, unit = "ft") => lengthText(value, unit),
};
