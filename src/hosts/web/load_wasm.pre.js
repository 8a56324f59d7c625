// Put before the program's loader (emcc --pre-js): trigcourse.wasm is fetched
// once. With the type application/wasm it is compiled as it arrives; with any
// other type (a server that does not know .wasm) the bytes already fetched
// are compiled, where the loader alone would fetch the file a second time.
// The one-file page hands the program over deflated, in base64, as
// Module.wasmDeflated.
Module['instantiateWasm'] = Module['instantiateWasm'] || function (imports, receiveInstance) {
  const done = (result) => receiveInstance(result.instance, result.module);
  const failed = (reason) => abort('cannot load ' + wasmBinaryFile + ': ' + reason);
  if (Module['wasmDeflated']) {
    const deflated = Uint8Array.from(atob(Module['wasmDeflated']), (c) => c.charCodeAt(0));
    delete Module['wasmDeflated'];
    new Response(new Response(deflated).body.pipeThrough(new DecompressionStream('deflate-raw'))).arrayBuffer()
      .then((bytes) => WebAssembly.instantiate(bytes, imports)).then(done, failed);
    return {};
  }
  fetch(wasmBinaryFile, { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
    if (type === 'application/wasm' && WebAssembly.instantiateStreaming) {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
  }).then(done, failed);
  return {};
};
