// The live parts of a screen: small slots that typing refreshes at once,
// while the whole step is drawn again only once typing pauses. The screen
// places a slot with a function of the live context; after each full draw
// and on each keystroke, every slot is drawn from the same context.
import { html, render } from "../vendor/lit-html.js";

let draws = [];
let slots = [];

function slot(draw, className, block) {
  const i = draws.push(draw) - 1;
  return block
    ? html`<div class=${className} data-live=${i}></div>`
    : html`<span class=${className} data-live=${i}></span>`;
}

export const Live = {
  // A full draw registers its slots afresh.
  reset() {
    draws = [];
    slots = [];
  },
  span: (className, draw) => slot(draw, className, false),
  div: (className, draw) => slot(draw, className, true),
  // After a full draw: find the slots once, then fill them.
  attach(root, context) {
    slots = [...root.querySelectorAll("[data-live]")];
    this.fill(context);
  },
  fill(context) {
    for (const el of slots) {
      const draw = draws[el.dataset.live];
      if (draw) render(draw(context), el);
    }
  },
};
