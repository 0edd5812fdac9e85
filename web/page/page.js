// The page around the game's module: its download, the saves folder in the browser's
// storage, text for the renderer, sound started by the first gesture, start-up times,
// problems shown to the player, and the small bridge the browser tests read the game
// through.
"use strict";

const SAVE_FOLDER = "/save";
const times = { pageStart: performance.now() };
const textCanvas = document.createElement("canvas");
const textContext = textCanvas.getContext("2d", { willReadFrequently: true });

function show(id, text) {
    const element = document.getElementById(id);
    if (text !== undefined) element.textContent = text;
    element.style.display = id === "notice" ? "block" : "flex";
}

// Lines of `text` for canvas text at the current font, wrapped at `wrap` pixels (0: only
// at line breaks); a word longer than the width stays whole on its own line.
function wrapLines(text, wrap) {
    const lines = [];
    for (const paragraph of text.split("\n")) {
        if (!wrap) {
            lines.push(paragraph);
            continue;
        }
        let line = "";
        for (const word of paragraph.split(" ")) {
            const tried = line ? line + " " + word : word;
            if (line && textContext.measureText(tried).width > wrap) {
                lines.push(line);
                line = word;
            } else {
                line = tried;
            }
        }
        lines.push(line);
    }
    return lines;
}

const fontOf = (mono, size) => size + "px " + (mono ? "monospace" : "sans-serif");

var Module = {
    canvas: document.getElementById("canvas"),
    preRun: [function () {
        // The saves live in IndexedDB; they are loaded before the game starts.
        FS.mkdir(SAVE_FOLDER);
        FS.mount(IDBFS, {}, SAVE_FOLDER);
        addRunDependency("stored saves");
        FS.syncfs(true, function (error) {
            if (error) console.warn("sniper: the browser's storage could not be read: " + error);
            removeRunDependency("stored saves");
        });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },

    // One label as white pixels with coverage alpha, in memory the module frees.
    sniperDrawText: function (text, mono, size, wrap, align, widthOut, heightOut) {
        const font = fontOf(mono, size);
        textContext.font = font;
        const lines = wrapLines(text, wrap);
        const lineHeight = Module.sniperLineHeight(size);
        let width = 1;
        for (const line of lines) width = Math.max(width, Math.ceil(textContext.measureText(line).width));
        if (wrap) width = Math.max(width, 1);
        const height = lineHeight * lines.length;
        if (width > 4096 || height > 4096) return 0;
        textCanvas.width = width;
        textCanvas.height = height;
        textContext.font = font;  // resizing resets the context
        textContext.textBaseline = "middle";
        textContext.fillStyle = "#fff";
        textContext.textAlign = align === 1 ? "center" : align === 2 ? "right" : "left";
        const x = align === 1 ? width / 2 : align === 2 ? width : 0;
        lines.forEach((line, i) => textContext.fillText(line, x, (i + 0.5) * lineHeight));
        const rgba = textContext.getImageData(0, 0, width, height).data;
        const bytes = width * height * 4;
        const pointer = Module._malloc(bytes);
        const out = HEAPU8.subarray(pointer, pointer + bytes);
        for (let i = 0; i < bytes; i += 4) {
            out[i] = out[i + 1] = out[i + 2] = 255;
            out[i + 3] = rgba[i + 3];
        }
        HEAP32[widthOut >> 2] = width;
        HEAP32[heightOut >> 2] = height;
        return pointer;
    },

    sniperTextWidth: function (line, mono, size) {
        textContext.font = fontOf(mono, size);
        return textContext.measureText(line).width;
    },
    sniperLineHeight: function (size) { return Math.ceil(size * 1.2); },

    sniperLog: function (isError, text) {
        if (isError) {
            console.error("sniper: " + text);
        } else {
            console.warn("sniper: " + text);
        }
        // A save problem is the player's business too.
        if (isError && text.startsWith("Prefs:")) {
            show("notice", text);
            setTimeout(() => { document.getElementById("notice").style.display = "none"; }, 10000);
        }
    },
    sniperStarted: function () {
        times.started = performance.now();
        document.getElementById("loading").style.display = "none";
        requestAnimationFrame(() => { times.firstFrame = performance.now(); });
    },
    sniperFailed: function (reason) {
        show("problem", "The game cannot run in this browser: " + reason);
    },
};

// Browsers start sound only from a gesture: the first touch, click or key resumes it.
function startSound() {
    if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state !== "running")
        AL.currentCtx.audioCtx.resume();
}
for (const event of ["touchend", "mousedown", "keydown"])
    window.addEventListener(event, startSound, { capture: true, passive: true });

window.addEventListener("error", (event) => show("problem", "The game stopped: " + event.message));
document.addEventListener("contextmenu", (event) => event.preventDefault());

// The module's three files lie gzipped beside the plain ones (sniper.wasm.gz, ...), so a
// server that compresses nothing still sends a small download. A server that decodes them
// on the way (Content-Encoding) hands over plain bytes; a browser without
// DecompressionStream, or a page without the .gz files, takes the plain ones.
function fetchUnpacked(name) {
    const plain = () => fetch(name).then((response) => {
        if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
        return response.arrayBuffer();
    });
    if (typeof DecompressionStream === "undefined") return plain();
    return fetch(name + ".gz").then(async (response) => {
        if (!response.ok) return plain();
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes.buffer;
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Response(stream).arrayBuffer();
    });
}

function loadGame() {
    const failed = (error) => show("problem", "The game could not be loaded: " + error.message);
    const wasm = fetchUnpacked("sniper.wasm");
    Module.instantiateWasm = (imports, receive) => {
        wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
            .then((made) => receive(made.instance, made.module), failed);
        return {};
    };
    // The runtime asks for the content package as it starts, so it starts once that is here.
    Promise.all([fetchUnpacked("sniper.data"), fetchUnpacked("sniper.js")]).then(([data, code]) => {
        times.downloaded = performance.now();
        let content = data;
        Module.getPreloadedPackage = () => {
            const handed = content;
            content = null;
            return handed;
        };
        const script = document.createElement("script");
        script.src = URL.createObjectURL(new Blob([code], { type: "text/javascript" }));
        document.body.appendChild(script);
    }, failed);
}
loadGame();

// What tests (and the curious) read the game through.
window.sniper = {
    state: () => Object.assign(JSON.parse(UTF8ToString(Module._sniper_state())),
                               { flushes: Module.sniperFlushes || 0 }),
    controls: () => JSON.parse(UTF8ToString(Module._sniper_controls())),
    text: (name) => JSON.parse(UTF8ToString(Module.ccall("sniper_text", "number", ["string"], [name]))),
    bot: (mode) => Module._sniper_bot(mode === "menus" ? 2 : mode ? 1 : 0),
    times: times,
    running: () => times.started !== undefined,
};
