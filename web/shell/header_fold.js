// The job screen's header folds to its 40 px strip while the user scrolls
// down or types in a field of the step, and unfolds on scrolling up, near
// the top, or when the field is left. The state sits on the root element, so
// redraws of the screen keep it.
const TOP_PX = 60;
const JITTER_PX = 8;

let lastY = 0;

function fold(on) {
  if (on) document.documentElement.dataset.folded = "";
  else delete document.documentElement.dataset.folded;
}

function onScroll() {
  const y = window.scrollY;
  if (y <= TOP_PX) {
    lastY = y;
    return fold(false);
  }
  if (Math.abs(y - lastY) < JITTER_PX) return;
  fold(y > lastY);
  lastY = y;
}

const inStep = (e) =>
  e.target instanceof Element &&
  e.target.closest(".step-body") &&
  e.target.matches("input, textarea, select");

export const HeaderFold = {
  start() {
    addEventListener("scroll", onScroll, { passive: true });
    document.addEventListener("focusin", (e) => inStep(e) && fold(true));
    document.addEventListener("focusout", (e) => inStep(e) && fold(false));
  },
  // A new screen starts unfolded, at the top.
  reset() {
    lastY = 0;
    fold(false);
  },
};
