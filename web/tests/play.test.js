// The page played as a phone player plays it: by touch, in a real browser (Chromium,
// headless, software WebGL 2), from the first launch to a won mission and a reload.
// Run by scripts/web-test.sh, which builds the page and serves it on 127.0.0.1.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const URL = process.env.SNIPER_PAGE_URL || "http://127.0.0.1:8720/index.html";
const SHOTS = process.env.SNIPER_SHOT_DIR || path.join(__dirname, "..", "..", "build", "web", "shots");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let browser, page, touch;
const problems = [];  // uncaught errors and console errors nobody expected
let expectedErrors = [];
// What the game logs at error level by design (diagnostics, not faults).
const DESIGN_ERRORS = ["Rewarded_Called", "Big Banner Called for loading", "open chapter 3...",
    "chapter 4 open....", "chapter 4 opening....", "chapter 5 open...", "chapter 6 open...",
    "SelectedMap: ", "LevelSelected: ", "zoom gun on", "gun zooming", "gun zoomout",
    "i am in gameplay", "game over.....", "i am close claim gun"];

async function openPage() {
    page = await browser.newPage();
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true, isLandscape: true });
    page.on("pageerror", (error) => problems.push("uncaught: " + error.message));
    page.on("console", (message) => {
        if (message.type() !== "error") return;
        const text = message.text();
        const designed = DESIGN_ERRORS.some((line) => text.startsWith("sniper: " + line));
        if (!designed && !expectedErrors.some((expected) => text.includes(expected)))
            problems.push(text);
    });
    touch = await page.target().createCDPSession();
}

async function boot() {
    await page.goto(URL);
    await page.waitForFunction("window.sniper && window.sniper.running()", { timeout: 60000 });
}

const state = () => page.evaluate("window.sniper.state()");
const controls = () => page.evaluate("window.sniper.controls()");
const textOf = (name) => page.evaluate((n) => window.sniper.text(n), name);

async function until(what, check, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error("timed out waiting for " + what);
        await sleep(100);
    }
}

// The control of that name (or passing the test) once it is on screen.
function control(match, seconds = 20) {
    const test = typeof match === "string" ? (c) => c.name === match : match;
    return until("control " + match, async () => (await controls()).find(test), seconds);
}
const centre = (c) => ({ x: c.rect[0] + c.rect[2] / 2, y: c.rect[1] + c.rect[3] / 2 });

// Touch events as a phone sends them: every finger down at once is listed in each event.
async function fingers(type, points) {
    await touch.send("Input.dispatchTouchEvent", {
        type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4 })),
    });
}
async function tap(name) {
    const at = centre(await control(name));
    await fingers("touchStart", [{ ...at, id: 1 }]);
    await sleep(60);
    await fingers("touchEnd", []);
    await sleep(300);
}

// Distinct colours in a screenshot (pixels sampled on a grid), from the PNG's bytes.
function colourCount(png) {
    const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
    let at = 8;
    const chunks = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString("ascii", at + 4, at + 8);
        if (type === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(chunks));
    const bytesPerPixel = png[25] === 6 ? 4 : 3, stride = width * bytesPerPixel + 1;
    // Undo the row filters, then sample.
    const rows = [];
    let previous = Buffer.alloc(stride - 1);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * stride], line = Buffer.from(raw.subarray(y * stride + 1, (y + 1) * stride));
        for (let i = 0; i < line.length; i++) {
            const left = i >= bytesPerPixel ? line[i - bytesPerPixel] : 0, up = previous[i];
            const upLeft = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
            const paeth = () => {
                const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            };
            const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
            line[i] = (line[i] + add) & 255;
        }
        rows.push(line);
        previous = line;
    }
    const colours = new Set();
    for (let y = 0; y < height; y += 8)
        for (let x = 0; x < width; x += 8) {
            const i = x * bytesPerPixel;
            colours.add((rows[y][i] << 16) | (rows[y][i + 1] << 8) | rows[y][i + 2]);
        }
    return colours.size;
}

async function screenshot(name) {
    const file = path.join(SHOTS, name + ".png");
    const png = await page.screenshot({ path: file });
    return colourCount(Buffer.from(png));
}

before(async () => {
    fs.mkdirSync(SHOTS, { recursive: true });
    browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--autoplay-policy=no-user-gesture-required"],
    });
    await openPage();
});

after(async () => {
    if (browser) await browser.close();
});

test("the first launch shows the consent popup; taps confirm it and reach the menu", async () => {
    await boot();
    assert.equal((await state()).scene, "StartUp");
    await tap("IAcceptButton");
    await tap("AfterOkButton");
    await until("the menu", async () => (await state()).scene === "MainMenu", 30);
    await control("ChaptersButton");
    await sleep(1500);  // the menu's start-up (banner, preload) runs
    assert.ok(await screenshot("menu") > 20, "the menu is drawn in more than a few colours");
    // The module came in gzipped whatever the server does (bytes received, by file name).
    const downloads = Object.fromEntries(await page.evaluate(() => performance
        .getEntriesByType("resource").filter((entry) => entry.name.startsWith("http"))
        .map((entry) => [new URL(entry.name).pathname.split("/").pop(), entry.encodedBodySize])));
    for (const file of ["sniper.wasm", "sniper.data", "sniper.js"]) {
        assert.ok(downloads[file + ".gz"] > 0, file + ".gz was fetched");
        assert.equal(downloads[file], undefined, file + " was not fetched plain");
    }
    const times = await page.evaluate("window.sniper.times");
    const started = { firstFrameMs: Math.round(times.firstFrame),
                      menuMs: Math.round((await state()).menuShownAt), downloads };
    fs.writeFileSync(path.join(SHOTS, "start-times.json"), JSON.stringify(started) + "\n");
});

// As a player at a keyboard: the arrows walk the highlight towards the button (the way
// it lies from the highlighted one) and Return presses it.
async function keyTo(name) {
    for (let step = 0; step < 10; ++step) {
        const focused = (await state()).focused;
        if (focused === name) return;
        const list = await controls();
        const at = list.find((c) => c.name === focused), goal = list.find((c) => c.name === name);
        let key = "ArrowDown";  // the first press shows the highlight
        if (at && goal) {
            const dx = centre(goal).x - centre(at).x, dy = centre(goal).y - centre(at).y;
            key = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? "ArrowRight" : "ArrowLeft")
                                              : (dy > 0 ? "ArrowDown" : "ArrowUp");
        }
        await page.keyboard.press(key);
        await sleep(150);
    }
    assert.fail("the highlight never reached " + name + ": it is on " + (await state()).focused);
}

test("by keys alone: the arrows and Return open the chapter map and leave it, Escape asks to quit", async () => {
    const shown = async (name) => (await controls()).some((c) => c.name === name);
    await keyTo("ChaptersButton");
    await screenshot("menu-keys");
    await page.keyboard.press("Enter");
    await control("Map1_Level1");
    await keyTo("MapBackButton");
    await page.keyboard.press("Enter");
    await until("the menu again", async () =>
        (await shown("ChaptersButton")) && !(await shown("Map1_Level1")));
    // Escape is the menu's back key: here it asks whether to quit (an interstitial may
    // come with it: its close has the highlight then); No by keys stays.
    await page.keyboard.press("Escape");
    await until("the exit question", async () => {
        const focused = (await state()).focused;
        if (["YesButton", "NoButton"].includes(focused)) return true;
        if (focused === "") await page.keyboard.press("Enter");
        await sleep(400);
        return false;
    }, 30);
    await keyTo("NoButton");
    await page.keyboard.press("Enter");
    await until("the exit question closed", async () => shown("ChaptersButton"));
});

test("the language switch to Arabic shows Arabic text", async () => {
    await tap("OptionsButton");
    await tap("Language_Arabic");
    const label = await until("an Arabic label", async () => {
        const text = await textOf("ChaptersButtonLabel");
        return /[\u0600-\u06FF]/.test(text) && text;
    });
    assert.notEqual(label, "Chapters");
    await screenshot("menu-arabic");
    await tap("OptionsCloseButton");
});

test("a rewarded video on the menu pays coins", async () => {
    const before = (await state()).coins;
    await tap("FreeCoinsButton");
    await tap("FreeCoinsWatchButton");
    const paid = await until("the coins paid", async () => {
        const now = await state();
        return now.coins > before && now;
    }, 30);
    assert.ok(paid.coins > before);
});

test("by touch: the chapter map, chapter 1 level 1, and the mission starts", async () => {
    await tap("ChaptersButton");
    await tap("Map1_Level1");
    await tap(await control("FakeLoadingClose", 30).then((c) => c.name));
    await until("the mission", async () => (await state()).scene === "DustEnvironment", 60);
    await control((c) => c.kind === "joystick" && c.axis === "Mouse X", 60);
    await sleep(2500);  // the mission's opening moments
});

test("a drag on the look area turns the view", async () => {
    const look = centre(await control((c) => c.kind === "joystick" && c.axis === "Mouse X"));
    const startYaw = (await state()).yaw;
    await fingers("touchStart", [{ ...look, id: 1 }]);
    for (let step = 1; step <= 10; step++) {
        await fingers("touchMove", [{ x: look.x + step * 6, y: look.y, id: 1 }]);
        await sleep(50);
    }
    await sleep(300);
    const turned = (await state()).yaw;
    await fingers("touchEnd", []);
    const delta = ((turned - startYaw + 540) % 360) - 180;
    assert.ok(Math.abs(delta) > 1, `the yaw moved by ${delta} degrees`);
});

test("the zoom slider follows a drag", async () => {
    await tap("Zoom");  // the scope comes up with its slider
    await control((c) => c.kind === "slider");
    await sleep(1500);  // once the scope has zoomed in
    const slider = await control((c) => c.kind === "slider");
    const before = (await state()).fov;
    const [x, y, w, h] = slider.rect;
    // Along the slider's long side, from its middle towards the closer view (its far end
    // is the scope's widest view, where the scope comes down).
    const from = { x: x + w / 2, y: y + h / 2 };
    const to = w >= h ? { x: x + w * 0.15, y: y + h / 2 } : { x: x + w / 2, y: y + h * 0.85 };
    // Read at every step, while the finger is still down.
    await fingers("touchStart", [{ ...from, id: 1 }]);
    const seen = [], fovs = [];
    for (let step = 1; step <= 8; step++) {
        await fingers("touchMove", [{ x: from.x + ((to.x - from.x) * step) / 8,
                                      y: from.y + ((to.y - from.y) * step) / 8, id: 1 }]);
        await sleep(80);
        const now = (await controls()).find((c) => c.name === slider.name);
        if (now) seen.push(now.value);
        fovs.push((await state()).fov);
    }
    await fingers("touchEnd", []);
    assert.ok(seen.some((value) => value !== slider.value),
              `the slider's value followed the finger (${slider.value} then ${seen})`);
    assert.ok(fovs.some((fov) => fov !== before), `the view zoomed (${before} then ${fovs})`);
});

test("a second finger fires while the first holds the look area, which keeps turning", async () => {
    const look = centre(await control((c) => c.kind === "joystick" && c.axis === "Mouse X"));
    const fire = centre(await control("FireButton"));
    const first = await state();
    await fingers("touchStart", [{ ...look, id: 1 }]);
    await fingers("touchMove", [{ x: look.x + 20, y: look.y, id: 1 }]);
    await fingers("touchStart", [{ x: look.x + 20, y: look.y, id: 1 }, { ...fire, id: 2 }]);
    await sleep(400);
    await fingers("touchEnd", [{ x: look.x + 20, y: look.y, id: 1 }]);
    const middle = await state();
    for (let step = 1; step <= 6; step++) {
        await fingers("touchMove", [{ x: look.x + 20 + step * 8, y: look.y, id: 1 }]);
        await sleep(50);
    }
    await sleep(200);
    const last = await state();
    await fingers("touchEnd", []);
    assert.ok(middle.shots > first.shots, "the second finger fired");
    assert.ok(await screenshot("mission") > 20, "the mission is drawn in more than a few colours");
    const delta = ((last.yaw - middle.yaw + 540) % 360) - 180;
    assert.ok(Math.abs(delta) > 0.5, `the first finger still turns the view (${delta} degrees)`);
});

test("the mission is won and the coins are paid", async () => {
    const coinsBefore = (await state()).coins;
    // The built-in bot aims and fires by touch, through the page's touch input like a
    // finger; the player then taps through the results.
    await page.evaluate("window.sniper.bot(true)");
    await until("the mission won", async () => (await state()).outcome === "won", 240);
    await page.evaluate("window.sniper.bot(false)");
    await tap(await control("FakeLoadingClose", 60).then((c) => c.name));
    const paid = await until("the coins paid", async () => {
        const now = await state();
        return now.coins > coinsBefore && now;
    }, 30);
    assert.ok(paid.unlocked[0] >= 2, "the next level is unlocked");
    await control("Next");
    assert.ok(await screenshot("won") > 20, "the results are drawn in more than a few colours");
});

test("a reload keeps the coins, the consent and the language", async () => {
    const saved = await state();
    await until("the saves stored", async () => (await state()).flushes > 0);
    await sleep(500);
    await boot();
    await until("the menu again", async () => (await state()).scene === "MainMenu", 30);
    const reloaded = await state();
    assert.ok(saved.coins > 500, "the run earned coins");
    assert.ok(saved.unlocked[0] >= 2, "the won mission unlocked the next level");
    assert.equal(reloaded.coins, saved.coins);
    assert.deepEqual(reloaded.unlocked, saved.unlocked);
    // Consent and the language were kept too: the menu came up in Arabic without the popup.
    await until("the menu in Arabic", async () => /[\u0600-\u06FF]/.test(await textOf("ChaptersButtonLabel")), 10);
    // The level the win unlocked can be opened on the chapter map.
    await tap("ChaptersButton");
    await control("Map1_Level2", 10);
});

test("a save damaged in storage is set aside with the message", async () => {
    await page.evaluate(() => new Promise((resolve, reject) => {
        Module.pauseMainLoop();  // the game writes nothing more before the reload
        FS.writeFile("/save/prefs.sqlite", "this is not a database".repeat(300));
        FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    expectedErrors = ["damaged save"];
    await boot();
    const notice = await until("the message", () => page.evaluate(() => {
        const element = document.getElementById("notice");
        return element.style.display === "block" && element.textContent;
    }));
    assert.match(notice, /damaged save .*set aside as/);
    const kept = await page.evaluate(() => FS.readdir("/save").filter((name) => name.includes(".damaged")));
    assert.equal(kept.length, 1, "the damaged bytes are kept beside the new store");
    const fresh = await state();
    assert.equal(fresh.coins, 0);
    assert.equal(fresh.scene, "StartUp", "a fresh store starts from the consent popup");
    expectedErrors = [];
});

test("no uncaught error or unexpected console error during the run", () => {
    assert.deepEqual(problems, []);
});
