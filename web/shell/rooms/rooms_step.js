// Room trades, the rooms step: "How you measure", then either the trade's
// hint, sample rooms while the job has none of its own, one card per room
// and "+ Add {roomWord}", or the takeoff by area (quantity mode).
import { html } from "../../vendor/lit-html.js";
import { Trades } from "../../pricing/trades.js";
import { roomCard } from "./room_card.js";
import { forgetAdded } from "./specialty.js";
import { measureChoice, quantityMode, takeoffView } from "./quantity_mode.js";

// Rooms are added, copied and removed as a whole list: the step is drawn
// again at once, since every card after the change moves.
function setRooms(app, rooms) {
  forgetAdded(app.cur);
  app.setJob("rooms", rooms, (j, list) => (j.rooms = list), { redraw: true });
}

function focusName(i) {
  requestAnimationFrame(() => document.querySelector(`[data-room="${i}"] input`)?.focus());
}

export function roomsStep({ app, job, bind }) {
  const d = Trades.describe(job.trade);
  const view = takeoffView(app, job);
  const choice = measureChoice(app, job, view);
  if (view.on) return html`${choice} ${quantityMode({ app, job, bind, view })}`;
  const rooms = job.rooms ?? [];
  const add = () => {
    setRooms(app, [...rooms, structuredClone(d.newRoom)]);
    focusName(rooms.length);
  };
  const copy = (i) => {
    const room = structuredClone(rooms[i]);
    if (room.name) room.name = `${room.name} (copy)`;
    setRooms(app, [...rooms.slice(0, i + 1), room, ...rooms.slice(i + 1)]);
    focusName(i + 1);
  };
  const remove = async (i) => {
    const name = rooms[i].name || `${d.roomWord} ${i + 1}`;
    if (!(await app.ask(`Remove ${name}? Its sizes and picks go with it.`, "Remove"))) return;
    setRooms(
      app,
      rooms.filter((_, n) => n !== i),
    );
  };
  const loadSample = () => setRooms(app, Trades.sampleRoomJob(job.trade).rooms);
  return html`${choice}
    <p class="hint">${d.roomsHint}</p>
    ${
      app.live?.sampleOffered
        ? html`<div class="sample-offer">
            <button type="button" class="btn" @click=${loadSample}>Load sample rooms</button>
          </div>`
        : ""
    }
    <div class="rooms">
      ${rooms.map((_, i) =>
        roomCard({ app, job, bind, d, i, onCopy: () => copy(i), onRemove: () => remove(i) }),
      )}
    </div>
    <button type="button" class="btn add-room" @click=${add}>+ Add ${d.roomWord}</button>`;
}
