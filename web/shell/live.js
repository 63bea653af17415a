// The live parts of a screen: small slots that typing refreshes at once,
// while the whole step is drawn again only once typing pauses. The screen
// places a slot with a function of the live context; after each full draw
// and on each keystroke, every slot is drawn from the same context, and only
// a slot whose drawing differs from the last one is rendered.
import { html, render } from "../vendor/lit-html.js";

let draws = [];
let slots = [];
let drawn = []; // per slot, what it showed last

function slot(draw, className, block) {
  const i = draws.push(draw) - 1;
  return block
    ? html`<div class=${className} data-live=${i}></div>`
    : html`<span class=${className} data-live=${i}></span>`;
}

// Two drawings are the same when they are the same text, or the same
// template with the same values. A handler made afresh by a drawing may hold
// its context, so a slot with one is always drawn again.
function same(a, b) {
  if (a === b) return true;
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((x, i) => same(x, b[i]));
  if (!a || !b || typeof a !== "object" || typeof b !== "object" || !a.strings || a.strings !== b.strings) {
    return false;
  }
  return same(a.values, b.values);
}

export const Live = {
  // A full draw registers its slots afresh.
  reset() {
    draws = [];
    slots = [];
    drawn = [];
  },
  span: (className, draw) => slot(draw, className, false),
  div: (className, draw) => slot(draw, className, true),
  // After a full draw: find the slots once, then fill them.
  attach(root, context) {
    slots = [...root.querySelectorAll("[data-live]")];
    drawn = [];
    this.fill(context);
  },
  fill(context) {
    slots.forEach((el, n) => {
      const draw = draws[el.dataset.live];
      if (!draw) return;
      const next = draw(context);
      if (n in drawn && same(drawn[n], next)) return;
      drawn[n] = next;
      render(next, el);
    });
  },
};
