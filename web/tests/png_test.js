'use strict';
// The browser tests' PNG reader: rows under each of the five filters, every colour type it reads,
// and the files it must refuse. Run by ctest in build-web (node web/tests/png_test.js).

const assert = require('assert');
const zlib = require('zlib');
const png = require('./png');

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// A PNG whose row y is filtered with filters[y % filters.length], as an encoder would.
function write(width, height, colourType, samples, filters, { depth = 8, interlace = 0 } = {}) {
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colourType];
  const stride = width * channels;
  const rows = [];
  for (let y = 0; y < height; y++) {
    const f = filters[y % filters.length];
    const out = Buffer.alloc(stride + 1);
    out[0] = f;
    for (let i = 0; i < stride; i++) {
      const x = samples[y * stride + i];
      const a = i >= channels ? samples[y * stride + i - channels] : 0;
      const b = y > 0 ? samples[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? samples[(y - 1) * stride + i - channels] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][f];
      out[i + 1] = (x - predicted) & 0xff;
    }
    rows.push(out);
  }
  const encoded = png.encode({ width: 1, height: 1, rgba: new Uint8Array(4) });
  // Keep the signature and the chunk layout of encode(); swap in this header and data.
  const chunks = [];
  const chunk = (type, body) => {
    const b = Buffer.alloc(12 + body.length);
    b.writeUInt32BE(body.length, 0);
    b.write(type, 4, 'latin1');
    body.copy(b, 8);
    return b; // the reader does not check CRCs
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = depth;
  header[9] = colourType;
  header[12] = interlace;
  chunks.push(encoded.subarray(0, 8), chunk('IHDR', header));
  const data = zlib.deflateSync(Buffer.concat(rows));
  // Split the data over two IDAT chunks, as Qt does with large pictures.
  const half = data.length >> 1;
  chunks.push(chunk('IDAT', data.subarray(0, half)), chunk('IDAT', data.subarray(half)),
    chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat(chunks);
}

function noise(n, seed) {
  const out = new Uint8Array(n);
  let s = seed;
  for (let i = 0; i < n; i++) {
    s = (s * 1103515245 + 12345) >>> 0;
    out[i] = i % 7 === 0 ? 255 : s >>> 24; // some bytes at the top, to wrap around
  }
  return out;
}

const W = 13;
const H = 10;
let failures = 0;
const check = (name, fn) => {
  try {
    fn();
    console.log(`ok - ${name}`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}\n  ${e.message}`);
  }
};

for (const [colourType, toRGBA] of [
  [2, (s, p) => [s[p * 3], s[p * 3 + 1], s[p * 3 + 2], 255]],
  [6, (s, p) => [s[p * 4], s[p * 4 + 1], s[p * 4 + 2], s[p * 4 + 3]]],
  [0, (s, p) => [s[p], s[p], s[p], 255]],
  [4, (s, p) => [s[p * 2], s[p * 2], s[p * 2], s[p * 2 + 1]]],
]) {
  check(`colour type ${colourType}, all five filters`, () => {
    const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colourType];
    const samples = noise(W * H * channels, colourType + 1);
    const got = png.decode(write(W, H, colourType, samples, [0, 1, 2, 3, 4]));
    assert.strictEqual(got.width, W);
    assert.strictEqual(got.height, H);
    assert.strictEqual(got.colourType, colourType);
    for (let p = 0; p < W * H; p++) {
      assert.deepStrictEqual([...got.rgba.subarray(p * 4, p * 4 + 4)], toRGBA(samples, p),
        `pixel ${p % W},${Math.floor(p / W)}`);
    }
  });
}

check('what it writes it reads back', () => {
  const picture = { width: W, height: H, rgba: noise(W * H * 4, 9) };
  const back = png.decode(png.encode(picture));
  assert.deepStrictEqual(Buffer.from(back.rgba), Buffer.from(picture.rgba));
});

check('refuses what it does not read', () => {
  const samples = noise(W * H * 3, 3);
  assert.throws(() => png.decode(Buffer.from('GIF89a')), /not a PNG/);
  assert.throws(() => png.decode(write(W, H, 2, samples, [0], { depth: 16 })), /depth 16/);
  assert.throws(() => png.decode(write(W, H, 3, samples, [0])), /colour type 3/);
  assert.throws(() => png.decode(write(W, H, 2, samples, [0], { interlace: 1 })), /interlaced/);
  assert.throws(() => png.decode(write(W, H, 2, samples, [5])), /filter type 5/);
  const whole = write(W, H, 2, samples, [0]);
  assert.throws(() => png.decode(whole.subarray(0, whole.length - 30)), /past the end|too short|unexpected end/i);
});

process.exit(failures ? 1 : 0);
