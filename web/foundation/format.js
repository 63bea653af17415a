// How numbers, money, shares and dates read on every screen.
import { Core } from "./core.js";

export const Format = {
  money: Core.fn("Format.money"),
  moneyCents: Core.fn("Format.moneyCents"),
  number: Core.fn("Format.number"),
  percent: Core.fn("Format.percent"),
  rate: Core.fn("Format.rate"),
  date: Core.fn("Format.date"),
  longDate: Core.fn("Format.longDate"),
};
