// Serves the page (./play --web, and the browser tests): the built page's folder, and more folders after
// it (a test's scripts), with the types a browser needs (application/wasm for streaming compilation,
// the manifest's own type), gzip for whoever takes it, and "no-cache" so that a rebuilt game shows at
// the next load. Only GET and HEAD; only files under the folders.
//   node web/serve.mjs [--host 127.0.0.1] [--port 8000] FOLDER [FOLDER...]
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.txt']);

/// Starts serving `folders` on host:port (port 0: any free one). Resolves to the node server, listening.
export async function serve(folders, { host = '127.0.0.1', port = 8000, quiet = true } = {}) {
  const roots = folders.map((f) => path.resolve(f));
  const zipped = new Map(); // file -> { mtimeMs, body }

  async function compressed(file, stat) {
    let z = zipped.get(file);
    if (!z || z.mtimeMs !== stat.mtimeMs) {
      z = { mtimeMs: stat.mtimeMs, body: gzipSync(await fs.readFile(file), { level: 9 }) };
      zipped.set(file, z);
    }
    return z.body;
  }
  // The page's own files are compressed before the first visit asks for them (a few MB take a moment).
  for (const name of await fs.readdir(roots[0]).catch(() => [])) {
    const file = path.join(roots[0], name);
    const stat = await fs.stat(file);
    if (stat.isFile() && COMPRESSED.has(path.extname(name))) await compressed(file, stat);
  }

  async function find(urlPath) {
    let name;
    try {
      name = decodeURIComponent(urlPath);
    } catch {
      return null;
    }
    if (name.endsWith('/')) name += 'index.html';
    for (const root of roots) {
      const file = path.join(root, path.normalize(name));
      if (file !== root && !file.startsWith(root + path.sep)) continue;
      try {
        const stat = await fs.stat(file);
        if (stat.isFile()) return { file, stat };
      } catch {}
    }
    return null;
  }

  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://page');
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const found = await find(url.pathname);
    if (!found) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      if (!quiet) console.log(`404 ${url.pathname}`);
      return;
    }
    const ext = path.extname(found.file);
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    let body;
    if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = await compressed(found.file, found.stat);
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    } else {
      body = await fs.readFile(found.file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (!quiet) console.log(`200 ${url.pathname} ${body.length} bytes`);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const folders = [];
  let host = '127.0.0.1';
  let port = 8000;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') host = args[++i];
    else if (args[i] === '--port') port = Number(args[++i]);
    else folders.push(args[i]);
  }
  if (!folders.length || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs [--host HOST] [--port N] FOLDER [FOLDER...]');
    process.exit(2);
  }
  const server = await serve(folders, { host, port, quiet: false });
  const { port: bound } = server.address();
  console.log(`Blockstrip is served on http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${bound}/ (Ctrl+C stops)`);
}
