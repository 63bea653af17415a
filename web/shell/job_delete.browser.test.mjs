import { test } from "node:test";
import assert from "node:assert/strict";
import { openReadyApp } from "../test_support/browser.mjs";

test("Delete job asks, goes home in place of the job, and takes the empty project and its files along", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    const ids = await page.evaluate(async () => {
      const only = await Files.keep(
        { name: "plan.pdf", kind: "upload", type: "application/pdf" },
        "SGVsbG8=",
      );
      const shared = await Files.keep({ name: "both.pdf", kind: "upload", type: "application/pdf" }, "QUJD");
      const a = Records.blankJob();
      a.customer = "Scope";
      a.projectId = "p1";
      a.files = [only, shared];
      const b = Records.blankJob();
      b.id += "b";
      b.customer = "Other";
      b.files = [shared];
      Collections.jobs.push(a, b);
      Collections.projects.push({ id: "p1", customer: "Scope", scopes: [a.id] });
      Collections.saveJobs();
      Collections.saveProjects();
      return { job: a.id, only: only.id, shared: shared.id };
    });
    await page.evaluate((id) => App.go(`job/${id}/start`), ids.job);

    // Cancel keeps everything.
    await page.getByRole("button", { name: "Delete job" }).click();
    await page.getByText("Delete this job? This can't be undone.").waitFor();
    await page.getByRole("button", { name: "Cancel" }).click();
    assert.equal(await page.evaluate(() => Collections.jobs.length), 2);

    await page.getByRole("button", { name: "Delete job" }).click();
    await page.getByRole("button", { name: "Delete", exact: true }).click();
    await page
      .locator("#notice", {
        hasText: "Job deleted. It was the project's last scope, so the empty project was removed too.",
      })
      .waitFor();
    await page.getByRole("heading", { name: "Your work" }).waitFor();
    const after = await page.evaluate(async (ids) => {
      const keys = Product.storageKeys();
      return {
        hash: location.hash,
        jobs: JSON.parse(QVStore.get(keys.jobs)).map((j) => j.customer),
        projects: JSON.parse(QVStore.get(keys.projects)).length,
        index: Object.keys(JSON.parse(QVStore.get(keys.files))).sort(),
        onlyBytes: await QVStore.fileGet(ids.only),
        sharedBytes: await QVStore.fileGet(ids.shared),
      };
    }, ids);
    assert.deepEqual(after, {
      hash: "#/",
      jobs: ["Other"],
      projects: 0,
      index: [ids.shared],
      onlyBytes: null,
      sharedBytes: "QUJD",
    });
    // Home took the job's history entry: Back does not land on the deleted job.
    await page.goBack();
    assert.doesNotMatch(await page.evaluate(() => location.hash), /job\//);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test("select mode deletes a project keeping its scopes and a separate job, told in one notice", async () => {
  const app = await openReadyApp("/#/");
  try {
    const { page } = app;
    await page.evaluate(() => {
      const made = ["Scope one", "Scope two", "Alone", "Stays"].map((customer, i) => {
        const job = Records.blankJob();
        job.id += String(i);
        job.customer = customer;
        return job;
      });
      made[0].projectId = made[1].projectId = "p1";
      Collections.jobs.push(...made);
      Collections.projects.push({ id: "p1", customer: "Lee project", scopes: [made[0].id, made[1].id] });
      Collections.saveJobs();
      Collections.saveProjects();
      App.redraw();
    });
    await page.getByRole("button", { name: "Select", exact: true }).click();
    await page.locator(".job-card[data-kind=project]").click();
    await page.locator(".job-card", { hasText: "Alone" }).click();
    await page.getByText("2 selected").waitFor();
    await page.getByRole("button", { name: "Delete", exact: true }).click();
    await page.getByText("Delete the project and 1 job?").waitFor();
    await page.getByRole("button", { name: "Keep the scopes as separate jobs" }).click();
    await page
      .locator("#notice", { hasText: "Deleted 1 job and 1 project. 2 scopes kept as separate jobs." })
      .waitFor();
    const saved = await page.evaluate(() => {
      const keys = Product.storageKeys();
      const jobs = JSON.parse(QVStore.get(keys.jobs));
      return {
        jobs: jobs.map((j) => j.customer).sort(),
        linked: jobs.filter((j) => j.projectId).length,
        projects: JSON.parse(QVStore.get(keys.projects)).length,
      };
    });
    assert.deepEqual(saved, { jobs: ["Scope one", "Scope two", "Stays"], linked: 0, projects: 0 });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
