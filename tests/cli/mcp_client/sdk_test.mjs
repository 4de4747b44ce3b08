// Drives `vesk mcp` with the official MCP TypeScript SDK client over its stdio transport, against
// a small stand-in for Nimbril's loopback API. Run: VESK_BIN=<path to vesk> node --test sdk_test.mjs
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

const VESK = process.env.VESK_BIN;
const TOKEN = "sdk-test-token";

// Records every request; a question whose subtitle starts with "Hold" waits until released
// (then 204, as when the wait runs out), any other question is answered with its first button.
class FakeNimbril {
  constructor(supportDir) {
    this.supportDir = supportDir;
    this.requests = [];
    this.held = [];
    this.waiters = [];
    this.server = http.createServer((request, response) => this.handle(request, response));
  }

  async start() {
    await new Promise((resolve) => this.server.listen(0, "127.0.0.1", resolve));
    const port = this.server.address().port;
    writeFileSync(join(this.supportDir, "webhook.json"), JSON.stringify({ port, token: TOKEN }), { mode: 0o600 });
  }

  handle(request, response) {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      const record = { method: request.method, url: request.url, body: body ? JSON.parse(body) : null };
      this.requests.push(record);
      this.waiters = this.waiters.filter((waiter) => !waiter());
      const reply = (status, value) => {
        const text = status === 204 ? "" : JSON.stringify(value);
        response.writeHead(status, { "Content-Type": "application/json", Connection: "close" });
        response.end(text);
      };
      if (request.headers.authorization !== `Bearer ${TOKEN}`) return reply(401, { error: "unauthorized" });
      if (request.method === "POST" && request.url.includes("await=")) {
        if (record.body.subtitle.startsWith("Hold")) {
          this.held.push(() => reply(204));
          return;
        }
        return reply(200, { id: record.body.id, action: "choice-1", label: record.body.actions[0].label });
      }
      reply(200, { ok: true });
    });
  }

  // Resolves once a recorded request satisfies `predicate`.
  waitFor(predicate) {
    const found = this.requests.find(predicate);
    if (found) return Promise.resolve(found);
    return new Promise((resolve) => {
      this.waiters.push(() => {
        const match = this.requests.find(predicate);
        if (match) resolve(match);
        return Boolean(match);
      });
    });
  }

  releaseHeld() {
    for (const release of this.held.splice(0)) release();
  }

  async stop() {
    this.releaseHeld();
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

const root = mkdtempSync(join(tmpdir(), "vesk-sdk-"));
const support = join(root, "support");
const work = join(root, "work");
const home = join(root, "home");
for (const folder of [support, work, home]) mkdirSync(folder);
const nimbril = new FakeNimbril(support);
let client;
let transport;

const isQuestion = (subtitle) => (r) => r.method === "POST" && r.url.includes("await=") && r.body.subtitle === subtitle;
const textOf = (result) => {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  return result.content[0].text;
};

before(async () => {
  assert.ok(VESK, "VESK_BIN names the vesk to test");
  await nimbril.start();
  const env = { PATH: process.env.PATH, HOME: home, NIMBRIL_SUPPORT_DIR: support, LC_ALL: "C.UTF-8" };
  for (const name of ["ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"]) {
    if (process.env[name]) env[name] = process.env[name];
  }
  transport = new StdioClientTransport({ command: VESK, args: ["mcp"], env, cwd: work, stderr: "inherit" });
  client = new Client({ name: "claude-code", version: "2.0.0" });
  await client.connect(transport);
});

after(async () => {
  await client?.close();
  await nimbril.stop();
  rmSync(root, { recursive: true, force: true });
});

test("the server introduces itself", () => {
  assert.deepEqual(client.getServerVersion(), { name: "nimbril", title: "Nimbril", version: process.env.NIMBRIL_BUILD_VERSION });
  assert.deepEqual(client.getServerCapabilities(), { tools: { listChanged: false } });
  const instructions = client.getInstructions().split("\n");
  assert.equal(instructions.length, 4);
  assert.equal(instructions[3], "Use progress for work that takes minutes, and notify when it's finished or failed.");
});

test("lists the three tools", async () => {
  const { tools } = await client.listTools();
  assert.deepEqual(
    tools.map((tool) => [tool.name, tool.title]),
    [
      ["ask", "Ask in the notch"],
      ["progress", "Show progress in the notch"],
      ["notify", "Notify in the notch"],
    ],
  );
  for (const tool of tools) {
    assert.deepEqual(tool.annotations, { readOnlyHint: true, destructiveHint: false, openWorldHint: false });
    assert.equal(tool.inputSchema.additionalProperties, false);
  }
  assert.deepEqual(tools[0].outputSchema.required, ["answer", "choice_index", "timed_out"]);
  assert.equal(tools[1].outputSchema, undefined);
  assert.deepEqual(tools[2].inputSchema.properties.outcome.enum, ["success", "failure", "info"]);
});

test("calls each tool", async () => {
  const asked = await client.callTool({ name: "ask", arguments: { question: "Merge now", choices: ["Merge", "Wait"] } });
  assert.equal(textOf(asked), 'They chose "Merge".');
  assert.deepEqual(asked.structuredContent, { answer: "Merge", choice_index: 0, timed_out: false });
  const question = await nimbril.waitFor(isQuestion("Merge now?"));
  assert.match(question.url, /^\/v1\/vesks\?await=300&from=Claude\+Code$/);

  const progress = await client.callTool({ name: "progress", arguments: { task: "Build", fraction: 0.5 } });
  assert.equal(textOf(progress), 'Showing "Build" at 50% in the notch.');
  const notify = await client.callTool({ name: "notify", arguments: { message: "Built", task: "Build" } });
  assert.equal(textOf(notify), "Shown in the notch.");
  const finished = await nimbril.waitFor((r) => r.url.endsWith("/end"));
  assert.deepEqual(finished.body, { dismissAfter: 900, state: "success" });

  const refused = await client.callTool({ name: "progress", arguments: { task: "Build", fraction: 2 } });
  assert.equal(refused.isError, true);
  assert.equal(textOf(refused), 'Invalid arguments for progress: "fraction" must be at most 1.');
});

test("a waiting question does not hold up progress", async () => {
  const asking = client.callTool({ name: "ask", arguments: { question: "Hold on" } });
  await nimbril.waitFor(isQuestion("Hold on?"));
  const progress = await client.callTool({ name: "progress", arguments: { task: "Index", fraction: 0.25 } });
  assert.equal(textOf(progress), 'Showing "Index" at 25% in the notch.');
  nimbril.releaseHeld();
  const answered = await asking;
  assert.equal(textOf(answered), "No answer within 5 minutes. They may be away from the computer.");
  assert.deepEqual(answered.structuredContent, { answer: "", choice_index: -1, timed_out: true });
});

test("a cancelled question is taken down", async () => {
  const abort = new AbortController();
  const asking = client.callTool({ name: "ask", arguments: { question: "Hold this" } }, undefined, {
    signal: abort.signal,
  });
  const question = await nimbril.waitFor(isQuestion("Hold this?"));
  abort.abort("changed my mind");
  await assert.rejects(asking);
  await nimbril.waitFor((r) => r.method === "DELETE" && r.url === `/v1/vesks/${question.body.id}`);
  // The server is still there for the next call.
  await client.ping();
});
