// The exterior painting job's own step views, by step key. Steps not listed
// here use the common views of the job screen.
import { customerStep } from "./customer_step.js";
import { walkStep } from "./walk_step.js";
import { measureStep } from "./measure_step.js";
import { trimStep } from "./trim_step.js";
import { prepStep } from "./prep_step.js";

export const ExteriorViews = {
  start: customerStep,
  walk: walkStep,
  measure: measureStep,
  extras: trimStep,
  prep: prepStep,
};
