// Answers a package name with the blocks of the npm tool, asking the registry through `fetch`.

const REGISTRY = 'https://registry.npmjs.org/';
const DOWNLOADS = 'https://api.npmjs.org/downloads/point/last-week/';
// npm's rule for names, scoped or not; anything else is no package.
const PACKAGE_NAME = /^(@[a-z0-9-~][a-z0-9-._~]*\/)?[a-z0-9-~][a-z0-9-._~]*$/i;
const TIME_LIMIT_MS = 15_000;

const status = (text, tone) => ({ type: 'status', text, tone });
export const nothingTyped = () => [status('Type a package name to look it up.', 'warning')];
export const notFound = (name) => [
  status(`No package named “${name}”`, 'warning'),
  { type: 'text', value: 'Check the spelling. Names are exact, like react or @types/node.' },
];
export const offline = () => [status('Can’t reach npm. Check your connection and try again.', 'critical')];

// A web address as a row: shown without its scheme, "www." and a trailing ".git" or "/".
function linkRow(name, address) {
  if (typeof address !== 'string') return undefined;
  let url = address.trim().replace(/^git\+/, '').replace(/^git:\/\//, 'https://');
  url = url.replace(/^ssh:\/\/git@/, 'https://').replace(/\.git(#.*)?$/, '');
  if (!/^https?:\/\//i.test(url)) return undefined;
  const shown = url.replace(/^https?:\/\//i, '').replace(/^www\./i, '').replace(/\/$/, '');
  return { name, value: shown, url };
}

function repositoryAddress(repository) {
  if (typeof repository === 'string') {
    const short = repository.match(/^(?:github:)?([\w.-]+\/[\w.-]+)$/);
    return short ? `https://github.com/${short[1]}` : repository;
  }
  if (!repository || typeof repository.url !== 'string') return undefined;
  const base = linkRow('', repository.url)?.url;
  return base && typeof repository.directory === 'string' ? `${base}/tree/HEAD/${repository.directory}` : base;
}

async function getJSON(fetch, url) {
  const response = await fetch(url, { signal: AbortSignal.timeout(TIME_LIMIT_MS), headers: { accept: 'application/json' } });
  if (response.status === 404) return undefined;
  if (!response.ok) throw new Error(`npm answered ${response.status}`);
  return response.json();
}

export function lookupTool(fetch) {
  return {
    async run(ctx, action, values) {
      const name = typeof values?.name === 'string' ? values.name.trim() : '';
      if (!name) return nothingTyped();
      if (!PACKAGE_NAME.test(name)) return notFound(name);
      const path = name.replace('/', '%2F');
      let document;
      try {
        document = await getJSON(fetch, REGISTRY + path);
      } catch {
        return offline();
      }
      const version = document?.['dist-tags']?.latest;
      const latest = version ? document.versions?.[version] : undefined;
      if (!latest) return notFound(name);
      let downloads;
      try {
        downloads = (await getJSON(fetch, DOWNLOADS + name))?.downloads;
      } catch {
        // The count is a nicety: the rest still answers.
      }
      const deprecated = typeof latest.deprecated === 'string' && latest.deprecated;
      const rows = [];
      if (Number.isFinite(downloads)) rows.push({ name: 'Weekly downloads', value: { type: 'number', value: downloads } });
      const published = document.time?.[version];
      if (typeof published === 'string' && !deprecated) rows.push({ name: 'Published', value: { type: 'date', value: published } });
      const license = typeof latest.license === 'string' ? latest.license : latest.license?.type;
      if (typeof license === 'string') rows.push({ name: 'License', value: license });
      for (const row of [
        linkRow('Repository', repositoryAddress(latest.repository ?? document.repository)),
        deprecated ? undefined : linkRow('Homepage', latest.homepage ?? document.homepage),
        linkRow('npm', `https://www.npmjs.com/package/${name}`),
      ])
        if (row) rows.push(row);
      const description = deprecated || latest.description || document.description || '';
      return [
        deprecated ? status(`${name} ${version} is deprecated`, 'warning') : status(`${name} ${version}`, 'neutral'),
        ...(description ? [{ type: 'text', value: String(description) }] : []),
        { type: 'table', rows },
      ];
    },
  };
}
