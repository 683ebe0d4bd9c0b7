// The corvane panel in a browser: the server sends each frame's scene (what every gauge
// draws, from the module's own pictures), which this page composites as the server does
// (scene.js), and the tiles of where the server's drawing differs from that, which the page
// adds; it puts what changed on one canvas, sends clicks and the controls' changes back,
// shows the cursor and help of what lies under the pointer, and plays the module's sounds
// once the page has been touched. The protocol is in docs/web.md.
'use strict';

const FRAME_MESSAGE = 1;
const SOUND_MESSAGE = 2;
const PICTURE_MESSAGE = 3;
const UPDATE_HEAD = 16;
const PIECE_HEAD = 10;
const PICTURE_HEAD = 8;
const TILE_SIDE = 64;
const WHOLE_TILE = 0;
const TILE_CHANGE = 1;
const WHOLE_SCENE = 2;
const SCENE_CHANGE = 3;
// What ends the pieces of an update as one DEFLATE stream: a final, empty block.
const FINAL_BLOCK = new Uint8Array([0x03, 0x00]);
const TIP_DELAY_MS = 400;
const RECONNECT_FIRST_MS = 500;
const RECONNECT_MAX_MS = 8000;
// The module's cursor codes and the browser's shapes for them.
const CURSORS = { 0: 'default', 1: 'e-resize', 2: 'w-resize', 5: 'pointer' };

const canvas = document.getElementById('panel');
const context = canvas.getContext('2d', { alpha: false });
const stage = document.getElementById('stage');
const banner = document.getElementById('banner');
const tip = document.getElementById('tip');
const controlsPanel = document.getElementById('controls');
const rowsBox = document.getElementById('rows');
const windowChoice = document.getElementById('window');
const statusText = document.getElementById('status-text');
const soundText = document.getElementById('sound');

// What scripts and tests read of the page.
// clickToPixels: milliseconds from each click to the first frame drawn after it that
// changed anything (kept for the last 256 clicks); tileChanges: the pieces applied as
// changes to what the page had; updateMs: milliseconds the page took to apply each of the
// last 256 updates (its scene's bytes, its tiles); drawMs: the same for each of the last 256
// drawings (compositing the newest scene, putting what changed on the canvas).
const corvane = window.corvane = {
  connected: false, frame: 0, framesShown: 0, setups: 0, soundsStarted: 0, soundsMissed: 0,
  width: 0, height: 0, clickToPixels: [], tileChanges: 0, updateMs: [], drawMs: [],
};
const KEPT_LATENCIES = 256;
let clickedAt = null;

let socket = null;
let reconnectDelay = RECONNECT_FIRST_MS;
let setup = null;
let hoverRows = [];  // per panel row: [length, kind, length, kind, ...]
let rows = [];       // the controls' elements
let decoded = [];    // frames applied to the picture and not yet drawn, in order
let decoding = Promise.resolve();
// The page's copy of the server's picture: the scene's bytes and compositing, the
// differences added to it (RGBA bytes), and what the canvas shows (ImageData).
let picture = null;
const scenePictures = [];  // picture number -> { width, height, pixels }
let drawPending = false;
let sentScale = 0;
let audio = null;
const sounds = new Map();  // sound number -> AudioBuffer (or the promise of one)
let tipTimer = 0;
let lastState = null;

function send(text) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
}

// ---- the connection -------------------------------------------------------------------

function connect() {
  const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
  socket = new WebSocket(scheme + '//' + location.host + '/ws');
  socket.binaryType = 'arraybuffer';
  socket.onopen = () => {
    corvane.connected = true;
    reconnectDelay = RECONNECT_FIRST_MS;
    banner.hidden = true;
    sentScale = 0;
    fit();
  };
  socket.onmessage = (event) => {
    if (typeof event.data === 'string') takeText(JSON.parse(event.data));
    else takeBinary(event.data);
  };
  socket.onclose = () => {
    corvane.connected = false;
    socket = null;
    banner.textContent = 'The panel\u2019s server has gone away: trying again in ' +
      (reconnectDelay / 1000).toFixed(1) + ' s';
    banner.hidden = false;
    setTimeout(connect, reconnectDelay);
    reconnectDelay = Math.min(RECONNECT_MAX_MS, reconnectDelay * 2);
  };
}

function takeText(message) {
  if (message.type === 'setup') takeSetup(message);
  else if (message.type === 'state') takeState(message);
  else if (message.type === 'play') play(message);
}

function takeBinary(buffer) {
  const bytes = new DataView(buffer);
  if (bytes.byteLength < 4) return;
  const kind = bytes.getUint8(0);
  if (kind === FRAME_MESSAGE) takeFrame(buffer);
  else if (kind === PICTURE_MESSAGE) takePicture(buffer);
  else if (kind === SOUND_MESSAGE) takeSound(bytes.getUint16(2, true), buffer.slice(4));
}

// ---- the picture ----------------------------------------------------------------------

function inflated(bytes) {
  const stream = new Blob([bytes, FINAL_BLOCK]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw'));
  return new Response(stream).arrayBuffer();
}

// A picture the scenes draw: premultiplied 0xAARRGGBB pixels, or alpha bytes for a mask.
// It comes before the first frame that draws it, and is kept in the same order as frames.
function takePicture(buffer) {
  const socketNow = socket;
  const head = new DataView(buffer);
  if (buffer.byteLength < PICTURE_HEAD) return;
  const alphaOnly = head.getUint8(1) !== 0;
  const number = head.getUint16(2, true);
  const width = head.getUint16(4, true), height = head.getUint16(6, true);
  const bytes = inflated(new Uint8Array(buffer, PICTURE_HEAD));
  decoding = decoding.then(() => bytes).then((pixels) => {
    if (pixels.byteLength !== width * height * (alphaOnly ? 1 : 4)) throw new Error('a damaged picture');
    // A number that comes again (from a server started afresh) may be another picture:
    // what was composited from the old one is composited again, whole.
    if (scenePictures[number] && picture) picture.scene = null;
    scenePictures[number] = { width, height,
                              pixels: alphaOnly ? new Uint8Array(pixels) : new Uint32Array(pixels) };
  }).catch(() => {
    if (socketNow && socketNow === socket) socketNow.close();
  });
}

// An update's pieces are inflated in one stream and applied in order: the scene first,
// whole or as a change, then a whole tile put in its place, a change added to what is
// there, byte by byte modulo 256 (docs/web.md).
function takeFrame(buffer) {
  const socketNow = socket;
  const head = new DataView(buffer);
  const count = head.getUint16(2, true);
  const frame = { receivedAt: performance.now(), number: head.getUint32(4, true),
                  width: head.getUint16(8, true), height: head.getUint16(10, true),
                  sceneBytes: head.getUint32(12, true), tiles: [] };
  const pieces = [];
  const packedAt = UPDATE_HEAD + count * PIECE_HEAD;
  if (packedAt > buffer.byteLength) {
    socketNow.close();  // a damaged update: a new connection brings the picture whole
    return;
  }
  for (let i = 0, at = UPDATE_HEAD; i < count; ++i, at += PIECE_HEAD) {
    pieces.push({ x: head.getUint16(at, true), y: head.getUint16(at + 2, true),
                  form: head.getUint8(at + 4) });
  }
  const bytes = inflated(new Uint8Array(buffer, packedAt));
  // Frames are applied in the order they came: each holds only what changed since the last.
  decoding = decoding.then(() => bytes).then((bytes) => {
    const appliedFrom = performance.now();
    applyPieces(frame, pieces, new Uint8Array(bytes));
    corvane.updateMs.push(performance.now() - appliedFrom);
    if (corvane.updateMs.length > KEPT_LATENCIES) corvane.updateMs.shift();
    decoded.push(frame);
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(drawFrames);
    }
  }).catch(() => {
    // A picture the page can no longer build on: a new connection brings it whole.
    if (socketNow && socketNow === socket) socketNow.close();
  });
}

function applyPieces(frame, pieces, bytes) {
  if (!picture || picture.image.width !== frame.width || picture.image.height !== frame.height) {
    const image = new ImageData(frame.width, frame.height);
    new Uint32Array(image.data.buffer).fill(0xff000000);
    picture = { image, shown: new Uint8Array(image.data.buffer),
                differences: new Uint8Array(frame.width * frame.height * 4),
                sceneBytes: null, scene: null, nextScene: null,
                composited: new Uint32Array(frame.width * frame.height) };
  }
  const pixels = picture.differences;
  const changed = [];
  let from = 0;
  // The scene's pieces come first (more than one for a page some frames behind).
  let first = 0;
  for (; first < pieces.length; ++first) {
    const piece = pieces[first];
    if (piece.form !== WHOLE_SCENE && piece.form !== SCENE_CHANGE) break;
    const size = frame.sceneBytes;
    if (from + size > bytes.length) throw new Error('a damaged update');
    if (piece.form === WHOLE_SCENE) {
      picture.sceneBytes = bytes.slice(from, from + size);
    } else {
      if (!picture.sceneBytes || picture.sceneBytes.length !== size) throw new Error('a damaged update');
      // A new array: the last scene's gauges keep their bytes to be compared with.
      const next = picture.sceneBytes.slice();
      for (let k = 0; k < size; ++k) next[k] += bytes[from + k];
      picture.sceneBytes = next;
    }
    from += size;
  }
  if (first > 0) {
    // Composited when the frame is drawn: only the newest of the scenes that came between
    // two drawings (a page slower than the frames composites fewer of them).
    const scene = decodeScene(picture.sceneBytes);
    if (scene.width !== frame.width || scene.height !== frame.height) throw new Error('a damaged update');
    picture.nextScene = scene;
    frame.sceneChanged = true;
  }
  for (const piece of pieces.slice(first)) {
    const w = Math.min(TILE_SIDE, frame.width - piece.x);
    const h = Math.min(TILE_SIDE, frame.height - piece.y);
    const plane = w * h;
    if (from + 3 * plane > bytes.length || w <= 0 || h <= 0 ||
        (piece.form !== WHOLE_TILE && piece.form !== TILE_CHANGE)) {
      throw new Error('a damaged update');
    }
    const whole = piece.form === WHOLE_TILE;
    for (let row = 0, k = from; row < h; ++row) {
      let p = ((piece.y + row) * frame.width + piece.x) * 4;
      for (let col = 0; col < w; ++col, ++k, p += 4) {
        const green = bytes[k];
        const red = bytes[k + plane] + green;
        const blue = bytes[k + 2 * plane] + green;
        // A Uint8Array keeps each sum modulo 256.
        if (whole) {
          pixels[p] = red;
          pixels[p + 1] = green;
          pixels[p + 2] = blue;
        } else {
          pixels[p] += red;
          pixels[p + 1] += green;
          pixels[p + 2] += blue;
        }
      }
    }
    from += 3 * plane;
    corvane.tileChanges += !whole;
    changed.push({ x: piece.x, y: piece.y, w, h });
  }
  frame.tiles = changed;
}

// What the canvas shows in a box: the scene's compositing plus the differences, modulo 256.
function showBox(box) {
  const shown = picture.shown, composited = picture.composited, differences = picture.differences;
  const width = picture.image.width;
  for (let y = box.y; y < box.y + box.h; ++y) {
    for (let x = box.x, i = y * width + box.x; x < box.x + box.w; ++x, ++i) {
      const c = composited[i], p = i * 4;
      shown[p] = (((c >>> 16) & 255) + differences[p]) & 255;
      shown[p + 1] = (((c >>> 8) & 255) + differences[p + 1]) & 255;
      shown[p + 2] = ((c & 255) + differences[p + 2]) & 255;
    }
  }
}

function drawFrames() {
  drawPending = false;
  const startedAt = performance.now();
  const image = picture.image;
  const boxes = [];
  if (picture.nextScene) {
    try {
      for (const box of compositeScene(picture.nextScene, picture.scene, picture.composited,
                                       scenePictures)) {
        boxes.push({ x: box.x, y: box.y, w: box.width, h: box.height });
      }
    } catch (error) {
      // A scene the page cannot composite: a new connection brings the picture whole.
      if (socket) socket.close();
      return;
    }
    picture.scene = picture.nextScene;
    picture.nextScene = null;
  }
  for (const frame of decoded) {
    // Tiles of an older size are in the whole picture.
    if (frame.width === image.width && frame.height === image.height) boxes.push(...frame.tiles);
  }
  const drawn = new Set();
  const unique = boxes.filter((box) => {
    const key = box.x + ',' + box.y + ',' + box.w + ',' + box.h;
    if (drawn.has(key)) return false;
    drawn.add(key);
    return true;
  });
  unique.forEach(showBox);
  if (canvas.width !== image.width || canvas.height !== image.height) {
    canvas.width = image.width;
    canvas.height = image.height;
    placeCanvas();
    context.putImageData(image, 0, 0);
  } else {
    for (const box of unique) context.putImageData(image, 0, 0, box.x, box.y, box.w, box.h);
  }
  for (const frame of decoded) {
    corvane.frame = frame.number;
    ++corvane.framesShown;
    if (clickedAt !== null && (frame.tiles.length || frame.sceneChanged) &&
        frame.receivedAt > clickedAt) {
      corvane.clickToPixels.push(performance.now() - clickedAt);
      if (corvane.clickToPixels.length > KEPT_LATENCIES) corvane.clickToPixels.shift();
      clickedAt = null;
    }
  }
  decoded = [];
  corvane.width = canvas.width;
  corvane.height = canvas.height;
  corvane.drawMs.push(performance.now() - startedAt);
  if (corvane.drawMs.length > KEPT_LATENCIES) corvane.drawMs.shift();
}

// The canvas shows its pixels one to one with the device's: its size in CSS pixels is its
// size in device pixels over the device's pixel ratio.
function placeCanvas() {
  const ratio = window.devicePixelRatio || 1;
  canvas.style.width = (canvas.width / ratio) + 'px';
  canvas.style.height = (canvas.height / ratio) + 'px';
}

// Asks for the scale at which the panel fills the stage, in device pixels.
function fit() {
  if (!setup) return;
  const ratio = window.devicePixelRatio || 1;
  const fill = Math.min(stage.clientWidth / setup.width, stage.clientHeight / setup.height);
  const scale = Math.max(0.25, Math.min(4, fill * ratio));
  if (Math.abs(scale - sentScale) < 1e-3) return;
  sentScale = scale;
  send('view ' + scale.toFixed(3));
}

window.addEventListener('resize', () => { fit(); placeCanvas(); });

// ---- set-up, controls and state -------------------------------------------------------

function takeSetup(message) {
  setup = message;
  ++corvane.setups;
  hoverRows = [];
  for (const [count, runs] of message.hover.bands) {
    for (let i = 0; i < count; ++i) hoverRows.push(runs);
  }
  windowChoice.replaceChildren(...message.windows.map((name) => {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    option.selected = name === message.window;
    return option;
  }));
  buildControls(message.controls);
  sentScale = 0;
  fit();
  if (lastState) takeState(lastState);
}

windowChoice.addEventListener('change', () => send('window ' + windowChoice.value));

function buildControls(table) {
  rows = table.map((control, index) => {
    const row = document.createElement('div');
    row.className = 'row';
    row.title = control.meaning;
    const label = document.createElement('span');
    label.textContent = control.label;
    const value = document.createElement('span');
    value.className = 'value';
    row.append(label, value);
    let input = null;
    if (control.slider) {
      input = document.createElement('input');
      input.type = 'range';
      input.min = control.min;
      input.max = control.max;
      input.step = control.step;
      input.addEventListener('input', () => send('set ' + index + ' ' + input.value));
      row.append(input);
    } else {
      input = document.createElement('button');
      input.type = 'button';
      input.addEventListener('click', () => send('flip ' + index));
      row.replaceChild(input, value);
    }
    return { control, value, input, row };
  });
  rowsBox.replaceChildren(...rows.map((r) => r.row));
}

function takeState(message) {
  lastState = message;
  // An edit of the panel's files that the server could not take: it serves the last good one.
  if (socket) {
    banner.hidden = !message.edit_error;
    if (message.edit_error) {
      banner.textContent = 'The edited panel cannot be shown: ' + message.edit_error +
        '. The last good panel is shown.';
    }
  }
  const parts = [message.source];
  if (message.progress) parts.push(message.progress);
  if (message.link) parts.push('FlightGear link ' + message.link);
  parts.push(message.rate.toFixed(1) + ' frames/s', 'frame ' + message.frame);
  statusText.textContent = parts.join(' \u00b7 ');
  message.values.forEach(([value, text], i) => {
    const row = rows[i];
    if (!row) return;
    if (row.control.slider) {
      row.value.textContent = text;
      if (value !== null && document.activeElement !== row.input) row.input.value = value;
    } else {
      row.input.textContent = text;
    }
  });
}

document.getElementById('toggle').addEventListener('click', () => {
  controlsPanel.hidden = !controlsPanel.hidden;
  sentScale = 0;
  fit();
});

// ---- pointer and touch ----------------------------------------------------------------

function panelPoint(event) {
  const box = canvas.getBoundingClientRect();
  return { x: (event.clientX - box.left) * setup.width / box.width,
           y: (event.clientY - box.top) * setup.height / box.height };
}

function hoverKind(point) {
  const runs = hoverRows[Math.floor(point.y)];
  if (!runs) return setup.hover.kinds[0];
  let x = Math.floor(point.x);
  for (let i = 0; i < runs.length; i += 2) {
    if (x < runs[i]) return setup.hover.kinds[runs[i + 1]];
    x -= runs[i];
  }
  return setup.hover.kinds[0];
}

canvas.addEventListener('pointermove', (event) => {
  if (!setup) return;
  const kind = hoverKind(panelPoint(event));
  canvas.style.cursor = CURSORS[kind.cursor] || 'default';
  clearTimeout(tipTimer);
  tip.hidden = true;
  if (!kind.help || event.pointerType === 'touch') return;
  tipTimer = setTimeout(() => {
    tip.textContent = kind.help;
    tip.style.left = (event.clientX + 14) + 'px';
    tip.style.top = (event.clientY + 18) + 'px';
    tip.hidden = false;
  }, TIP_DELAY_MS);
});

canvas.addEventListener('pointerleave', () => {
  clearTimeout(tipTimer);
  tip.hidden = true;
});

canvas.addEventListener('pointerdown', (event) => {
  if (!setup || event.button !== 0) return;
  event.preventDefault();
  startAudio();
  const point = panelPoint(event);
  clickedAt = performance.now();
  send('click ' + point.x.toFixed(2) + ' ' + point.y.toFixed(2));
});

// ---- sound ----------------------------------------------------------------------------

// Browsers let a page make sound only after the user has touched it.
function startAudio() {
  if (!audio) {
    audio = new AudioContext();
    for (const [number, wav] of sounds) if (wav instanceof ArrayBuffer) decode(number, wav);
  }
  if (audio.state === 'suspended') audio.resume();
  soundText.textContent = 'sound on';
}

function decode(number, wav) {
  sounds.set(number, audio.decodeAudioData(wav).then((buffer) => {
    sounds.set(number, buffer);
    return buffer;
  }));
}

function takeSound(number, wav) {
  sounds.set(number, wav);
  if (audio) decode(number, wav);
}

// The module's volume and pan, as gains of the left and right channels.
async function play(message) {
  const entry = sounds.get(message.sound);
  if (!audio || !entry || entry instanceof ArrayBuffer) {
    ++corvane.soundsMissed;
    return;
  }
  const buffer = await entry;
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.playbackRate.value = message.rate;
  const merger = audio.createChannelMerger(2);
  [message.left, message.right].forEach((side, channel) => {
    const gain = audio.createGain();
    gain.gain.value = message.gain * side;
    source.connect(gain).connect(merger, 0, channel);
  });
  merger.connect(audio.destination);
  source.start();
  ++corvane.soundsStarted;
}

connect();
