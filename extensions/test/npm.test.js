import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';

import { lookupTool } from '../npm/dist/lookup.js';

// A registry that answers from a table of addresses; anything else is a 404.
function registry(answers, asked = []) {
  return async (url) => {
    asked.push(url);
    if (answers === 'offline') throw new TypeError('fetch failed');
    const body = answers[url];
    return body === undefined
      ? { ok: false, status: 404, json: async () => ({ error: 'Not found' }) }
      : { ok: true, status: 200, json: async () => body };
  };
}

const express = {
  'dist-tags': { latest: '5.2.1' },
  time: { '5.2.1': '2026-01-02T03:04:05.000Z' },
  versions: {
    '5.2.1': {
      description: 'Fast, unopinionated, minimalist web framework',
      license: 'MIT',
      repository: { type: 'git', url: 'git+https://github.com/expressjs/express.git' },
      homepage: 'https://expressjs.com/',
    },
  },
};

test('a package found answers its version, description and facts', async () => {
  const asked = [];
  const tool = lookupTool(
    registry(
      {
        'https://registry.npmjs.org/express': express,
        'https://api.npmjs.org/downloads/point/last-week/express': { downloads: 157687813 },
      },
      asked,
    ),
  );
  assert.deepEqual(await tool.run({}, 'lookup', { name: ' express ' }), [
    { type: 'status', text: 'express 5.2.1', tone: 'neutral' },
    { type: 'text', value: 'Fast, unopinionated, minimalist web framework' },
    {
      type: 'table',
      rows: [
        { name: 'Weekly downloads', value: { type: 'number', value: 157687813 } },
        { name: 'Published', value: { type: 'date', value: '2026-01-02T03:04:05.000Z' } },
        { name: 'License', value: 'MIT' },
        { name: 'Repository', value: 'github.com/expressjs/express', url: 'https://github.com/expressjs/express' },
        { name: 'Homepage', value: 'expressjs.com', url: 'https://expressjs.com/' },
        { name: 'npm', value: 'npmjs.com/package/express', url: 'https://www.npmjs.com/package/express' },
      ],
    },
  ]);
  assert.equal(asked.length, 2);
});

test('a deprecated package says so, a scoped one is asked for escaped', async () => {
  const asked = [];
  const request = {
    'dist-tags': { latest: '2.88.2' },
    versions: { '2.88.2': { deprecated: 'request has been deprecated', license: 'Apache-2.0' } },
  };
  const tool = lookupTool(registry({ 'https://registry.npmjs.org/request': request }, asked));
  const blocks = await tool.run({}, 'lookup', { name: 'request' });
  assert.deepEqual(blocks[0], { type: 'status', text: 'request 2.88.2 is deprecated', tone: 'warning' });
  assert.deepEqual(blocks[1], { type: 'text', value: 'request has been deprecated' });
  await lookupTool(registry({}, asked)).run({}, 'lookup', { name: '@types/node' });
  assert.equal(asked.at(-1), 'https://registry.npmjs.org/@types%2Fnode');
});

test('nothing typed, no such package, a name npm cannot have and no connection', async () => {
  const cases = [
    [{ name: '' }, [{ type: 'status', text: 'Type a package name to look it up.', tone: 'warning' }]],
    [{}, [{ type: 'status', text: 'Type a package name to look it up.', tone: 'warning' }]],
    [
      { name: 'expresjs' },
      [
        { type: 'status', text: 'No package named “expresjs”', tone: 'warning' },
        { type: 'text', value: 'Check the spelling. Names are exact, like react or @types/node.' },
      ],
    ],
  ];
  for (const [values, blocks] of cases) assert.deepEqual(await lookupTool(registry({})).run({}, 'lookup', values), blocks);
  const asked = [];
  const odd = await lookupTool(registry({}, asked)).run({}, 'lookup', { name: '../../admin?x=1' });
  assert.equal(odd[0].text, 'No package named “../../admin?x=1”');
  assert.deepEqual(asked, [], 'never sent');
  assert.deepEqual(await lookupTool(registry('offline')).run({}, 'lookup', { name: 'express' }), [
    { type: 'status', text: 'Can’t reach npm. Check your connection and try again.', tone: 'critical' },
  ]);
});

test('the declared tool is the lookup tool', () => {
  const tools = JSON.parse(fs.readFileSync(new URL('../npm/dist/tools.json', import.meta.url), 'utf8'));
  assert.deepEqual(tools.map((t) => [t.id, t.title, t.icon, t.fields[0].id, t.actions[0].id]), [
    ['lookup', 'npm', 'shippingbox', 'name', 'lookup'],
  ]);
});
