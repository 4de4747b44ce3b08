// The npm package lookup tool: a package's latest version, what it is, its weekly downloads,
// when it was published, its licence and its addresses. It posts no cards.
import { lookupTool } from './lookup.js';

export default { tools: { lookup: lookupTool(globalThis.fetch) } };
