// The room trades' own step views, by step key: every trade the core
// describes as a room trade draws these from its configuration.
import { jobStep } from "./job_step.js";
import { roomsStep } from "./rooms_step.js";
import { paintsStep } from "./paints_step.js";

export const RoomViews = {
  job: jobStep,
  rooms: roomsStep,
  paints: paintsStep,
};
