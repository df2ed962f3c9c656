// The page without a network: the service worker (sw.js, made with the site) keeps the site's
// files in a cache named by the build and answers from it first, so a page opened once opens
// and computes offline; a new build's worker replaces the cache for the next start. Where the
// browser keeps no site data it refuses the worker, and the page works online as before.
let scriptUrls = null;

// Trusted Types are required: the worker's address goes through this one policy, which knows
// only the site's own worker.
function workerUrl() {
  if (!window.trustedTypes) return 'sw.js';
  scriptUrls = scriptUrls ?? window.trustedTypes.createPolicy('quendril', {
    createScriptURL: (url) => {
      if (url !== 'sw.js') throw new TypeError(`not the site's worker: ${url}`);
      return url;
    },
  });
  return scriptUrls.createScriptURL('sw.js');
}

export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  try {
    navigator.serviceWorker.register(workerUrl()).catch(() => {});
  } catch (e) {
    // No worker here (site data blocked, or a file:// page): the page works online.
  }
}
