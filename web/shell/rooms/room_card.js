// One room of a room trade: its name and sizes, the trade's main inputs, the
// card line the core writes, and the rest folded under "More".
import { html } from "../../vendor/lit-html.js";
import { Live } from "../live.js";
import { roomInput, inputGrid } from "./room_input.js";
import { specialtyBox } from "./specialty.js";

export function roomCard({ app, job, bind, d, i, onCopy, onRemove }) {
  const state = app.live?.rooms?.[i];
  const shown = state?.shown ? new Set(state.shown) : null;
  const inputs = d.roomInputs.filter((r) => !shown || shown.has(r.key));
  const main = inputs.filter((r) => r.main && r.group !== "spec");
  const more = inputs.filter((r) => !r.main && r.group !== "spec");
  const spec = inputs.filter((r) => r.group === "spec");
  return html`<article class="room-card" data-room=${i}>
    <header class="room-head">
      ${bind(`rooms.${i}.name`, `${d.roomWord} name`, "text")}
      <div class="room-actions">
        <button type="button" class="btn ghost small" @click=${onCopy}>Copy</button>
        <button type="button" class="btn danger small" @click=${onRemove}>Remove</button>
      </div>
    </header>
    <div class="grid tight sizes">
      ${bind(`rooms.${i}.L`, "Length", "len")} ${bind(`rooms.${i}.W`, "Width", "len")}
      ${bind(`rooms.${i}.H`, "Ceiling", "len")}
    </div>
    ${inputGrid(main.map((r) => roomInput(bind, job, i, r)))}
    <p class="room-line">
      ${Live.span("room-size", (c) =>
        c.rooms?.[i]?.unpriced
          ? html`<span class="unpriced">${c.rooms[i].card}</span>`
          : (c.rooms?.[i]?.card ?? ""),
      )}
      ${Live.span("room-spec", (c) =>
        c.rooms?.[i]?.specCount
          ? html`<span class="badge">Specialty items: ${c.rooms[i].specCount}</span>`
          : "",
      )}
    </p>
    <details class="room-more">
      <summary>More</summary>
      ${inputGrid(more.map((r) => roomInput(bind, job, i, r)))}
      ${spec.length ? specialtyBox({ app, job, bind, d, i, inputs: spec }) : ""}
    </details>
  </article>`;
}
