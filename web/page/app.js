// The explorer in a browser: the plate models drawn by the engine (pangeo.js, WebAssembly), the
// controls, keys, pins and the address's fragment around it. Plain JavaScript, no framework.
"use strict";

(function () {
  performance.mark("pangeo:page");
  let firstMap = null;
  const ready = new Promise((resolve) => { firstMap = resolve; });
  const TABLES = window.PANGEO_TABLES;
  const MODELS = TABLES.models;
  const MAX_PINS = 50;
  const MIN_SPEED = 5, MAX_SPEED = 50, DEFAULT_SPEED = 20;
  // The main window's five maps, as the desktop's presets.
  const PRESETS = [
    { name: "Present", age: 0 }, { name: "Cretaceous", age: 65 }, { name: "Jurassic", age: 135 },
    { name: "Triassic", age: 200 }, { name: "Permian", age: 225 },
  ];
  const $ = (id) => document.getElementById(id);

  // ---- Words: the desktop's, in the user's language, from its translations ----------------

  const WORDS = window.PANGEO_TR || {};
  let lang = "en";

  function chooseLanguage(asked) {
    const wanted = asked ? [asked] : (navigator.languages || [navigator.language || "en"]);
    for (const l of wanted) {
      const code = String(l).slice(0, 2).toLowerCase();
      if (code === "en" || WORDS[code]) return code;
    }
    return "en";
  }

  // The desktop's words: `context` is its class, `source` its English. With a count, the plural
  // form for it and %n filled in.
  function qsTranslate(context, source, disambiguation, n) {
    const table = WORDS[lang] || {};
    let text = table[context + "\u0004" + source];
    if (text === undefined) text = table[source];
    if (text === undefined) text = source;
    if (Array.isArray(text)) text = text[n === 1 || text.length === 1 ? 0 : 1];
    if (n !== undefined) text = text.replace(/%n/g, String(n));
    return text;
  }
  const trE = (s, n) => qsTranslate("explorer::ExplorerWindow", s, "", n);
  const trP = (s, n) => qsTranslate("explorer::PlacesPanel", s, "", n);
  const trT = (s) => qsTranslate("GeologicTime", s);
  // Without the accelerator's ampersand: "A&ge:" is "Age:".
  const plain = (s) => s.replace(/&(&?)/g, "$1");
  const arg = (s, ...args) => s.replace(/%(\d)/g, (m, i) => (args[i - 1] !== undefined ? args[i - 1] : m));

  function timeScaleName(name) {
    return trT(name);
  }

  function periodAt(age) {
    const periods = TABLES.periods;
    let found = periods[0];
    for (const p of periods) if (age <= p.start + 1e-9) found = p;
    return found;
  }

  // "Triassic, 230 million years ago"; "Present day".
  function ageInWords(age) {
    const whole = Math.round(age);
    if (whole === 0) return trT("Present day");
    return arg(qsTranslate("GeologicTime", "%1, %n million years ago", "", whole),
      timeScaleName(periodAt(age).name));
  }

  // ---- Messages --------------------------------------------------------------------------

  const said = [];
  function say(text) {
    said.push(String(text));
    const box = $("messages");
    box.textContent = String(text);
  }

  // ---- Bytes the page carries as scripts ---------------------------------------------------

  const waiting = {};
  window.pangeoBytesArrived = (key) => {
    if (waiting[key]) waiting[key].forEach((resolve) => resolve());
    delete waiting[key];
  };

  function scriptBytes(key, src) {
    const have = () => window.PANGEO_BYTES && window.PANGEO_BYTES[key];
    const arrived = have() ? Promise.resolve() : new Promise((resolve, reject) => {
      (waiting[key] = waiting[key] || []).push(resolve);
      if (src && !document.querySelector(`script[data-key="${key}"]`)) {
        const s = document.createElement("script");
        s.src = src;
        s.dataset.key = key;
        s.onerror = () => reject(new Error(src));
        document.head.appendChild(s);
      }
    });
    return arrived.then(() => {
      const text = window.PANGEO_BYTES[key];
      delete window.PANGEO_BYTES[key]; // the text is not needed again
      // The browser decodes the base64 itself, read as a data: address, rather than the page's
      // script a character at a time; where it may not, the script does.
      const read = typeof fetch === "function"
        ? fetch("data:application/octet-stream;base64," + text).then((r) => r.blob())
        : Promise.reject(new Error("no fetch"));
      return read.catch(() => new Blob([base64Bytes(text)])).then((packed) =>
        new Response(packed.stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer());
    }).then((buffer) => new Uint8Array(buffer));
  }

  // Base64 text decoded by the page's script.
  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The typeface of the lettering, from bytes: a page opened from the disk may not load a font
  // file by its address. Asked for once the first map is drawn, which does not wait for it, with
  // the bold and italic faces of the names.
  let fontLoaded = false;
  function loadFace(key, src, descriptors, family, read) {
    return scriptBytes(key, src)
      .then((bytes) => {
        if (read) read(bytes);
        return new FontFace(family || "Liberation Sans", bytes.buffer, descriptors).load();
      })
      .then((face) => { document.fonts.add(face); });
  }
  // The narrow face letters a saved picture's captions, as the desktop's export does.
  const CAPTION_FAMILY = "Liberation Sans Narrow";
  // Its line's height above and below the baseline, in ems, as the desktop's text engine takes
  // it: the OS/2 table's Windows ascent and descent (the canvas rounds the hhea table's to whole
  // pixels instead, which would set the line up to a pixel away from the desktop's).
  let captionLine = null;
  function readLineMetrics(bytes) {
    const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const tables = {};
    for (let i = 0, n = data.getUint16(4); i < n && 28 + 16 * i <= data.byteLength; i++) {
      const at = 12 + 16 * i;
      tables[String.fromCharCode(...bytes.subarray(at, at + 4))] = data.getUint32(at + 8);
    }
    if (tables.head === undefined || tables["OS/2"] === undefined) return;
    const em = data.getUint16(tables.head + 18);
    if (em > 0) {
      captionLine = { ascent: data.getUint16(tables["OS/2"] + 74) / em,
        descent: data.getUint16(tables["OS/2"] + 76) / em };
    }
  }
  const fontReady = ready.then(() => Promise.all([
    loadFace("font", "font.js", {}),
    loadFace("font-bold", "font-bold.js", { weight: "bold" }),
    loadFace("font-italic", "font-italic.js", { style: "italic" }),
    loadFace("font-narrow", "font-narrow.js", {}, CAPTION_FAMILY, (bytes) => {
      try { readLineMetrics(bytes); } catch (e) { captionLine = null; }
    }),
  ]))
    .then(() => {
      // The names were measured in another type until now: measured and placed again.
      fontLoaded = true;
      requestDraw();
    })
    .catch(() => {});

  // ---- The engine ------------------------------------------------------------------------

  let engine = null;
  const loading = {};

  function modelInfo(id) {
    return MODELS.find((m) => m.id === id) || null;
  }

  // The packed model's bytes, asked for once: the first is asked for while the engine starts.
  const packedBytes = {};
  function packedModel(id) {
    if (!packedBytes[id]) {
      packedBytes[id] = scriptBytes("model:" + id, "models/" + id + ".js");
      packedBytes[id].catch(() => { delete packedBytes[id]; });
    }
    return packedBytes[id];
  }

  function loadModel(id) {
    if (engine && engine.has(id)) return Promise.resolve();
    if (!loading[id]) {
      loading[id] = packedModel(id).then((bytes) => {
        delete packedBytes[id];
        const started = performance.now();
        const error = engine.load(id, bytes);
        performance.measure("pangeo:unpack " + id, { start: started });
        if (error) throw new Error(error);
      });
      loading[id].catch(() => { delete loading[id]; });
    }
    return loading[id];
  }

  // ---- State -----------------------------------------------------------------------------

  const state = {
    model: MODELS[0].id,
    age: 0,
    view: "world",
    centre: [0, 0],
    pins: [], // {name, lat, lon}: present-day points
    tracks: false,
    compare: null,
    playing: false,
    speed: DEFAULT_SPEED,
    backwards: false,
  };

  const span = () => (modelInfo(state.model) || MODELS[0]).span;
  const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
  // Into -180..180, leaving a longitude already there as it is (a place's stays exactly its own).
  const wrapLon = (lon) => (lon >= -180 && lon < 180 ? lon : ((((lon + 180) % 360) + 360) % 360) - 180);
  const round = (v, digits) => Number(v.toFixed(digits));

  // ---- The fragment: the page's state in its address ----------------------------------------

  function fragment() {
    const parts = [
      "model=" + state.model,
      "age=" + round(state.age, 2),
      "view=" + state.view,
      "centre=" + round(state.centre[0], 2) + "," + round(state.centre[1], 2),
    ];
    for (const p of state.pins)
      parts.push("pin=" + round(p.lat, 4) + "," + round(p.lon, 4) + "," + encodeURIComponent(p.name));
    if (state.tracks) parts.push("tracks=1");
    if (state.compare) parts.push("compare=" + state.compare);
    if (langAsked) parts.push("lang=" + lang);
    return "#" + parts.join("&");
  }

  let writingFragment = false;
  // While playing, the address and the pins' list follow at most a few times a second: a
  // browser throttles a page that rewrites its address at every frame.
  let lastSlowUpdate = 0;
  let slowUpdateTimer = null;
  function slowUpdates() {
    const now = performance.now();
    clearTimeout(slowUpdateTimer);
    if (state.playing && now - lastSlowUpdate < 500) {
      slowUpdateTimer = setTimeout(slowUpdates, 500);
      return;
    }
    lastSlowUpdate = now;
    showPins();
    writeFragment();
  }

  function writeFragment() {
    const next = fragment();
    if (location.hash === next) return;
    writingFragment = true;
    history.replaceState(null, "", next);
    writingFragment = false;
  }

  const finiteNumber = (text) => {
    if (typeof text !== "string" || !/^[+-]?(\d+(\.\d*)?|\.\d+)(e[+-]?\d+)?$/i.test(text.trim()))
      return null;
    const v = Number(text);
    return Number.isFinite(v) ? v : null;
  };

  let langAsked = null;

  // Reads the fragment into the state: what cannot be used is refused or clamped, and said.
  function readFragment(hash) {
    const problems = [];
    const text = String(hash || "").replace(/^#/, "");
    if (!text) return problems;
    if (text.length > 200000) {
      problems.push(qsTranslate("WebPage", "The link is too long: it is ignored."));
      return problems;
    }
    const pins = [];
    let pinsSeen = 0;
    let sawPins = false;
    for (const part of text.split("&")) {
      const eq = part.indexOf("=");
      const key = eq < 0 ? part : part.slice(0, eq);
      let value = eq < 0 ? "" : part.slice(eq + 1);
      try { value = decodeURIComponent(value); } catch (e) { /* kept as written */ }
      if (key === "model") {
        if (modelInfo(value)) state.model = value;
        else problems.push(arg(qsTranslate("WebPage", "No such plate model: %1"), value.slice(0, 40)));
      } else if (key === "age") {
        const v = finiteNumber(value);
        if (v === null) problems.push(arg(qsTranslate("WebPage", "Not an age: %1"), value.slice(0, 40)));
        else state.age = v; // clamped to the model's span below
      } else if (key === "view") {
        if (value in VIEWS) state.view = value;
        else problems.push(arg(qsTranslate("WebPage", "No such view: %1"), value.slice(0, 40)));
      } else if (key === "centre") {
        const [lon, lat] = value.split(",").map(finiteNumber);
        if (lon === null || lon === undefined) problems.push(arg(qsTranslate("WebPage", "Not a centre: %1"), value.slice(0, 40)));
        else state.centre = [wrapLon(lon), clamp(lat === null || lat === undefined ? 0 : lat, -90, 90)];
      } else if (key === "pin") {
        sawPins = true;
        ++pinsSeen;
        if (pins.length >= MAX_PINS) continue;
        const fields = value.split(",");
        const lat = finiteNumber(fields[0]), lon = finiteNumber(fields[1]);
        let name = fields.slice(2).join(",").slice(0, 100);
        if (/[<>]/.test(name)) {
          // Shown as text in any case; the brackets go, so that no one reads it as markup.
          name = name.replace(/[<>]/g, "");
          problems.push(arg(qsTranslate("WebPage", "Markup is not kept in a pin's name: %1"), name));
        }
        if (lat === null || lon === null || Math.abs(lat) > 90) {
          problems.push(arg(qsTranslate("WebPage", "Not a pin: %1"), value.slice(0, 40)));
          continue;
        }
        pins.push({ name, lat, lon: wrapLon(lon) });
      } else if (key === "tracks") {
        state.tracks = value === "1";
      } else if (key === "compare") {
        if (!value) state.compare = null;
        else if (modelInfo(value)) state.compare = value;
        else problems.push(arg(qsTranslate("WebPage", "No such plate model: %1"), value.slice(0, 40)));
      } else if (key === "lang") {
        // Read before the page is lettered (languageFromFragment).
      } else if (key) {
        problems.push(arg(qsTranslate("WebPage", "Not understood in the link: %1"), key.slice(0, 40)));
      }
    }
    if (sawPins) state.pins = pins;
    if (pinsSeen > MAX_PINS)
      problems.push(qsTranslate("WebPage", "A link holds at most %n pins: the first are kept.", "", MAX_PINS));
    if (state.compare === state.model) state.compare = null;
    const oldest = span();
    if (!(state.age >= 0 && state.age <= oldest)) {
      problems.push(arg(qsTranslate("WebPage", "The age is outside the model's span: %1 Ma is shown."),
        String(round(clamp(state.age, 0, oldest), 2))));
      state.age = clamp(state.age, 0, oldest);
    }
    return problems;
  }

  function languageFromFragment(hash) {
    const m = /(?:^#|&)lang=([a-z]{2})(?:&|$)/.exec(String(hash || ""));
    if (m && (m[1] === "en" || WORDS[m[1]])) return m[1];
    return null;
  }

  // ---- Drawing ---------------------------------------------------------------------------

  const mapCanvas = $("map");
  const mapContext = mapCanvas.getContext("2d");
  let drawn = null; // the last frame's size and ratio
  let drawPending = false;

  function requestDraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(() => {
      drawPending = false;
      drawMap();
    });
  }

  function pinsForEngine() {
    const flat = [];
    if (state.tracks) for (const p of state.pins) flat.push(p.lon, p.lat, isPlace(p) ? 1 : 0);
    return flat;
  }

  let tracksKey = "";
  function updateTracks() {
    const key = state.model + "|" + JSON.stringify(pinsForEngine());
    if (key === tracksKey) return;
    tracksKey = key;
    engine.setTracks(pinsForEngine(), span());
  }

  // Draws a frame of the state into `context` at the size of its canvas, with the pins and
  // their names over it when `names` holds.
  const VIEWS = { map: 0, globe: 1, world: 2 };
  // What the window's last frame lettered, in CSS pixels: the names and the pins' boxes.
  let lettered = { names: [], pins: [] };
  function render(context, width, height, ratio, names, pictureFit) {
    const started = performance.now();
    const bytes = engine.draw(width, height, VIEWS[state.view], state.centre[0], state.centre[1],
      state.age, ratio, !!pictureFit);
    // The engine's own memory, not a copy: valid until it draws again.
    const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length),
      width, height);
    context.putImageData(image, 0, 0);
    performance.measure("pangeo:draw", { start: started });
    // The pins' marks and names where they are; the names of continents and oceans where the
    // engine's labelling step puts them clear of those and of one another.
    const pins = placePins(context, ratio);
    if (!names) {
      drawPins(context, ratio, pins, false);
      return;
    }
    const kept = [];
    for (const pin of pins) kept.push(...pin.kept);
    const scene = [state.model, state.view, state.centre.join(","), width, height, ratio,
      pictureFit ? "picture" : "window"].join("|");
    const placed = engine.names(measureName, scene, lang + (fontLoaded ? "" : " (fallback)"),
      kept, !!pictureFit);
    drawNames(context, ratio, placed);
    drawPins(context, ratio, pins, true);
    if (pictureFit) drawCaptions(context, width, height, ratio);
    if (!pictureFit) {
      const boxes = [];
      for (let i = 0; i + 3 < kept.length; i += 4) boxes.push(kept.slice(i, i + 4));
      lettered = { names: placed.map((n) => ({ text: qsTranslate("MapNames", n.text), box: n.box })),
        pins: boxes };
    }
  }

  // ---- The names of continents and oceans, lettered as the desktop's map letters them ---------

  // Baseline to baseline of a name's lines, in capital heights.
  const NAME_LINE_SPACING = 1.6;
  const NAME_COLOURS = { ink: "#303130", grid: "#3cb8df", land: "#ffd6b5", sea: "#b4e6f7" };
  const measureContext = document.createElement("canvas").getContext("2d");

  function nameFont(style) {
    return (style.italic ? "italic " : "") + (style.bold ? "bold " : "") +
      `${style.size}px "Liberation Sans", sans-serif`;
  }

  // A name's lines as lettered about its middle (unrotated): each line's baseline and start,
  // centred across on its ink, the block of lines centred down on the capitals' height; and the
  // box they cover with the band kept clear about them, turned by the name's angle.
  function layoutName(context, text, style) {
    context.font = nameFont(style);
    context.letterSpacing = `${style.letterSpacing}px`;
    const cap = context.measureText("H").actualBoundingBoxAscent;
    const step = cap * NAME_LINE_SPACING;
    const texts = text.split("\n");
    const height = cap + step * (texts.length - 1);
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    const lines = texts.map((line, i) => {
      const m = context.measureText(line);
      const x = -(m.actualBoundingBoxRight - m.actualBoundingBoxLeft) / 2;
      const y = -height / 2 + cap + step * i;
      left = Math.min(left, x - m.actualBoundingBoxLeft);
      right = Math.max(right, x + m.actualBoundingBoxRight);
      top = Math.min(top, y - m.actualBoundingBoxAscent);
      bottom = Math.max(bottom, y + m.actualBoundingBoxDescent);
      return { text: line, x, y };
    });
    if (!lines.length || !(right > left)) return { lines, box: [0, 0, 0, 0] };
    const h = style.halo;
    const turn = style.angle * Math.PI / 180, cos = Math.cos(turn), sin = Math.sin(turn);
    const xs = [], ys = [];
    for (const [cx, cy] of [[left - h, top - h], [right + h, top - h], [left - h, bottom + h],
      [right + h, bottom + h]]) {
      xs.push(cx * cos - cy * sin);
      ys.push(cx * sin + cy * cos);
    }
    const x0 = Math.min(...xs), y0 = Math.min(...ys);
    return { lines, box: [x0, y0, Math.max(...xs) - x0, Math.max(...ys) - y0] };
  }

  // What the engine asks: a name's box as this page letters it, in the user's language.
  function measureName(text, style) {
    return layoutName(measureContext, qsTranslate("MapNames", text), style).box;
  }

  function drawNames(context, ratio, placed) {
    context.save();
    context.scale(ratio, ratio);
    context.textBaseline = "alphabetic";
    context.textAlign = "left";
    context.lineJoin = "round";
    for (const name of placed) {
      const { lines } = layoutName(context, qsTranslate("MapNames", name.text), name);
      context.save();
      context.translate(name.x, name.y);
      context.rotate(name.angle * Math.PI / 180);
      // A band of the ground's colour about the letters keeps lines off them.
      context.lineWidth = 2 * name.halo;
      context.strokeStyle = name.kind === "continent" ? NAME_COLOURS.land : NAME_COLOURS.sea;
      for (const line of lines) context.strokeText(line.text, line.x, line.y);
      context.fillStyle = name.kind === "line" ? NAME_COLOURS.grid : NAME_COLOURS.ink;
      for (const line of lines) context.fillText(line.text, line.x, line.y);
      context.restore();
    }
    context.restore();
    context.letterSpacing = "0px";
  }

  // ---- A saved picture's captions ------------------------------------------------------------

  const CAPTION_INK = "#303130";
  let captioned = null; // the captions of the picture last lettered, for the tests
  const captionFont = (size) => `${size}px "${CAPTION_FAMILY}", sans-serif`;

  // A line's height above and below the baseline in the captions' face at `size`, as the
  // desktop's text engine takes it (its heights in 64ths of a pixel).
  function captionLineHeights(size, m) {
    const inPixels = (ems) => Math.round(ems * size * 64) / 64;
    return captionLine
      ? { ascent: inPixels(captionLine.ascent), descent: inPixels(captionLine.descent) }
      : { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
  }

  // Where a line's baseline goes to be centred down in a box from `y`, `h` high, on a whole
  // device pixel, as the desktop letters it. The context's font is the line's.
  function centredBaseline(context, text, size, y, h, ratio) {
    const { ascent, descent } = captionLineHeights(size, context.measureText(text));
    return Math.round((y + (h - ascent - descent) / 2 + ascent) * ratio) / ratio;
  }

  // What the engine asks when it fits a caption or lays out the compared models' key: the
  // line's width as the canvas letters it, and its height as the desktop's line is high.
  function measureCaption(text, style) {
    measureContext.font = captionFont(style.size);
    measureContext.letterSpacing = "0px";
    const m = measureContext.measureText(text);
    const { ascent, descent } = captionLineHeights(style.size, m);
    const height = ascent + descent;
    return [-m.width / 2, -height / 2, m.width, height];
  }

  // The model's source as the desktop's export words it.
  function captionSource() {
    const cited = modelInfo(state.model).shortCitation;
    return state.compare && modelInfo(state.compare)
      ? arg(qsTranslate("MapExport", "Plate model: %1, outlined: %2"), cited,
        modelInfo(state.compare).shortCitation)
      : arg(qsTranslate("MapExport", "Plate model: %1"), cited);
  }

  // Under the Earth, as the desktop's export letters them: the age in words and under it the
  // model's source, each line centred across and down in the box the engine lays out for it, in
  // the size it fitted to the line.
  function drawCaptions(context, width, height, ratio) {
    const ageText = ageInWords(state.age), sourceText = captionSource();
    const compared = state.compare && modelInfo(state.compare);
    const names = compared
      ? [modelInfo(state.model).shortCitation, compared.shortCitation] : ["", ""];
    const l = engine.captions(Math.round(width / ratio), Math.round(height / ratio),
      VIEWS[state.view], state.centre[0], ageText, sourceText, names[0], names[1],
      measureCaption);
    captioned = { age: l.age, source: l.source, agePixels: l.agePixels,
      sourcePixels: l.sourcePixels, ageText, sourceText, key: l.key || null };
    if (l.key) drawKey(context, l.key, names, ratio);
    context.save();
    context.scale(ratio, ratio);
    context.fillStyle = CAPTION_INK;
    context.textAlign = "center";
    context.textBaseline = "alphabetic";
    context.letterSpacing = "0px";
    for (const [text, box, size] of [[ageText, l.age, l.agePixels],
      [sourceText, l.source, l.sourcePixels]]) {
      const [x, y, w, h] = box;
      context.font = captionFont(size);
      // The line centred down in its box, its baseline on a whole pixel, as the desktop letters
      // it.
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
      context.fillText(text, x + w / 2, centredBaseline(context, text, size, y, h, ratio));
      context.restore();
    }
    context.restore();
  }

  // The compared models' key where the engine laid it out, as the desktop's export letters it:
  // a pale box with a filled swatch for the map's model and an outlined one for the compared
  // model, each followed by its name in the captions' face.
  const KEY_BACKGROUND = `rgba(255, 255, 255, ${220 / 255})`;
  const KEY_OUTLINE = "rgb(20, 20, 60)";
  function drawKey(context, key, names, ratio) {
    context.save();
    context.scale(ratio, ratio);
    const [x, y, w, h] = key.box;
    context.fillStyle = KEY_BACKGROUND;
    context.fillRect(x, y, w, h);
    context.strokeStyle = CAPTION_INK;
    context.lineWidth = 1;
    context.strokeRect(x, y, w, h);
    context.beginPath();
    context.rect(x, y, w, h);
    context.clip();
    context.fillStyle = NAME_COLOURS.land;
    context.fillRect(...key.filledSwatch);
    context.strokeRect(...key.filledSwatch);
    context.strokeStyle = KEY_OUTLINE;
    context.lineWidth = 1.5;
    context.strokeRect(...key.outlinedSwatch);
    context.fillStyle = CAPTION_INK;
    context.font = captionFont(key.pixels);
    context.textAlign = "left";
    context.textBaseline = "alphabetic";
    context.letterSpacing = "0px";
    for (const [text, [lx, ly, , lh]] of [[names[0], key.filledLine],
      [names[1], key.outlinedLine]]) {
      context.fillText(text, lx, centredBaseline(context, text, key.pixels, ly, lh, ratio));
    }
    context.restore();
  }

  // ---- The pins' marks and names ----------------------------------------------------------

  // Where each pin shown goes, in device pixels, and the boxes its mark and name cover, in CSS
  // pixels (x, y, width, height one box after another), for the names to keep clear of.
  function placePins(context, ratio) {
    const font = Math.round(13 * ratio);
    context.font = `${font}px "Liberation Sans", sans-serif`;
    context.letterSpacing = "0px";
    const pins = [];
    for (const pin of state.pins) {
      const where = engine.positionAt(pin.lon, pin.lat, state.age, isPlace(pin));
      if (where.status !== "placed" && where.status !== "notYetFormed") continue;
      const at = engine.project(where.lon, where.lat);
      if (!at.shown) continue;
      const r = 5 * ratio;
      const kept = [(at.x - r - 1) / ratio, (at.y - r - 1) / ratio, (2 * r + 2) / ratio,
        (2 * r + 2) / ratio];
      if (pin.name) {
        const m = context.measureText(pin.name);
        const left = at.x + r + 3 * ratio;
        kept.push((left - 2 * ratio) / ratio, (at.y - font * 0.6) / ratio,
          (m.width + 4 * ratio) / ratio, (font * 1.2) / ratio);
      }
      pins.push({ pin, where, at, r, kept });
    }
    return pins;
  }

  function drawPins(context, ratio, pins, names) {
    const font = Math.round(13 * ratio);
    context.font = `${font}px "Liberation Sans", sans-serif`;
    context.letterSpacing = "0px";
    context.textBaseline = "middle";
    for (const { pin, where, at, r } of pins) {
      // As the desktop marks a pin: filled with a white edge, or, where its land is not yet
      // formed, a hollow ring where its plate was.
      context.beginPath();
      context.arc(at.x, at.y, r, 0, 2 * Math.PI);
      if (where.status === "placed") {
        context.fillStyle = "#c62828";
        context.fill();
        context.lineWidth = Math.max(1, 0.25 * r);
        context.strokeStyle = "#ffffff";
      } else {
        context.lineWidth = Math.max(1.2, 0.35 * r);
        context.strokeStyle = "#c62828";
      }
      context.stroke();
      if (names && pin.name) {
        context.lineWidth = 3 * ratio;
        context.strokeStyle = "rgba(255,255,255,0.9)";
        context.strokeText(pin.name, at.x + r + 3 * ratio, at.y);
        context.fillStyle = "#202020";
        context.fillText(pin.name, at.x + r + 3 * ratio, at.y);
      }
    }
  }

  function drawMap() {
    if (!engine || !engine.has(state.model)) return;
    const ratio = window.devicePixelRatio || 1;
    const box = mapCanvas.getBoundingClientRect();
    // As large as the engine draws (8192 pixels a side).
    const width = clamp(Math.round(box.width * ratio), 1, 8192);
    const height = clamp(Math.round(box.height * ratio), 1, 8192);
    if (mapCanvas.width !== width || mapCanvas.height !== height) {
      mapCanvas.width = width;
      mapCanvas.height = height;
    }
    updateTracks();
    render(mapContext, width, height, ratio, true);
    drawn = { width, height, ratio };
    if (state.playing) noteFrame();
    drawTimeBar();
    putAttribute(mapCanvas, "aria-label",
      arg(trE("Plate model: %1"), modelInfo(state.model).shortCitation) + ". " + ageInWords(state.age));
    if (firstMap) {
      firstMap();
      firstMap = null;
    }
  }

  // ---- The time bar: eons, eras and periods in the chart's colours ---------------------------

  const timeCanvas = $("timebar");
  const timeContext = timeCanvas.getContext("2d");

  function timeBarGeometry() {
    const ratio = window.devicePixelRatio || 1;
    const box = timeCanvas.getBoundingClientRect();
    return { ratio, width: Math.max(1, Math.round(box.width * ratio)),
      height: Math.max(1, Math.round(box.height * ratio)) };
  }

  // The oldest age on the left, the present on the right.
  const ageToX = (age, width) => (1 - age / span()) * width;
  const xToAge = (x, width) => clamp((1 - x / width) * span(), 0, span());

  // The bar without its marker, drawn once for its size, the model's span, the language and the
  // typeface: while playing only the marker moves.
  const timeBarPicture = document.createElement("canvas");
  let timeBarKey = "";

  function drawTimeBar() {
    const g = timeBarGeometry();
    if (timeCanvas.width !== g.width || timeCanvas.height !== g.height) {
      timeCanvas.width = g.width;
      timeCanvas.height = g.height;
    }
    const key = [g.width, g.height, g.ratio, span(), lang, fontLoaded].join("|");
    if (key !== timeBarKey) {
      timeBarPicture.width = g.width;
      timeBarPicture.height = g.height;
      drawTimeScale(timeBarPicture.getContext("2d"), g);
      timeBarKey = key;
    }
    const c = timeContext;
    c.clearRect(0, 0, g.width, g.height);
    c.drawImage(timeBarPicture, 0, 0);
    const oldest = span();
    const x = ageToX(state.age, g.width);
    c.fillStyle = "#000000";
    c.fillRect(x - 1.5 * g.ratio, 0, 3 * g.ratio, g.height);
    c.fillStyle = "#ffffff";
    c.fillRect(x - 0.5 * g.ratio, 0, g.ratio, g.height);
    putAttribute(timeCanvas, "aria-valuemax", String(Math.round(oldest)));
    putAttribute(timeCanvas, "aria-valuenow", String(Math.round(state.age)));
    putAttribute(timeCanvas, "aria-valuetext", ageInWords(state.age));
  }

  // The eons, eras and periods in the chart's colours, named where there is room.
  function drawTimeScale(c, g) {
    c.clearRect(0, 0, g.width, g.height);
    // Eons only where the span reaches back before the Phanerozoic.
    const phanerozoic = TABLES.eons[TABLES.eons.length - 1].start;
    const rows = span() > phanerozoic ? [TABLES.eons, TABLES.eras, TABLES.periods]
      : [TABLES.eras, TABLES.periods];
    const rowHeight = g.height / rows.length;
    const oldest = span();
    c.textBaseline = "middle";
    c.textAlign = "center";
    rows.forEach((spans, row) => {
      const y = row * rowHeight;
      c.font = `${Math.round(Math.min(13 * g.ratio, rowHeight * 0.6))}px "Liberation Sans", sans-serif`;
      spans.forEach((s, i) => {
        const end = i + 1 < spans.length ? spans[i + 1].start : 0;
        if (end >= oldest) return;
        const x0 = ageToX(Math.min(s.start, oldest), g.width), x1 = ageToX(end, g.width);
        c.fillStyle = s.colour;
        c.fillRect(x0, y, x1 - x0, rowHeight);
        c.strokeStyle = "rgba(0,0,0,0.35)";
        c.lineWidth = g.ratio;
        c.strokeRect(x0, y, x1 - x0, rowHeight);
        const name = timeScaleName(s.name);
        const room = x1 - x0 - 4 * g.ratio;
        const text = c.measureText(name).width <= room ? name
          : c.measureText(s.symbol).width <= room ? s.symbol : "";
        if (text) {
          c.fillStyle = "#202020";
          c.fillText(text, (x0 + x1) / 2, y + rowHeight / 2);
        }
      });
    });
  }

  // ---- Changing the state ------------------------------------------------------------------

  // Written only when it differs: while playing this runs at every frame, and a control or text
  // written again, even with the same value, costs the browser its style and layout anew.
  function put(element, key, value) {
    if (element[key] !== value) element[key] = value;
  }
  function putAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  function changed() {
    const oldest = span();
    put($("age"), "max", String(Math.round(oldest)));
    put($("age-slider"), "max", String(Math.round(oldest)));
    if (document.activeElement !== $("age")) put($("age"), "value", String(round(state.age, 1)));
    put($("age-slider"), "value", String(Math.round(state.age)));
    put($("caption"), "textContent", ageInWords(state.age));
    put($("view"), "value", state.view);
    put(document.querySelector(".map-box").dataset, "view", state.view);
    put($("model"), "value", state.model);
    put($("compare"), "value", state.compare || "");
    put($("tracks"), "checked", state.tracks);
    put($("speed"), "value", String(state.speed));
    put($("direction"), "value", state.backwards ? "past" : "present");
    slowUpdates();
    requestDraw();
  }

  function setAge(age) {
    const next = clamp(Number.isFinite(age) ? age : 0, 0, span());
    if (next === state.age) return;
    state.age = next;
    changed();
  }

  function stepBy(myr) {
    setAge(Math.round(state.age) + myr);
  }

  function setModel(id) {
    if (!modelInfo(id)) return Promise.resolve();
    return loadModel(id).then(() => showModel(id), (e) => {
      say(arg(trE("%1 could not be read: %2"), modelInfo(id).title, e.message));
      $("model").value = state.model;
    });
  }

  function showModel(id) {
    state.model = id;
    engine.setModel(id);
    if (state.compare === id) setCompare(null);
    tracksKey = "";
    if (state.age > span()) {
      state.age = span();
    }
    showCitation();
    changed();
  }

  function setCompare(id) {
    if (!id || id === state.model || !modelInfo(id)) {
      showCompared(null);
      return Promise.resolve();
    }
    return loadModel(id).then(() => showCompared(id), (e) => {
      say(arg(trE("%1 could not be read: %2"), modelInfo(id).title, e.message));
      showCompared(null);
    });
  }

  function showCompared(id) {
    state.compare = id;
    engine.setCompared(id || "");
    showCitation();
    changed();
  }

  function showCitation() {
    let text = arg(trE("Plate model: %1"), modelInfo(state.model).citation);
    if (state.compare) text += "\n" + arg(trE("Outlined: %1"), modelInfo(state.compare).citation);
    $("citation").textContent = text;
    document.title = arg(trE("Pangeo Explorer — %1"), modelInfo(state.model).shortCitation);
  }

  // ---- Playing -------------------------------------------------------------------------------

  const frameTimes = [];
  let lastTick = null;

  function noteFrame() {
    frameTimes.push(performance.now());
    if (frameTimes.length > 600) frameTimes.shift();
  }

  function setPlaying(playing) {
    if (playing && !state.backwards && state.age <= 0) state.age = span();
    if (playing && state.backwards && state.age >= span()) state.age = 0;
    state.playing = playing;
    const words = playing ? trE("Pause") : trE("Play");
    $("play").textContent = words;
    $("play").setAttribute("aria-pressed", String(playing));
    lastTick = null;
    if (playing) requestAnimationFrame(tick);
    else say(arg(trE("Paused at %1: Space plays on."), ageInWords(state.age)));
    changed();
  }

  function tick(now) {
    if (!state.playing) return;
    if (lastTick !== null) {
      const dt = Math.min(0.25, (now - lastTick) / 1000);
      let age = state.age + (state.backwards ? 1 : -1) * state.speed * dt;
      if (age <= 0 || age >= span()) {
        age = clamp(age, 0, span());
        state.age = age;
        setPlaying(false);
        return;
      }
      state.age = age;
      changed();
    }
    lastTick = now;
    requestAnimationFrame(tick);
  }

  // ---- Pins and places -------------------------------------------------------------------

  function describePin(pin) {
    const where = engine.positionAt(pin.lon, pin.lat, state.age, isPlace(pin));
    const name = pin.name || qsTranslate("Pin", "This point");
    if (where.status === "atSea") return arg(trP("%1: at sea, on no plate"), name);
    if (where.status === "notPlaced") return name + ": " + trP("On no plate the model resolves at this age");
    if (where.status === "notYetFormed")
      return name + ": " + qsTranslate("Pin", "the model places this land only from a later age");
    const deg = (v, pos, neg) => Math.abs(Math.round(v)) + "°" + qsTranslate("Pin", v >= 0 ? pos : neg);
    return name + ": " + deg(where.lat, "N", "S") + ", " + deg(where.lon, "E", "W");
  }

  function showPins() {
    if (!engine || !engine.has(state.model)) return;
    const list = $("pins");
    list.replaceChildren();
    state.pins.forEach((pin, index) => {
      const item = document.createElement("li");
      const text = document.createElement("span");
      text.textContent = describePin(pin);
      const remove = document.createElement("button");
      remove.type = "button";
      remove.textContent = "×";
      remove.setAttribute("aria-label", plain(trP("&Remove pin")) + ": " + (pin.name || ""));
      remove.addEventListener("click", () => {
        state.pins.splice(index, 1);
        changed();
      });
      item.append(text, remove);
      list.appendChild(item);
    });
  }

  function addPin(pin) {
    if (state.pins.length >= MAX_PINS) {
      say(qsTranslate("explorer::MapView", "A map holds at most %n pins: remove one to add another.", "", MAX_PINS));
      return;
    }
    state.pins.push(pin);
    changed();
  }

  // A click on the map pins the land under it, at its present-day place.
  function pinAt(x, y) {
    const r = drawn ? drawn.ratio : 1;
    const at = engine.unproject(x * r, y * r);
    if (!at) return;
    const present = engine.presentDayOf(at.lon, at.lat, state.age);
    if (!present) {
      say(qsTranslate("Pin", "This point is at sea: it does not belong to a plate"));
      return;
    }
    addPin({ name: "", lat: round(present.lat, 4), lon: round(present.lon, 4) });
  }

  // ---- Looking places up ----------------------------------------------------------------------

  // Whether a pin stands at a place of the list (the land of a place just off the coast is found
  // for it) rather than at a point dropped on the map.
  const isPlace = (pin) => engine.isPlace(pin.lon, pin.lat);

  // The places found as the desktop finds them (the engine's search: names and countries in
  // every language, accents and case aside, abbreviations swapped), in the page's language.
  const findPlaces = (query, limit) => (engine ? engine.findPlaces(String(query).slice(0, 200), limit, lang) : []);

  function showResults() {
    const query = $("search").value;
    const list = $("search-results");
    list.replaceChildren();
    if (!query.trim()) return;
    const found = findPlaces(query, 12);
    if (!found.length || found[0].closest) {
      const item = document.createElement("li");
      item.textContent = arg(trP(found.length ? "No place matches \u201c%1\u201d. Did you mean:"
        : "No place matches \u201c%1\u201d."), query.slice(0, 60));
      list.appendChild(item);
    }
    for (const place of found) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = arg(trP("%1, %2"), place.name, place.country);
      button.addEventListener("click", () => pinPlace(place));
      item.appendChild(button);
      list.appendChild(item);
    }
  }

  function pinPlace(place) {
    const name = place.name;
    if (state.pins.some((p) => p.lat === place.lat && p.lon === place.lon)) {
      say(arg(trP("%1 is pinned already: its pin is selected."), name));
      return;
    }
    addPin({ name, lat: place.lat, lon: place.lon });
  }

  $("search").addEventListener("input", showResults);
  $("search").addEventListener("keydown", (e) => {
    if (e.key !== "Enter") return;
    const found = findPlaces($("search").value, 1);
    if (found.length) pinPlace(found[0]);
    e.preventDefault();
  });

  // ---- Pointer: drag the centre, click to pin, wheel to zoom the globe --------------------------

  let drag = null;
  const pointers = new Map();
  mapCanvas.addEventListener("pointerdown", (e) => {
    mapCanvas.setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, { x: e.offsetX, y: e.offsetY });
    if (pointers.size === 1)
      drag = { x: e.offsetX, y: e.offsetY, centre: state.centre.slice(), moved: false };
    else drag = null;
  });
  mapCanvas.addEventListener("pointermove", (e) => {
    if (!pointers.has(e.pointerId)) return;
    pointers.set(e.pointerId, { x: e.offsetX, y: e.offsetY });
    if (!drag) return;
    const dx = e.offsetX - drag.x, dy = e.offsetY - drag.y;
    if (!drag.moved && Math.hypot(dx, dy) < 4) return;
    drag.moved = true;
    const box = mapCanvas.getBoundingClientRect();
    if (state.view === "globe") {
      const radius = Math.min(box.width, box.height) / 2;
      state.centre = [wrapLon(drag.centre[0] - (dx / radius) * 57.29578),
        clamp(drag.centre[1] + (dy / radius) * 57.29578, -90, 90)];
    } else {
      const mapWidth = Math.min(box.width, (box.height * 278) / 194);
      state.centre = [wrapLon(drag.centre[0] - (dx / mapWidth) * 360), 0];
    }
    changed();
  });
  const endPointer = (e) => {
    if (!pointers.has(e.pointerId)) return;
    pointers.delete(e.pointerId);
    if (drag && !drag.moved && e.type === "pointerup") pinAt(e.offsetX, e.offsetY);
    drag = null;
  };
  mapCanvas.addEventListener("pointerup", endPointer);
  mapCanvas.addEventListener("pointercancel", endPointer);

  // ---- Keys, as on the desktop ------------------------------------------------------------------

  const typing = (el) => el && (el.tagName === "INPUT" && !["range", "checkbox", "button"].includes(el.type)
    || el.tagName === "TEXTAREA" || el.tagName === "SELECT");

  document.addEventListener("keydown", (e) => {
    if (e.altKey || e.metaKey) return;
    const el = document.activeElement;
    if (e.ctrlKey) return;
    if (typing(el)) {
      if (el.id === "age" && ["PageUp", "PageDown", "Home", "End"].includes(e.key)) {
        // The age box steps as the window does.
      } else return;
    }
    if (el && el.tagName === "BUTTON" && (e.key === " " || e.key === "Enter") && el.id !== "play") return;
    switch (e.key) {
      case " ": setPlaying(!state.playing); break;
      case "ArrowLeft": stepBy(1); break;
      case "ArrowRight": stepBy(-1); break;
      case "PageUp": stepBy(10); break;
      case "PageDown": stepBy(-10); break;
      case "Home": setAge(span()); break;
      case "End": setAge(0); break;
      default:
        if (/^[1-5]$/.test(e.key)) setAge(PRESETS[Number(e.key) - 1].age);
        else return;
    }
    e.preventDefault();
  });

  // ---- Controls ------------------------------------------------------------------------------

  function fillModels() {
    const model = $("model"), compare = $("compare");
    model.replaceChildren();
    compare.replaceChildren();
    const none = document.createElement("option");
    none.value = "";
    none.textContent = plain(trE("&Nothing"));
    compare.appendChild(none);
    for (const m of MODELS) {
      const title = qsTranslate("Catalogue", m.title);
      const a = document.createElement("option");
      a.value = m.id;
      a.textContent = title;
      model.appendChild(a);
      compare.appendChild(a.cloneNode(true));
    }
  }

  function letter() {
    document.documentElement.lang = lang;
    $("title").textContent = trE("Pangeo Explorer");
    $("model-label").textContent = plain(trE("&Model"));
    $("compare-label").textContent = plain(trE("&Compare with…"));
    $("view-label").textContent = plain(trE("Vie&w:"));
    // The window's map is the whole world; the pictures' map cuts a sixth of it off.
    $("view-world").textContent = trE("Map");
    $("view-map").textContent = qsTranslate("WebPage", "Map as in the pictures");
    $("view-globe").textContent = trE("Globe");
    $("direction-label").textContent = trE("Direction");
    $("dir-present").textContent = trE("Towards the present");
    $("dir-past").textContent = trE("Into the past");
    $("speed-label").textContent = plain(trE("&Speed:"));
    $("speed").setAttribute("aria-label", trE("Speed in millions of years a second"));
    $("speed-unit").textContent = trE(" Myr/s").trim();
    $("age-label").textContent = plain(trE("A&ge:"));
    $("age").setAttribute("aria-label", trE("Age in millions of years"));
    $("age-slider").setAttribute("aria-label", trE("Age in millions of years"));
    $("age-unit").textContent = trE(" Ma").trim();
    $("play").textContent = state.playing ? trE("Pause") : trE("Play");
    $("places-heading").textContent = trP("Places");
    $("search-label").textContent = plain(trP("Fi&nd a place:"));
    $("search").setAttribute("aria-label", trP("Find a place"));
    $("search").placeholder = trP("Town or country (Ctrl+F)").replace(/\s*\(.*\)$/, "");
    $("search-results").setAttribute("aria-label", trP("Places found"));
    $("pins-heading").textContent = plain(trP("P&ins:"));
    $("pins").setAttribute("aria-label", trP("Pins"));
    $("tracks-label").textContent = qsTranslate("WebPage", "Show the pins' tracks");
    $("save-png").textContent = qsTranslate("WebPage", "Save as PNG");
    $("copy-link").textContent = qsTranslate("WebPage", "Copy link");
    $("timebar").setAttribute("aria-label", trE("Age in millions of years"));
    fillModels();
    const presets = $("presets");
    presets.replaceChildren();
    PRESETS.forEach((p, i) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = p.age === 0 ? timeScaleName(p.name) : arg(trE("%1 Ma"), String(p.age));
      b.setAttribute("aria-keyshortcuts", String(i + 1));
      b.setAttribute("aria-label", p.age === 0 ? timeScaleName(p.name) : trE("%n million years ago", p.age));
      b.addEventListener("click", () => setAge(p.age));
      presets.appendChild(b);
    });
  }

  $("model").addEventListener("change", (e) => setModel(e.target.value));
  $("compare").addEventListener("change", (e) => setCompare(e.target.value || null));
  $("view").addEventListener("change", (e) => {
    state.view = e.target.value in VIEWS ? e.target.value : "map";
    if (state.view !== "globe") state.centre[1] = 0;
    changed();
  });
  $("play").addEventListener("click", () => setPlaying(!state.playing));
  $("direction").addEventListener("change", (e) => {
    state.backwards = e.target.value === "past";
    changed();
  });
  $("speed").addEventListener("change", (e) => {
    const v = Number(e.target.value);
    state.speed = clamp(Number.isFinite(v) ? v : DEFAULT_SPEED, MIN_SPEED, MAX_SPEED);
    changed();
  });
  $("age").addEventListener("change", (e) => {
    const v = Number(e.target.value);
    setAge(Number.isFinite(v) ? v : state.age);
    e.target.value = String(round(state.age, 1));
  });
  $("age-slider").addEventListener("input", (e) => setAge(Number(e.target.value)));
  $("tracks").addEventListener("change", (e) => {
    state.tracks = e.target.checked;
    changed();
  });
  timeCanvas.addEventListener("pointerdown", (e) => {
    const box = timeCanvas.getBoundingClientRect();
    setAge(Math.round(xToAge(e.clientX - box.left, box.width)));
  });
  // A period's start, to the whole million years inside it (the Permian's 298.9 is 298), as
  // whole ages are shown.
  const periodStops = () => TABLES.periods.map((p) => Math.floor(p.start)).filter((a) => a <= span());
  timeCanvas.addEventListener("keydown", (e) => {
    if (e.key === "ArrowUp") { stepBy(1); e.preventDefault(); }
    if (e.key === "ArrowDown") { stepBy(-1); e.preventDefault(); }
    // With Ctrl, a period at a time: Left to the start of the period holding the age, or of the
    // one before if it is there already; Right to the start of the next, or to the present.
    if (e.ctrlKey && e.key === "ArrowLeft") {
      const older = periodStops().filter((a) => a > state.age);
      setAge(older.length ? older[older.length - 1] : span());
      e.preventDefault();
    }
    if (e.ctrlKey && e.key === "ArrowRight") {
      const younger = periodStops().filter((a) => a < state.age);
      setAge(younger.length ? younger[0] : 0);
      e.preventDefault();
    }
  });

  // ---- Saving and sharing --------------------------------------------------------------------

  function saveRequest() {
    const box = mapCanvas.getBoundingClientRect();
    return { width: Math.max(1, Math.round(box.width)), height: Math.max(1, Math.round(box.height)) };
  }

  // A frame of the state (or of the request's changes to it) drawn at the request's size, at
  // one device pixel to a pixel; the page's own frame is drawn again after.
  function renderPixels(request) {
    request = request || {};
    const model = request.model && modelInfo(request.model) ? request.model : state.model;
    // In the page's own typefaces, as a saved picture is lettered.
    return loadModel(model).then(() => fontReady).then(() => renderNow(request, model));
  }

  function renderNow(request, model) {
    const saved = JSON.stringify({ model: state.model, age: state.age, view: state.view,
      centre: state.centre });
    const restore = JSON.parse(saved);
    engine.setModel(model);
    const size = saveRequest();
    const width = clamp(Math.round(request.width || size.width), 1, 8192);
    const height = clamp(Math.round(request.height || size.height), 1, 8192);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    Object.assign(state, {
      model,
      age: Number.isFinite(request.age) ? request.age : state.age,
      view: request.view in VIEWS ? request.view : state.view,
      centre: Array.isArray(request.centre) ? request.centre : state.centre,
    });
    tracksKey = "";
    updateTracks();
    try {
      captioned = null;
      render(context, width, height, 1, request.names !== false, true);
      const rgba = context.getImageData(0, 0, width, height).data;
      return { width, height, rgba, canvas, captions: captioned };
    } finally {
      Object.assign(state, restore);
      engine.setModel(state.model);
      tracksKey = "";
      requestDraw();
    }
  }

  $("save-png").addEventListener("click", () => renderPixels({}).then(({ canvas }) => {
    canvas.toBlob((blob) => {
      if (!blob) return;
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = `pangeo-${state.model}-${Math.round(state.age)}ma.png`;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
      say(arg(qsTranslate("QObject", "Saved %1"), a.download));
    }, "image/png");
  }));

  $("copy-link").addEventListener("click", () => {
    writeFragment();
    const link = location.href;
    const copied = navigator.clipboard ? navigator.clipboard.writeText(link)
      : Promise.reject(new Error("no clipboard"));
    copied.then(() => say(qsTranslate("WebPage", "The link to this map is copied.")), () => {
      // No clipboard (a page from the disk, or refused): the link is shown to copy by hand.
      $("link").value = link;
      $("link-box").hidden = false;
      $("link").focus();
      $("link").select();
      say(qsTranslate("WebPage", "Copy the link shown."));
    });
  });

  // ---- Start -----------------------------------------------------------------------------------


  window.pangeo = {
    ready,
    state: () => ({
      model: state.model, age: state.age, view: state.view, centre: state.centre.slice(),
      pins: state.pins.map((p) => ({ name: p.name, lat: p.lat, lon: p.lon })),
      tracks: state.tracks, compare: state.compare, lang, playing: state.playing,
    }),
    renderPixels: (request) => renderPixels(request).then(({ width, height, rgba, captions }) =>
      ({ width, height, rgba, captions })),
    messages: () => said.slice(),
    frameTimes: () => frameTimes.slice(),
    lettering: () => JSON.parse(JSON.stringify(lettered)),
  };

  langAsked = languageFromFragment(location.hash);
  lang = chooseLanguage(langAsked);
  letter();
  const problems = readFragment(location.hash);

  window.addEventListener("hashchange", () => {
    if (writingFragment) return;
    const was = { model: state.model, compare: state.compare };
    const found = readFragment(location.hash);
    found.forEach(say);
    if (state.model !== was.model) setModel(state.model);
    if (state.compare !== was.compare) setCompare(state.compare);
    changed();
  });
  window.addEventListener("resize", requestDraw);

  packedModel(state.model);
  // The places are read after the first map, which does not need them unless pins are shown.
  let placesRead = false;
  function readPlaces() {
    if (placesRead) return;
    placesRead = true;
    const placesError = engine.loadPlaces(TABLES.placesTsv || "");
    if (placesError) say(placesError);
  }

  createPangeo().then((module) => {
    performance.measure("pangeo:engine");
    engine = new module.Engine();
    if (state.pins.length) readPlaces();
    const namesError = engine.loadNames(TABLES.namesTsv || "");
    if (namesError) say(namesError);
    const model = state.model;
    return loadModel(model).then(() => {
      engine.setModel(model);
      return state.compare ? setCompare(state.compare) : null;
    }).then(() => {
      $("loading").hidden = true;
      showCitation();
      problems.forEach(say);
      changed();
      ready.then(() => {
        readPlaces();
        showResults();
      });
      fontReady.then(() => { requestDraw(); drawTimeBar(); });
    }, (e) => {
      $("loading").textContent = arg(trE("%1 could not be read: %2"), modelInfo(model).title, e.message);
    });
  });
})();
