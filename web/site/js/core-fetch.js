// The core's WebAssembly, fetched and compiled from the moment the page starts: index.html runs
// this module before main.js, so the compile goes on while the page's other modules load.
// core.js takes the compiled module from here (the same module: it runs once).
const url = new URL('./quendril-core.wasm', import.meta.url);

async function Compile() {
  const reply = fetch(url, { credentials: 'same-origin' });
  try {
    return await WebAssembly.compileStreaming(reply);
  } catch (streaming) {
    // A server that sends the file as another type than application/wasm: compiled from its bytes.
    const bytes = await (await fetch(url, { credentials: 'same-origin' })).arrayBuffer();
    return WebAssembly.compile(bytes);
  }
}

export const compiledCore = Compile();
// A failure is the page's to report when it loads the core, not an unhandled rejection here.
compiledCore.catch(() => {});
