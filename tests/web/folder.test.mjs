// What make web leaves for a teacher: a folder with no programs in it, its
// README and licence, and the course as one file within its size; and the
// tool that makes that file out of the page's modules.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { gzipSync, inflateRawSync } from 'node:zlib';
import { root, webDir } from './browser.mjs';

const filesUnder = (dir) => readdirSync(dir, { withFileTypes: true })
  .flatMap((e) => (e.isDirectory() ? filesUnder(join(dir, e.name)) : [join(dir, e.name)]));

test('no file of the web folder is executable', () => {
  const files = filesUnder(webDir);
  assert.ok(files.some((f) => f.endsWith('trigcourse.wasm')));
  assert.deepEqual(files.filter((f) => (statSync(f).mode & 0o111) !== 0), []);
});

test('the folder tells a teacher how to serve it, and holds the licence', () => {
  const readme = readFileSync(join(webDir, 'README.txt'), 'utf8');
  for (const needed of [/trigcourse\.html/, /HTTPS/, /application\/wasm/, /index\.html/]) assert.match(readme, needed);
  assert.equal(readFileSync(join(webDir, 'LICENSE'), 'utf8'), readFileSync(join(root, 'LICENSE'), 'utf8'));
});

// Every edition in the course, the folder and the one file within what a
// school's network and a teacher's e-mail carry.
test('the one file is at most 300 KB gzipped and needs nothing beside it', () => {
  const html = readFileSync(join(webDir, 'trigcourse.html'));
  const gzipped = gzipSync(html, { level: 9 }).length;
  assert.ok(gzipped <= 300 * 1024, `${gzipped} bytes gzipped`);
  const text = html.toString('utf8');
  assert.doesNotMatch(text, /\s(?:src|href)="(?!data:|#|\?)/);
  // The program inside is the folder's, byte for byte.
  const inside = /Module\.wasmDeflated = '([A-Za-z0-9+/=]+)'/.exec(text);
  assert.ok(inside, 'no program inside');
  assert.ok(inflateRawSync(Buffer.from(inside[1], 'base64')).equals(readFileSync(join(webDir, 'trigcourse.wasm'))));
});

test('the whole folder is at most 600 KB gzipped, packed as the web archive packs it', () => {
  const packed = execFileSync('sh', ['-c', 'tar --create --sort=name --owner=0 --group=0 -C "$1" . | gzip -9 -n | wc -c', 'sh', webDir],
    { encoding: 'utf8' });
  assert.ok(Number(packed) <= 600 * 1024, `${Number(packed)} bytes gzipped`);
});

// ----- the tool, on a small page of modules
const TOOL = join(root, 'src/hosts/web/make_single_file.py');

function build(files) {
  const dir = mkdtempSync(join(tmpdir(), 'trigcourse-single-'));
  for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, name), text);
  const run = spawnSync('python3', [TOOL, join(dir, 'index.html'), join(dir, 'one.html')], { encoding: 'utf8' });
  const html = run.status === 0 ? readFileSync(join(dir, 'one.html'), 'utf8') : null;
  return { run, html, dir };
}

const PAGE = {
  'index.html': '<!DOCTYPE html><html><head><link rel="stylesheet" href="look.css"><link rel="icon" href="icon.png">\n'
    + '<link rel="manifest" href="app.webmanifest"></head><body><a href="pages/index.html" data-folder-only>pages</a>\n'
    + '<script src="first.js"></script><script type="module" src="main.js"></script></body></html>\n',
  'look.css': 'body { color: red; }\n',
  'icon.png': 'not really a PNG',
  'first.js': 'globalThis.order = ["classic"];\n',
  'main.js': [
    "import { double, TRIPLE as three } from './maths.js';",
    "import * as names from './names.js';",
    "import greet, { punctuation } from './greet.js';",
    "import './side.js';",
    'const local = "main";',
    'globalThis.order.push("main");',
    'export const result = [double(2), three, names.first, greet("you") + punctuation, globalThis.sideRan, local];',
    'console.log(JSON.stringify({ result, order: globalThis.order, mathsLoads: globalThis.mathsLoads }));',
  ].join('\n'),
  'maths.js': [
    'globalThis.mathsLoads = (globalThis.mathsLoads || 0) + 1;',
    'const local = "maths";',
    'export function double(n) { return n * 2; }',
    'const TRIPLE = 3;',
    'export { TRIPLE };',
  ].join('\n'),
  'names.js': "import { double } from './maths.js';\nconst local = 'names';\nexport const first = local + double(1);\n",
  'greet.js': "export const punctuation = '!';\nexport default function greet(who) { return 'hello ' + who; }\n",
  'side.js': 'globalThis.order.push("side"); globalThis.sideRan = true;\n',
};

test('the modules become one script that runs as they did, each once, in import order', () => {
  const { run, html, dir } = build(PAGE);
  try {
    assert.equal(run.status, 0, run.stderr);
    assert.match(html, /<style>\nbody \{ color: red; \}/);
    assert.match(html, /<link rel="icon" href="data:image\/png;base64,/);
    assert.doesNotMatch(html, /manifest|pages\/index\.html|src=/);
    const scripts = [...html.matchAll(/<script( type="module")?>\n([\s\S]*?)<\/script>/g)];
    assert.equal(scripts.length, 2);
    const program = join(dir, 'program.mjs');
    writeFileSync(program, scripts.map((m) => m[2]).join('\n'));
    const out = spawnSync(process.execPath, [program], { encoding: 'utf8' });
    assert.equal(out.status, 0, out.stderr);
    assert.deepEqual(JSON.parse(out.stdout), {
      result: [4, 3, 'names2', 'hello you!', true, 'main'], order: ['classic', 'side', 'main'], mathsLoads: 1,
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

const REFUSED = [
  { name: 'modules that import each other', files: { 'main.js': "import './a.js';\n", 'a.js': "import './main.js';\n" },
    message: /circle: main\.js -> a\.js -> main\.js/ },
  { name: 'an exported let', files: { 'main.js': 'const a = 1;\nexport let count = 0;\n' }, message: /main\.js:2: export let count/ },
  { name: 'a dynamic import', files: { 'main.js': "\nconst m = await import('./a.js');\n" }, message: /main\.js:2: a dynamic import/ },
  { name: 'a package name', files: { 'main.js': "import x from 'lodash';\n" }, message: /main\.js:1: 'lodash' is not a path/ },
  { name: 'a re-export', files: { 'main.js': "export { a } from './a.js';\n", 'a.js': 'export const a = 1;\n' },
    message: /main\.js:1: export \.\.\. from/ },
  { name: 'a file that is missing', files: { 'main.js': "import './gone.js';\n" }, message: /gone\.js: No such file/ },
  { name: 'a script end inside a module', files: { 'main.js': 'const s = "</script>";\n' }, message: /main\.js:1: '<\/script'/ },
];

for (const c of REFUSED) {
  test(`the tool refuses ${c.name}, naming the place`, () => {
    const { run, dir } = build({ 'index.html': '<script type="module" src="main.js"></script>\n', ...c.files });
    rmSync(dir, { recursive: true, force: true });
    assert.equal(run.status, 1);
    assert.match(run.stderr, c.message);
    assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
  });
}
