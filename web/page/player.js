// The page around the player core: it draws what the core says and hands
// clicks and keys back. No rule of the game is decided here. Quest texts are
// only ever set as text, never parsed as markup.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  // The page's own words in the browser's language, once the engine is up.
  let tr = (ru) => ru;
  const info = JSON.parse($("kelto-info").textContent);
  // The engine and the media come in pieces (the browser paints between
  // them) and later in the page than this script: the first frame is drawn
  // before they are read, and they are read once the engine is there.
  function textOf(name) {
    return Array.from(document.getElementsByClassName(name), (e) => e.textContent).join("");
  }
  let mediaMap = null;
  function mediaNamed(name) {
    if (!mediaMap) {
      mediaMap = new Map();
      for (const m of JSON.parse(textOf("kelto-media"))) mediaMap.set(m.name, m);
    }
    return mediaMap.get(name);
  }

  const form = $("Form1");
  const memo = $("Memo");
  const memoCon = $("MemoCon");
  const img = $("img");
  const timerLabel = $("lblTimer");
  const actions = [1, 2, 3, 4, 5, 6].map((k) => $("lblA" + k));
  const params = [1, 2, 3, 4, 5, 6].map((k) => $("lblParam" + k));

  let started = false;
  let drawingFirst = false;  // the first frame, drawn before the engine is ready
  let busy = false;         // a call into the core is under way (maybe waiting in a box)
  let closeRequested = false;
  let closed = false;
  let boxesOpen = 0;
  let timer = null;
  let creditsTimer = null;
  const sounds = [null, null];

  function bytesOf(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64.trim());
    const text = atob(base64.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function dataUrl(m) { return "data:" + m.type + ";base64," + m.data; }

  // Wide screens: the desktop window, scaled to fit.
  function fit() {
    if (window.matchMedia("(max-width: 599px)").matches) {
      form.style.transform = "";
      $("frame").style.left = $("frame").style.top = "";
      return;
    }
    const scale = Math.min(window.innerWidth / 688, window.innerHeight / 447);
    form.style.transform = "scale(" + scale + ")";
    $("frame").style.left = Math.max(0, (window.innerWidth - 688 * scale) / 2) + "px";
    $("frame").style.top = Math.max(0, (window.innerHeight - 447 * scale) / 2) + "px";
  }
  window.addEventListener("resize", fit);
  fit();

  // ---- boxes: in-page dialogs; each returns a promise of the answer ----
  const icons = ["\u2139\uFE0F", "\u26A0\uFE0F", "\u26D4"];
  function box(title, text, icon, buttons, withInput, value) {
    return new Promise((resolve) => {
      ++boxesOpen;
      const overlay = document.createElement("div");
      overlay.className = "overlay";
      const win = document.createElement("div");
      win.className = "window box";
      win.setAttribute("role", "dialog");
      const caption = document.createElement("div");
      caption.className = "caption";
      caption.textContent = title;
      win.appendChild(caption);
      if (icon !== null) {
        const i = document.createElement("div");
        i.className = "icon";
        i.textContent = icons[icon] || "";
        win.appendChild(i);
      }
      const body = document.createElement("div");
      body.className = "text";
      body.textContent = text;
      win.appendChild(body);
      let field = null;
      if (withInput) {
        field = document.createElement("input");
        field.type = "text";
        field.value = value;
        win.appendChild(field);
      }
      const row = document.createElement("div");
      row.className = "buttons";
      const finish = (answer) => {
        overlay.remove();
        --boxesOpen;
        resolve(answer);
      };
      for (const [label, answer] of buttons) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = label;
        b.dataset.answer = String(answer);
        b.addEventListener("click", () => finish(answer === "input" ? field.value : answer));
        row.appendChild(b);
      }
      win.appendChild(row);
      overlay.appendChild(win);
      overlay.addEventListener("keydown", (e) => {
        e.stopPropagation();
        if (e.key === "Enter") { e.preventDefault(); row.firstChild.click(); }
        if (e.key === "Escape") { e.preventDefault(); row.lastChild.click(); }
      });
      $("boxes").appendChild(overlay);
      (field || row.firstChild).focus();
    });
  }

  // ---- sound ----
  function soundOpen(ch, name) {
    const m = mediaNamed(name);
    if (!m || !m.type.startsWith("audio/")) return false;
    soundClose(ch);
    sounds[ch] = new Audio(dataUrl(m));
    document.documentElement.dataset["sound" + ch] = name;
    return true;
  }
  function soundPlay(ch) {
    const a = sounds[ch];
    if (!a) return;
    a.currentTime = 0;
    const p = a.play();
    if (p) p.catch(() => {});
  }
  function soundStop(ch) { if (sounds[ch]) sounds[ch].pause(); }
  function soundClose(ch) {
    if (sounds[ch]) { sounds[ch].pause(); sounds[ch].removeAttribute("src"); }
    sounds[ch] = null;
  }

  // ---- credits ----
  let creditsLines = [];
  function drawCredits(top) {
    const c = $("titrImage").getContext("2d");
    c.fillStyle = "#000";
    c.fillRect(0, 0, 406, 333);
    c.fillStyle = "#fff";
    c.font = "11px Tahoma, 'DejaVu Sans', sans-serif";
    c.textBaseline = "top";
    creditsLines.forEach((line, i) => { if (line) c.fillText(line, 5, top + 20 * i); });
  }
  function showCredits(header, lines, interval) {
    creditsLines = lines.split("\n").slice(0, 20);
    // What the canvas shows, for readers that cannot see it.
    $("titrImage").textContent = creditsLines.join("\n");
    const wasHidden = $("TitrForm").hidden;
    $("TitrForm").hidden = false;
    $("titrCaption").textContent = header;
    if (wasHidden) $("BitBtn1").focus();
    if (creditsTimer !== null) clearInterval(creditsTimer);
    creditsTimer = null;
    // 0 gives no ticks; beyond what a browser timer holds is never in practice.
    if (interval > 0 && interval <= 0x7fffffff)
      creditsTimer = setInterval(() => drawCredits(Module._kelto_credits_tick()), interval);
  }
  $("BitBtn1").addEventListener("click", () => {
    if (creditsTimer !== null) clearInterval(creditsTimer);
    creditsTimer = null;
    $("TitrForm").hidden = true;
    Module._kelto_credits_closed();
  });

  // ---- closing ----
  function closeGame() {
    closed = true;
    if (timer !== null) clearInterval(timer);
    timer = null;
    if (creditsTimer !== null) clearInterval(creditsTimer);
    creditsTimer = null;
    soundClose(0);
    soundClose(1);
    $("frame").hidden = true;
    $("TitrForm").hidden = true;
    $("menu").hidden = true;
    $("closed").hidden = false;
    $("again").focus();
  }
  $("again").addEventListener("click", () => location.reload());

  // ---- calls into the core ----
  // A call that may wait in a box runs asynchronously; while one waits, a
  // timer tick runs inside that wait, as on the desktop.
  function call(name, ...args) {
    if (!started || closed) return Promise.resolve();
    if (busy) {
      if (name === "kelto_tick") Module["_" + name](...args);
      return Promise.resolve();
    }
    setBusy(true);
    return Module.ccall(name, null, args.map(() => "number"), args, { async: true }).then(() => {
      setBusy(false);
      if (closeRequested && !closed) closeGame();
    }, (error) => {
      setBusy(false);
      throw error;
    });
  }
  function setBusy(value) {
    busy = value;
    document.documentElement.dataset.busy = String(value);
  }
  function canChoose() {
    return started && !closed && !busy && boxesOpen === 0 && $("TitrForm").hidden && $("menu").hidden;
  }

  // A first-generation quest (.kt2) has four actions and no scripts.
  const kt2 = info.kind === "kt2";
  const chooseCall = kt2 ? "kelto_kt2_choose" : "kelto_action";
  actions.forEach((a, i) => a.addEventListener("click", () => { if (canChoose() && !a.disabled) call(chooseCall, i + 1); }));
  // Touch screens show no tooltips: a tap on an item shows its hint.
  params.forEach((label) => label.addEventListener("click", (e) => {
    const bubble = $("hintBubble");
    if (!label.title) return;
    e.stopPropagation();
    bubble.textContent = label.title;
    const r = label.getBoundingClientRect();
    bubble.hidden = false;
    bubble.style.left = Math.max(4, Math.min(r.left, window.innerWidth - bubble.offsetWidth - 4)) + "px";
    bubble.style.top = (r.bottom + 4) + "px";
  }));
  document.addEventListener("click", () => { $("hintBubble").hidden = true; });
  $("xpCon").addEventListener("change", () => { memoCon.hidden = !$("xpCon").checked; });

  function toggleMenu(x, y) {
    const menu = $("menu");
    if (!menu.hidden) { menu.hidden = true; return; }
    if (!canChoose()) return;
    menu.hidden = false;
    menu.style.left = Math.min(x, window.innerWidth - menu.offsetWidth - 4) + "px";
    menu.style.top = Math.min(y, window.innerHeight - menu.offsetHeight - 4) + "px";
    $("menuSave").focus();
  }
  $("menuButton").addEventListener("click", (e) => {
    const r = e.currentTarget.getBoundingClientRect();
    toggleMenu(r.left, r.bottom);
  });
  form.addEventListener("contextmenu", (e) => { e.preventDefault(); toggleMenu(e.clientX, e.clientY); });
  document.addEventListener("click", (e) => {
    if (!$("menu").hidden && !$("menu").contains(e.target) && e.target !== $("menuButton")) $("menu").hidden = true;
  });
  $("menuSave").addEventListener("click", () => { $("menu").hidden = true; if (canChoose()) call(kt2 ? "kelto_kt2_restart" : "kelto_save"); });
  $("menuLoad").addEventListener("click", () => { $("menu").hidden = true; if (canChoose()) call(kt2 ? "kelto_kt2_author" : "kelto_load"); });
  if (kt2) {
    $("menuSave").firstChild.textContent = "Начать заново";
    $("menuSave").lastChild.textContent = "Ctrl+R";
    $("menuLoad").firstChild.textContent = "Об авторе";
    $("menuLoad").lastChild.textContent = "F1";
    $("xpCon").hidden = true;
  }

  document.addEventListener("keydown", (e) => {
    if (boxesOpen > 0) return;
    if (e.key === "Escape" && !$("menu").hidden) { $("menu").hidden = true; return; }
    const ctrl = e.ctrlKey || e.metaKey;
    if (kt2 && ((ctrl && (e.key === "r" || e.key === "R")) || e.key === "F1")) {
      e.preventDefault();
      if (canChoose()) call(e.key === "F1" ? "kelto_kt2_author" : "kelto_kt2_restart");
      return;
    }
    if (!kt2 && ctrl && !e.altKey && (e.key === "s" || e.key === "S" || e.key === "l" || e.key === "L")) {
      e.preventDefault();
      if (canChoose()) call(e.key.toLowerCase() === "s" ? "kelto_save" : "kelto_load");
      return;
    }
    if (ctrl || e.altKey || e.shiftKey) return;
    const k = "123456".indexOf(e.key) + 1;
    if (k > 0 && canChoose()) {
      e.preventDefault();
      const a = actions[k - 1];
      if (!a.hidden && !a.disabled) call(chooseCall, k);
    }
  });

  const saveKey = "kelto-save:" + info.title;

  // ---- what the core calls ----
  const view = {
    setDescription(text, focus) {
      memo.textContent = text;
      if (!drawingFirst) memo.scrollTop = 0;
      if (focus && started) memo.focus({ preventScroll: true });
    },
    appendDescription(text) {
      memo.appendChild(document.createTextNode(text));
      if (!drawingFirst) memo.scrollTop = memo.scrollHeight;
    },
    setAction(k, caption) {
      actions[k - 1].textContent = caption;
      actions[k - 1].hidden = caption === "";
    },
    setActionEnabled(k, enabled) { actions[k - 1].disabled = !enabled; },
    setInventory(k, caption) { params[k - 1].textContent = caption; },
    setHint(k, hint) {
      if (hint) params[k - 1].title = hint; else params[k - 1].removeAttribute("title");
    },
    clearPicture() { img.hidden = true; img.removeAttribute("src"); },
    hasPicture(name) {
      const m = mediaNamed(name);
      return !!m && m.type.startsWith("image/");
    },
    showPicture(name) {
      const m = mediaNamed(name);
      if (!m || !m.type.startsWith("image/")) return false;
      img.src = dataUrl(m);
      img.hidden = false;
      return true;
    },
    setTitle(title) { document.title = title; },
    kt2Screen(screen) {
      // The highlight words in red, every piece added as text.
      const red = new Uint8Array(screen.description.length);
      for (const [from, to] of screen.marks) red.fill(1, from, Math.min(to, red.length));
      memo.textContent = "";
      for (let at = 0; at < red.length;) {
        let end = at;
        while (end < red.length && red[end] === red[at]) ++end;
        const piece = screen.description.slice(at, end);
        if (red[at]) {
          const span = document.createElement("span");
          span.className = "word";
          span.textContent = piece;
          memo.appendChild(span);
        } else {
          memo.appendChild(document.createTextNode(piece));
        }
        at = end;
      }
      memo.scrollTop = 0;
      actions.forEach((a, i) => {
        const act = screen.actions[i];
        a.textContent = act ? (i + 1) + ". " + act.caption : "";
        a.hidden = !act || act.caption === "";
        a.disabled = !act || !act.usable;
        if (act && !act.usable && act.why) a.title = act.why; else a.removeAttribute("title");
      });
      params.forEach((p, i) => { p.textContent = screen.inventory[i] || ""; });
      if (!screen.picture || !this.showPicture(screen.picture)) this.clearPicture();
    },
    clearConsole() { memoCon.textContent = ""; },
    appendConsole(code) {
      memoCon.appendChild(document.createTextNode((memoCon.textContent ? "\n" : "") + code));
      memoCon.scrollTop = memoCon.scrollHeight;
    },
    message(title, text, icon) { return box(title, text, icon, [["OK", true]], false, ""); },
    input(caption, prompt, value) { return box(caption, prompt, null, [["OK", "input"], [tr("Отмена"), null]], true, value); },
    question(title, text, okCancel) {
      return box(title, text, null, okCancel ? [["OK", true], [tr("Отмена"), false]] : [[tr("Да"), true], [tr("Нет"), false]], false, "");
    },
    requestClose() { closeRequested = true; if (!busy && started) closeGame(); },
    startTimer() {
      if (timer === null) timer = setInterval(() => call("kelto_tick"), 1000);
    },
    stopTimer() { if (timer !== null) clearInterval(timer); timer = null; },
    setTimerVisible(visible) { timerLabel.hidden = !visible; },
    setTimerCaption(caption) { timerLabel.textContent = caption; },
    soundOpen, soundPlay, soundStop, soundClose,
    showCredits,
    saveName() { return info.title + ".save"; },
    storeSave(bytes) {
      try { localStorage.setItem(saveKey, bytes); return true; } catch (e) { return false; }
    },
    readSave() {
      try { return localStorage.getItem(saveKey); } catch (e) { return null; }
    },
  };

  // The engine is stored packed; the browser unpacks it and compiles it
  // while it unpacks.
  function engineStream() {
    return new Blob([bytesOf(textOf("kelto-wasm"))]).stream().pipeThrough(new DecompressionStream("gzip"));
  }
  function instantiateEngine(imports) {
    const response = new Response(engineStream(), { headers: { "Content-Type": "application/wasm" } });
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
  }
  window.Module = {
    view,
    instantiateWasm(imports, receive) {
      // Unpacking and compiling the engine keeps the browser busy: the first
      // location, drawn above, reaches the screen before it starts.
      const load = () => instantiateEngine(imports).then((result) => receive(result.instance, result.module));
      if (Array.isArray(first)) requestAnimationFrame(() => setTimeout(load, 0));
      else load();
      return {};
    },
    onRuntimeInitialized() {
      // The page's own words follow the browser's language, through the
      // engine's one table; the quest's texts stay the author's.
      Module.ccall("kelto_set_language", null, ["string"], [navigator.language || ""]);
      tr = (ru) => Module.ccall("kelto_tr", "string", ["string"], [ru]);
      for (const id of ["Label1", "menuSave", "menuLoad", "closedText", "again"]) {
        const node = $(id).firstChild;
        node.textContent = tr(node.textContent);
      }
      for (const id of ["xpCon", "menuButton"]) $(id).title = tr($(id).title);
      mediaNamed("");
      for (const name of mediaMap.keys()) Module.ccall("kelto_add_media", null, ["string"], [name]);
      const quest = bytesOf($("kelto-quest").textContent);
      const at = Module._malloc(quest.length || 1);
      Module.HEAPU8.set(quest, at);
      const ok = Module.ccall(kt2 ? "kelto_kt2_start" : "kelto_start", "number", ["number", "number", "string"],
                              [at, quest.length, info.title]);
      if (kt2) document.title = info.title + " \u2014 ktplayer";
      Module._free(at);
      started = ok === 1;
      if (!started) $("frame").hidden = true;
      document.documentElement.dataset.ready = started ? "game" : "failed";
      markFirstFrame();
      if (closeRequested) closeGame();
    },
  };

  // When the first location reaches the screen (the benchmarks read it).
  function markFirstFrame() {
    requestAnimationFrame(() => {
      if (!document.documentElement.dataset.firstFrame) document.documentElement.dataset.firstFrame = performance.now();
    });
  }
  // The first location as the publisher's run of this same view drew it:
  // shown while the engine loads, which then starts the quest and draws it
  // again over it. Pictures wait for the engine.
  const drawing = ["setDescription", "appendDescription", "setAction", "setActionEnabled", "setInventory", "setHint",
                   "clearPicture", "setTitle", "setTimerVisible", "setTimerCaption"];
  const first = kt2 ? null : JSON.parse($("kelto-first").textContent);
  if (Array.isArray(first)) {
    // Nothing is scrolled yet: the frame is drawn without asking the browser
    // to lay the page out before its first paint.
    drawingFirst = true;
    for (const [name, ...args] of first) if (drawing.includes(name)) view[name](...args);
    drawingFirst = false;
    markFirstFrame();
  }
})();
