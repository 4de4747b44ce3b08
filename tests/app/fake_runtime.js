// A stand-in for the runtime script: answers "initialize" and "shutdown" on the line-framed
// JSON-RPC of standard input and output, and writes its process id where FAKE_RUNTIME_PID_FILE
// says, so a test can see that it is gone after the application quits.
"use strict";
const fs = require("fs");
const readline = require("readline");

if (process.env.FAKE_RUNTIME_PID_FILE) fs.writeFileSync(process.env.FAKE_RUNTIME_PID_FILE, String(process.pid));

function answer(id, result) {
  process.stdout.write(JSON.stringify({ jsonrpc: "2.0", id, result }) + "\n");
}

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const message = JSON.parse(line);
  if (message.method === "initialize") {
    answer(message.id, { protocolVersion: 1, runtimeVersion: "fake-1", nodeVersion: process.version });
  } else if (message.method === "shutdown") {
    answer(message.id, {});
    process.exit(0);
  } else if (message.id !== undefined) {
    process.stdout.write(JSON.stringify({ jsonrpc: "2.0", id: message.id, error: { code: -32601, message: "unknown method " + message.method } }) + "\n");
  }
});
