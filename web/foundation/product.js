// The product constants and storage keys, as the core fixes them.
import { Core } from "./core.js";

export const Product = {
  constants: Core.fn("Product.constants"),
  storageKeys: Core.fn("Product.storageKeys"),
};
