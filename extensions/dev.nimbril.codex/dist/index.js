// The agent's particulars joined to the session cards that every agent extension shares.
import { makeAgentExtension } from './agent-sessions.js';
import agent from './agent.js';

export default makeAgentExtension(agent);
