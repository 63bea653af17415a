// A second window of the application on this device saves into the same
// store. What it saves is taken in here, and the screen follows unless it
// shows a job this window still holds as it was (the one being typed in).
import { Collections } from "../foundation/collections.js";
import { QVStore } from "../foundation/qv_store.js";

export function followOtherWindows(app) {
  QVStore.onChange((key, text) => {
    const onScreen = app.cur;
    if (!Collections.takeSaved(key, text)) return;
    if (app.screen === "job" && Collections.jobs.includes(onScreen)) return;
    if (app.screen === "job" || app.screen === "home") app.draw();
  });
}
