// Preloaded to play a Node.js whose workers cannot tell their processor time.
delete require('node:worker_threads').Worker.prototype.cpuUsage;
