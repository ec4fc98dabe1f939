// The page's part of Quotientling: it hands what the user does to the window
// model of the core (quotientling.wasm) and carries out the steps of its
// answers on the page's elements, as the desktop programs do on their
// controls. What it does by itself is what a page must do in place of a
// platform's widgets: the decimals box's list, the scale, the touch areas,
// and typing the keys held while the core loads.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const form1 = $("Form1");
  const client = form1.querySelector(".client");
  const edit1 = $("Edit1");
  const rundenCB = $("rundenCB");
  const rundenBox = $("rundenCB-box");
  const dezimal = $("dezimal");
  const dezimalList = $("dezimal-list");
  const dezimalItems = Array.from(dezimalList.children);
  const textRT = $("textRT");
  const detailsBtn = $("detailsBtn");
  const details = $("GroupBox3");
  const aboutBox = $("AboutBox");
  const errorBox = $("errorBox");
  const announcer = $("announcer");

  let core = null;       // the compiled core
  let model = null;      // core.MainWindow: what the window shows and does
  let settings = null;   // texts and settings of the build, from the core
  let info = null;       // core.InfoWindow: where it is, where the keyboard goes from it

  // --- Keys, as the browser reports them, in the core's terms.

  function keyOf(event) {
    const named = { Backspace: "Backspace", Delete: "Delete", Enter: "Enter" }[event.key] || "";
    // A key that types one character names it; "Dead", "ArrowLeft" and the
    // like type nothing.
    const text = !named && Array.from(event.key).length === 1 ? event.key : "";
    return { name: named, text, key: event.key === " " ? "Space" : event.key, shift: event.shiftKey,
             control: event.ctrlKey, alt: event.altKey, meta: event.metaKey };
  }

  // The control of the main window that has the keyboard, by the layout's
  // name ("" for none).
  function focusedControl() {
    const focused = document.activeElement;
    return focused && focused !== document.body && form1.contains(focused) ? focused.id : "";
  }

  const composing = (event) => event.isComposing || event.keyCode === 229;

  // Positions: the core counts characters, the browser UTF-16 units.
  const charactersBefore = (text, position) => Array.from(text.slice(0, position)).length;
  const unitsBefore = (text, characters) => Array.from(text).slice(0, characters).join("").length;

  function inputs() {
    return [edit1.value, dezimal.value, rundenCB.checked];
  }

  // --- Carrying out the model's answers.

  function focusGradeInput() {
    // When the input has the keyboard already, caret and selection stay;
    // entered from another control, all of it is selected.
    if (document.activeElement === edit1) return;
    edit1.focus({ preventScroll: true });
    edit1.select();
  }

  function setCurrentItem(item) {
    dezimal.dataset.currentItem = String(item);
    dezimalItems.forEach((option, i) => option.setAttribute("aria-selected", String(i === item)));
  }

  function showDetails(flat, clientHeight) {
    detailsBtn.classList.toggle("flat", flat);
    detailsBtn.setAttribute("aria-pressed", String(flat));
    client.style.height = clientHeight + "px";
    // Below the compact window's edge: out of sight already, and so out of
    // what a reader finds as well.
    details.hidden = !flat;
    layOutTouchAreas(form1);
  }

  // The tool tip shows over the switch and its caption; readers have it as
  // the switch's description, as the desktop's give its tool tip.
  function setRoundingHint(hint) {
    rundenBox.title = hint;
    rundenCB.setAttribute("aria-description", hint);
  }

  function announce(text) {
    announcer.textContent = text;
  }

  // The error box: modal, captioned with the program's title. What the
  // answer holds after it is done once the box is closed, with the keyboard
  // back where it was.
  function showError(text) {
    const focused = document.activeElement;
    const selection = focused && "selectionStart" in focused && focused.selectionStart !== null
      ? [focused.selectionStart, focused.selectionEnd, focused.selectionDirection] : null;
    $("errorBox-text").textContent = text;
    return new Promise((resolve) => {
      errorBox.addEventListener("close", () => {
        if (focused && focused.isConnected) {
          focused.focus({ preventScroll: true });
          if (selection) focused.setSelectionRange(...selection);
        }
        resolve();
      }, { once: true });
      errorBox.showModal();
      layOutTouchAreas(errorBox);
      $("errorBox-ok").focus();
    });
  }

  function showInfo() {
    // Its size is known once it is laid out, still out of sight.
    const wasHidden = aboutBox.hidden;
    aboutBox.style.visibility = "hidden";
    aboutBox.hidden = false;
    const box = aboutBox.getBoundingClientRect();
    aboutBox.hidden = wasHidden;
    aboutBox.style.visibility = "";
    applyInfo(info.shown(window.innerWidth, window.innerHeight, Math.round(box.width), Math.round(box.height)));
  }

  function applyInfo(answer) {
    for (const step of answer.steps) {
      switch (step.effect) {
        case "MoveWindow": moveAbout(answer.x, answer.y); break;
        case "ShowWindow": aboutBox.hidden = false; layOutTouchAreas(aboutBox); break;
        case "HideWindow": aboutBox.hidden = true; break;
        case "FocusControl": $(step.control).focus(); break;
        case "PressOKButton": $("AboutBox-OKButton").click(); break;
        case "ReturnKeyboard": returnKeyboard($(answer.mainControl)); break;
      }
    }
  }

  // The browser's print dialog prints the page itself: its printer is
  // looked up by the dialog, and whether it printed or was cancelled the
  // page is not told. Its close is taken as the job handed over.
  function applyPrint(answer) {
    switch (answer.step) {
      case "LookUpPrinter": applyPrint(model.printerFound()); break;
      case "ShowPrintDialog":
        textRT.textContent = answer.report;
        window.print();
        applyPrint(model.printDialogClosed(true));
        break;
      case "HandOverJob": applyPrint(model.jobHandedOver("")); break;
      case "ShowError": showError(answer.text); break;
    }
  }

  async function copyReport(text) {
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) throw new Error("no clipboard");
      await navigator.clipboard.writeText(text);
    } catch (refusal) {
      apply(model.copyFinished(settings.clipboardRefused));
      return;
    }
    apply(model.copyFinished(""));
  }

  async function apply(answer) {
    for (const step of answer.steps) {
      switch (step.effect) {
        case "EmptyGradeInput": edit1.value = ""; break;
        case "ChooseDecimalsItem": setCurrentItem(step.item); dezimal.value = step.text; break;
        case "SetDecimalsText": {
          dezimal.value = step.text;
          const caret = unitsBefore(step.text, step.caret);
          dezimal.setSelectionRange(caret, caret);
          break;
        }
        case "SetRoundingHint": setRoundingHint(step.hint); break;
        case "FocusGradeInputSelectAll": focusGradeInput(); break;
        case "ShowDisplay": {
          const display = $(step.display);
          if (display.textContent !== step.text) display.textContent = step.text;
          display.setAttribute("aria-label", step.accessibleName);
          break;
        }
        case "ShowReport": textRT.textContent = step.text; break;
        case "Announce": announce(step.text); break;
        case "ShowError": await showError(step.text); break;
        case "ShowDetails": showDetails(step.flat, step.clientHeight); break;
        case "ShowInfoWindow": showInfo(); break;
        case "CopyReport": copyReport(step.text); break;
      }
    }
  }

  // --- The grade input (Edit1).

  function edit1Change() {
    apply(model.inputChanged(...inputs()));
  }

  let composition = null;  // the input as a composition found it

  function edit1BeforeInput(event) {
    switch (event.inputType) {
      case "insertText": {
        // Typed by a key or an on-screen keyboard: each character goes
        // through the key rule, and each grade counts in its tally.
        const accepted = model.gradeTextCommitted(event.data || "").text;
        if (accepted === event.data) return;
        event.preventDefault();
        if (accepted) {
          edit1.setRangeText(accepted, edit1.selectionStart, edit1.selectionEnd, "end");
          edit1Change();
        }
        break;
      }
      case "insertFromDrop":
        // Text arrives by typing, the context menu or the clipboard keys only.
        event.preventDefault();
        break;
    }
  }

  function edit1CompositionStart() {
    composition = { value: edit1.value, start: edit1.selectionStart, end: edit1.selectionEnd };
  }

  function edit1CompositionEnd(event) {
    // Dead keys, on-screen keyboards and input methods hand over finished
    // text: each character of it is typed as a key would type it, and what
    // the method showed while composing goes.
    const before = composition || { value: edit1.value, start: edit1.selectionStart, end: edit1.selectionEnd };
    composition = null;
    const accepted = model.gradeTextCommitted(event.data || "").text;
    edit1.value = before.value;
    edit1.setSelectionRange(before.start, before.end);
    if (accepted) edit1.setRangeText(accepted, before.start, before.end, "end");
    if (edit1.value !== before.value || accepted) edit1Change();
  }

  function edit1Input(event) {
    if (event.isComposing || composition) return;
    edit1Change();
  }

  // How the keyboard is coming into the grade input, for its focus event;
  // "Program" when nothing else told.
  let entry = "Program";
  // The keyboard given back, caret and selection as they were: no new entry.
  let returning = false;

  function edit1PointerDown(event) {
    if (event.button === 0) {
      // Told by the focus event this press brings, or by none when the
      // field has the keyboard already: then the release forgets it.
      entry = "LeftClick";
      return;
    }
    // The field takes the keyboard from here, so no press of another button
    // places the caret first.
    event.preventDefault();
    if (document.activeElement === edit1) return;
    entry = "OtherPointerButton";
    edit1.focus();
  }

  function edit1Enter() {
    const how = entry;
    entry = "Program";
    if (returning) return;
    if (model && model.gradeInputEntered(how).step === "SelectAll") edit1.select();
  }

  function returnKeyboard(control) {
    if (!control) return;
    returning = true;
    try {
      control.focus({ preventScroll: true });
    } finally {
      returning = false;
    }
  }

  function edit1Click(event) {
    // The field has the keyboard from the start, but on a touch screen
    // without the on-screen keyboard: the tap that brings it up is no left
    // mouse click, so while the start text shows it stays selected and the
    // first digit replaces it. Later taps place the caret as a click does.
    if (event.pointerType && event.pointerType !== "mouse" && edit1.value === edit1.defaultValue) edit1.select();
  }

  // --- The decimals box (dezimal): a text field of one character with a list.

  const listOpen = () => !dezimalList.hidden;
  const currentItem = () => Number(dezimal.dataset.currentItem);

  function openList() {
    // The list hangs below the box, over the window's edge if need be: it
    // lives outside the window, placed where the box is now.
    const box = $("dezimal-box").getBoundingClientRect(), scale = currentScale();
    dezimalList.style.left = box.left / scale + "px";
    dezimalList.style.top = box.bottom / scale + "px";
    dezimalList.style.width = box.width / scale + "px";
    dezimalList.hidden = false;
    // Without room below, it opens above the box, as the desktop's does.
    const height = dezimalList.getBoundingClientRect().height;
    if (box.bottom + height > window.innerHeight && box.top - height >= 0)
      dezimalList.style.top = (box.top - height) / scale + "px";
    dezimal.setAttribute("aria-expanded", "true");
    highlight(Math.max(0, currentItem()));
  }

  function dropPressed(event) {
    event.preventDefault();
    dezimal.focus();
    if (listOpen()) closeList(); else openList();
  }

  function closeList() {
    dezimalList.hidden = true;
    dezimal.setAttribute("aria-expanded", "false");
    dezimal.removeAttribute("aria-activedescendant");
    dezimalItems.forEach((option) => option.classList.remove("highlighted"));
  }

  let highlighted = -1;

  function highlight(item) {
    highlighted = Math.min(dezimalItems.length - 1, Math.max(0, item));
    dezimalItems.forEach((option, i) => option.classList.toggle("highlighted", i === highlighted));
    dezimal.setAttribute("aria-activedescendant", dezimalItems[highlighted].id);
  }

  function chooseItem(item) {
    if (item < 0 || item >= dezimalItems.length) return;
    setCurrentItem(item);
    apply(model.decimalsItemChosen(item, ...inputs()));
  }

  function field() {
    const start = dezimal.selectionStart, end = dezimal.selectionEnd, text = dezimal.value;
    const caret = dezimal.selectionDirection === "backward" ? start : end;
    return {
      selectionStart: charactersBefore(text, start),
      selectionLength: charactersBefore(text, end) - charactersBefore(text, start),
      caret: charactersBefore(text, caret),
      currentItem: currentItem(),
    };
  }

  function dezimalKey(key, event) {
    const answer = model.decimalsKeyPressed(key, field(), ...inputs());
    if (!answer.keyUsed) return false;
    if (event) event.preventDefault();
    apply(answer);
    return true;
  }

  function dezimalKeyDown(event) {
    if (composing(event)) return;
    const plain = !event.ctrlKey && !event.metaKey;
    if (listOpen()) {
      switch (event.key) {
        case "ArrowDown": highlight(highlighted + 1); break;
        case "ArrowUp": highlight(highlighted - 1); break;
        case "Home": highlight(0); break;
        case "End": highlight(dezimalItems.length - 1); break;
        case "Enter": closeList(); chooseItem(highlighted); break;
        case "Escape": closeList(); break;  // the list takes Escape: no clearing
        default: return;
      }
      event.preventDefault();
      event.stopPropagation();
      return;
    }
    if ((event.key === "ArrowDown" && event.altKey) || event.key === "F4") {
      event.preventDefault();
      openList();
      return;
    }
    if (plain && !event.altKey) {
      // Home and End are the text field's own, as in the desktop's box.
      const steps = { ArrowDown: 1, ArrowUp: -1, PageDown: dezimalItems.length, PageUp: -dezimalItems.length };
      if (event.key in steps) {
        event.preventDefault();
        const from = currentItem();
        const to = Math.min(dezimalItems.length - 1, Math.max(0, from + steps[event.key]));
        if (to !== from || dezimal.value !== dezimalItems[to].textContent) chooseItem(to);
        return;
      }
    }
    dezimalKey(keyOf(event), event);
  }

  function dezimalBeforeInput(event) {
    if (event.inputType === "insertFromDrop") {
      event.preventDefault();
    } else if (event.inputType === "insertText") {
      // An on-screen keyboard's character, which its keydown did not name.
      dezimalKey({ name: "", text: event.data || "", shift: false, control: false, alt: false, meta: false },
                 event);
    }
  }

  let dezimalComposition = null;

  function dezimalCompositionEnd(event) {
    const before = dezimalComposition;
    dezimalComposition = null;
    if (!before) return;
    dezimal.value = before.value;
    dezimal.setSelectionRange(before.start, before.end);
    if (event.data)
      dezimalKey({ name: "", text: event.data, shift: false, control: false, alt: false, meta: false }, null);
  }

  function dezimalInput(event) {
    // Edits the key rules did not see: the context menu's cut, paste and
    // delete, undo.
    if (event.isComposing || dezimalComposition) return;
    edit1Change();
  }

  // --- The window's keys and buttons.

  // The main window's keys, before any control sees them: the model says
  // which is a command (the clear key, the tool buttons' keys, in place of
  // what the browser itself does with them), where Tab goes, and which the
  // focused control has.
  function formKeyDown(event) {
    if (!model || composing(event)) return;
    // The info window and the error box keep their keys.
    if (!form1.contains(event.target) && event.target !== document.body) return;
    const answer = model.keyPressed(keyOf(event), focusedControl(), listOpen());
    switch (answer.step) {
      case "ControlsOwn": return;
      case "PressButton": $(answer.control).click(); break;
      case "MoveFocus": moveFocus($(answer.control), answer.selectAll); break;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  function moveFocus(control, selectAll) {
    if (control === edit1) entry = "Tab";
    control.focus();
    if (selectAll) control.select();
  }

  // A press on what takes no keyboard leaves it where it is.
  function placePressed(event) {
    if (!model) return;
    const target = event.target;
    if (target.closest("input, textarea, label, .PushButton, .ComboBox, .touch")) return;
    // A label is a display or the caption beside one (data-buddy, from the layout).
    const label = target.closest(".Label");
    const place = target.closest(".ToolButton, .closebox") ? "ToolButton"
      : label ? (label.dataset.buddy ? "Caption" : "Display")
      : target.closest(".GroupBox, .Panel") ? "Frame" : "Background";
    // A tool button takes no keyboard even when none has it.
    if (model.placeClicked(place, focusedControl()).step === "KeepFocus" || place === "ToolButton")
      event.preventDefault();
  }

  function BitBtn2Click() {
    apply(model.clearPressed(...inputs()));
  }

  function closeProgram() {
    // A tab the user opened stays open: the program ends in it all the same.
    window.close();
    form1.hidden = true;
    aboutBox.hidden = true;
    $("ended").hidden = false;
    model = null;
  }

  // --- The info window.

  function moveAbout(left, top) {
    // Given on the screen; the window's own lengths are scaled with it.
    const scale = currentScale();
    aboutBox.style.left = left / scale + "px";
    aboutBox.style.top = top / scale + "px";
  }

  function dragAbout(event) {
    if (event.button !== 0 || event.target.closest("button")) return;
    const box = aboutBox.getBoundingClientRect();
    const startX = event.clientX - box.left, startY = event.clientY - box.top;
    const bar = event.currentTarget;
    bar.setPointerCapture(event.pointerId);
    const move = (e) => moveAbout(Math.max(0, e.clientX - startX), Math.max(0, e.clientY - startY));
    bar.addEventListener("pointermove", move);
    bar.addEventListener("pointerup", () => bar.removeEventListener("pointermove", move), { once: true });
  }

  // The control of the main window that last had the keyboard.
  let lastMainControl = "Edit1";

  function aboutKeyDown(event) {
    if (composing(event)) return;
    const focused = document.activeElement;
    const answer = info.keyPressed(keyOf(event), focused && aboutBox.contains(focused) ? focused.id : "");
    if (!answer.keyUsed) return;
    event.preventDefault();
    applyInfo(answer);
  }

  function OKButtonClick() {
    const box = aboutBox.getBoundingClientRect();
    applyInfo(info.closed(Math.round(box.left), Math.round(box.top)));
  }

  // --- Scale: the window is scaled as a whole to the screen, never laid out
  // anew: as large as it fits with its details shown, a small margin around
  // it, at most three times its size, again when the screen turns or the
  // browser's window changes size, never when the details open or close.

  const MARGIN = 8;     // CSS pixels around the window
  const LARGEST = 3;
  // The browser's own zoom changes the pixels per CSS pixel; the window then
  // stays as large in CSS pixels and so grows or shrinks with the zoom. A
  // pinch zooms the visual viewport only and leaves the scale as it is.
  const startRatio = window.devicePixelRatio || 1;

  function currentScale() {
    return Number(getComputedStyle(document.documentElement).getPropertyValue("--scale")) || 1;
  }

  let lastFit = "";

  function fit() {
    const zoom = (window.devicePixelRatio || 1) / startRatio;
    // The layout viewport, which a pinch leaves as it is. Zoomed in, the
    // window is larger than the browser's and brings scroll bars, which do
    // not count.
    const view = document.documentElement, zoomed = Math.abs(zoom - 1) > 0.001;
    const width = (zoomed ? Math.max(view.clientWidth, window.innerWidth) : view.clientWidth) * zoom;
    const height = (zoomed ? Math.max(view.clientHeight, window.innerHeight) : view.clientHeight) * zoom;
    const scale = currentScale(), frame = form1.getBoundingClientRect(), inside = client.getBoundingClientRect();
    const naturalWidth = frame.width / scale;
    const naturalHeight = (frame.height - inside.height) / scale + Number(form1.dataset.detailsHeight);
    const compactHeight = (frame.height - inside.height) / scale + Number(form1.dataset.compactHeight);
    const fitted = Math.min(LARGEST, (width - 2 * MARGIN) / naturalWidth, (height - 2 * MARGIN) / naturalHeight);
    document.documentElement.style.setProperty("--scale", String(fitted));
    // In the middle of the screen, as the desktop centres the window as it
    // starts, but never so low that the details would not fit below.
    const free = document.documentElement.clientHeight - 2 * MARGIN;
    const top = Math.min((free - compactHeight * fitted) / 2, free - naturalHeight * fitted);
    const place = MARGIN + Math.max(0, top) + "px";
    // A resize that changes nothing (the on-screen keyboard, the address
    // bar) leaves the window and an open list alone.
    if (lastFit === fitted + " " + place) return;
    lastFit = fitted + " " + place;
    document.documentElement.style.setProperty("--top", place);
    closeList();
    // Once the window is drawn: the first paint does not wait for them.
    if (document.documentElement.classList.contains("shown")) layOutAllTouchAreas();
    else requestAnimationFrame(() => setTimeout(layOutAllTouchAreas, 0));
  }

  // --- Touch: an invisible area around each control that takes a tap, as
  // close to 44 x 44 CSS pixels as the room around it allows, clear of every
  // other control's drawing and area (each takes at most half of the gap to
  // a neighbour first, then what is left). The areas are elements of their
  // own (class "touch"), children of the control where it can hold one; a
  // field's area lies beside it and hands the tap on to it. With a mouse
  // they grow only to the 24 x 24 every target needs, where the window is
  // drawn that small.

  const TARGET = 44;  // CSS pixels
  const LEAST = 24.5; // CSS pixels, WCAG's 24 with the layout's rounding
  const GAP = 0.25;   // window pixels
  const coarse = window.matchMedia("(pointer: coarse)");

  const tapControls = (win) => Array.from(win.querySelectorAll(
    ".closebox, .client button, .client .CheckBox, .client .Link, .client .LineEdit, .client .PlainText, .client .ComboBox"));

  function touchAreaOf(control) {
    if (control.touchArea) return control.touchArea;
    const area = document.createElement("span");
    area.className = "touch";
    area.setAttribute("aria-hidden", "true");
    area.dataset.for = control.id;
    if (control.matches("input, textarea")) {
      control.before(area);
      // A finger's tap is aimed at the nearest element that takes clicks.
      area.addEventListener("click", (event) => event.preventDefault());
      area.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        control.focus();
      });
    } else if (control.matches(".ComboBox")) {
      area.addEventListener("click", (event) => event.preventDefault());
      // Beneath the field and the drop-down button; a tap beside them goes
      // to the nearer one.
      control.prepend(area);
      area.addEventListener("pointerdown", (event) => {
        if (event.clientX >= control.querySelector(".drop").getBoundingClientRect().left) {
          dropPressed(event);
        } else {
          event.preventDefault();
          dezimal.focus();
        }
      });
    } else {
      control.appendChild(area);
    }
    control.touchArea = area;
    area.control = control;
    return area;
  }

  function layOutTouchAreas(win) {
    if (win.hidden || (win.tagName === "DIALOG" && !win.open)) return;
    const scale = currentScale(), origin = win.getBoundingClientRect();
    const local = (r) => ({ l: (r.left - origin.left) / scale, t: (r.top - origin.top) / scale,
                            r: (r.right - origin.left) / scale, b: (r.bottom - origin.top) / scale });
    const whole = local(origin), inside = local(win.querySelector(".client").getBoundingClientRect());
    const items = tapControls(win).filter((c) => c.getClientRects().length > 0).map((control) => {
      const rect = local(control.getBoundingClientRect());
      return { control, rect, area: { ...rect }, clip: control.closest(".client") ? inside : whole };
    });
    const across = { l: ["t", "b"], r: ["t", "b"], t: ["l", "r"], b: ["l", "r"] };
    // How far one side of an area may move out.
    function room(item, side, fair) {
      const a = item.area, [from, to] = across[side];
      let limit = { l: a.l - item.clip.l, r: item.clip.r - a.r, t: a.t - item.clip.t, b: item.clip.b - a.b }[side];
      for (const other of items) {
        if (other === item) continue;
        for (const [box, share] of [[other.rect, fair ? 0.5 : 1], [other.area, 1]]) {
          if (!(box[from] < a[to] && a[from] < box[to])) continue;
          const gap = { l: a.l - box.r, r: box.l - a.r, t: a.t - box.b, b: box.t - a.b }[side];
          // A hair's breadth apart, which the layout's rounding keeps.
          if (gap >= 0) limit = Math.min(limit, gap * share - GAP);
        }
      }
      return Math.max(0, limit);
    }
    // First every area to the least a finger needs, then to the full size;
    // each time sharing the room between neighbours first, then taking what
    // is left.
    for (const target of coarse.matches ? [LEAST, TARGET] : [LEAST]) {
      const need = target / scale;
      const short = (item, axis) => need - (axis === "x" ? item.area.r - item.area.l : item.area.b - item.area.t);
      for (const fair of [true, false]) {
        for (const item of items) {
          for (const [axis, sides] of [["x", ["l", "r"]], ["y", ["t", "b"]]]) {
            const half = short(item, axis) / 2;
            for (const side of sides) {
              const missing = fair ? Math.min(half, short(item, axis)) : short(item, axis);
              if (missing <= 0) break;
              const step = Math.min(missing, room(item, side, fair));
              item.area[side] += side === "l" || side === "t" ? -step : step;
            }
          }
        }
      }
    }
    // Each area placed from where it starts in its control, measured for
    // all at once (one layout, not one for each).
    const areas = items.map((item) => touchAreaOf(item.control));
    for (const area of areas) area.style.left = area.style.top = area.style.width = area.style.height = "0px";
    const starts = areas.map((area) => local(area.getBoundingClientRect()));
    items.forEach((item, i) => {
      const area = areas[i], at = starts[i];
      area.style.left = item.area.l - at.l + "px";
      area.style.top = item.area.t - at.t + "px";
      area.style.width = item.area.r - item.area.l + "px";
      area.style.height = item.area.b - item.area.t + "px";
    });
  }

  function layOutAllTouchAreas() {
    for (const win of [form1, aboutBox, errorBox]) layOutTouchAreas(win);
  }

  // --- Hints on touch: a long press shows the control's hint, at the place
  // and for the time the desktop shows its tool tip, and presses nothing; a
  // finger let go outside the control presses nothing either.

  const HINT_DELAY = 500, HINT_TIME = 2500, HINT_BELOW = 20, SLOP = 10;
  const hint = document.createElement("div");
  hint.id = "hint";
  hint.hidden = true;
  // Readers have the hint as the control's description already.
  hint.setAttribute("aria-hidden", "true");
  let press = null, hintTimer = 0, swallowClick = false;

  function controlAt(target) {
    if (!target || !target.closest) return null;
    const area = target.closest(".touch");
    return area ? area.control : target.closest("button, label, a, input, textarea, .ComboBox");
  }

  function hideHint() {
    clearTimeout(hintTimer);
    hint.hidden = true;
  }

  function showHint(control, x, y) {
    const text = control.closest("[title]") && control.closest("[title]").title;
    if (!text) return false;
    const scale = currentScale();
    hint.textContent = text;
    hint.style.left = "0px";
    hint.style.top = "0px";
    hint.hidden = false;
    const size = hint.getBoundingClientRect();
    const left = Math.max(0, Math.min(x, window.innerWidth - size.width));
    const top = y + HINT_BELOW * scale + size.height <= window.innerHeight ? y + HINT_BELOW * scale : y - size.height;
    hint.style.left = left / scale + "px";
    hint.style.top = Math.max(0, top) / scale + "px";
    hintTimer = setTimeout(hideHint, HINT_TIME);
    return true;
  }

  function touchDown(event) {
    if (event.pointerType === "mouse") return;
    hideHint();
    // A click held back for the last press never came.
    swallowClick = false;
    if (press) clearTimeout(press.timer);
    const control = controlAt(event.target);
    const current = { control, id: event.pointerId, x: event.clientX, y: event.clientY, held: false, timer: 0 };
    if (control && control.closest("[title]")) {
      current.timer = setTimeout(() => { current.held = showHint(control, current.x, current.y); }, HINT_DELAY);
    }
    press = current;
  }

  function touchMove(event) {
    if (!press || event.pointerId !== press.id) return;
    if (Math.hypot(event.clientX - press.x, event.clientY - press.y) > SLOP) clearTimeout(press.timer);
  }

  function touchUp(event) {
    if (!press || event.pointerId !== press.id) return;
    clearTimeout(press.timer);
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const outside = press.control && !(under && (press.control.contains(under) || controlAt(under) === press.control));
    swallowClick = press.held || outside;
    // A click that does not come is not waited for.
    if (swallowClick) setTimeout(() => { swallowClick = false; }, 600);
    press = null;
  }

  function touchClick(event) {
    if (!swallowClick) return;
    swallowClick = false;
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  function touchMenu(event) {
    // The browser's own menu for a long press, on a control with a hint
    // other than a field (whose menu offers pasting, as the desktop's does).
    const control = controlAt(event.target);
    if (control && control.closest("[title]") && !control.matches("input, textarea")) event.preventDefault();
  }

  // --- Start-up.

  function decimalSeparator() {
    // The languages the user asks pages for, as the desktop follows the
    // regional settings.
    const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
      .find((p) => p.type === "decimal");
    return part ? part.value : "";
  }

  function setUpAccessibility() {
    for (const display of core.displays()) {
      const element = $(display.name);
      element.setAttribute("role", "status");
      element.setAttribute("aria-live", "off");
      element.setAttribute("aria-label", display.accessibleName);
    }
    // The display says its caption already ("Note 1: 2"), so readers skip
    // the caption label beside it.
    for (const caption of form1.querySelectorAll(".Label[data-buddy]")) caption.setAttribute("aria-hidden", "true");
    setRoundingHint(rundenBox.title);
    detailsBtn.setAttribute("aria-pressed", "false");
    for (const tool of core.toolKeys()) $(tool.button).setAttribute("aria-keyshortcuts", tool.portable);
  }

  function setUpInfoWindow() {
    $("AboutBox-Copyright").textContent = settings.credit;
    const web = $("AboutBox-Label1"), mail = $("AboutBox-Label2");
    web.textContent = settings.webAddress;
    web.href = settings.webLink;
    mail.textContent = settings.mailAddress;
    mail.href = settings.mailLink;
    // Links open in the browser's way; a mail link leaves no empty tab.
    mail.removeAttribute("target");
    // The pointer or a reader presses them; Tab passes them by.
    web.tabIndex = mail.tabIndex = -1;
  }

  function connect() {
    edit1.addEventListener("beforeinput", edit1BeforeInput);
    edit1.addEventListener("compositionstart", edit1CompositionStart);
    edit1.addEventListener("compositionend", edit1CompositionEnd);
    edit1.addEventListener("input", edit1Input);
    edit1.addEventListener("pointerdown", edit1PointerDown);
    // Released anywhere: the press is over, inside the field or not.
    for (const end of ["pointerup", "pointercancel"])
      window.addEventListener(end, () => { entry = "Program"; }, true);
    edit1.addEventListener("focus", edit1Enter);
    edit1.addEventListener("click", edit1Click);
    edit1.addEventListener("drop", (event) => event.preventDefault());
    rundenCB.addEventListener("change", edit1Change);

    dezimal.addEventListener("keydown", dezimalKeyDown);
    dezimal.addEventListener("beforeinput", dezimalBeforeInput);
    dezimal.addEventListener("compositionstart", () => {
      dezimalComposition = { value: dezimal.value, start: dezimal.selectionStart, end: dezimal.selectionEnd };
    });
    dezimal.addEventListener("compositionend", dezimalCompositionEnd);
    dezimal.addEventListener("input", dezimalInput);
    dezimal.addEventListener("blur", closeList);
    dezimal.addEventListener("drop", (event) => event.preventDefault());
    const drop = $("dezimal-box").querySelector(".drop");
    drop.addEventListener("pointerdown", dropPressed);
    // Browsers aim a finger's tap at the nearest element that takes clicks:
    // this one does (the press itself is its pointerdown).
    drop.addEventListener("click", (event) => event.preventDefault());
    document.body.appendChild(dezimalList);
    window.addEventListener("resize", closeList);
    dezimalList.addEventListener("pointerdown", (event) => event.preventDefault());
    dezimalList.addEventListener("click", (event) => {
      const option = event.target.closest("[role=option]");
      if (!option) return;
      closeList();
      chooseItem(dezimalItems.indexOf(option));
    });
    dezimalList.addEventListener("pointermove", (event) => {
      const option = event.target.closest("[role=option]");
      if (option) highlight(dezimalItems.indexOf(option));
    });

    document.addEventListener("keydown", formKeyDown, true);
    form1.addEventListener("pointerdown", placePressed);
    $("BitBtn1").addEventListener("click", closeProgram);
    $("Form1-close").addEventListener("click", closeProgram);
    $("BitBtn2").addEventListener("click", BitBtn2Click);
    detailsBtn.addEventListener("click", () => apply(model.detailsPressed()));
    $("SpeedButton1").addEventListener("click", () => apply(model.infoPressed($("AboutBox-Memo1").value)));
    $("druckBtn").addEventListener("click", () => applyPrint(model.printPressed()));
    $("kopierenBtn").addEventListener("click", () => apply(model.copyPressed()));

    aboutBox.querySelector(".titlebar").addEventListener("pointerdown", dragAbout);
    aboutBox.addEventListener("keydown", aboutKeyDown);
    aboutBox.addEventListener("focusin", () => applyInfo(info.activated(lastMainControl)));
    form1.addEventListener("focusin", (event) => {
      lastMainControl = event.target.id;
      applyInfo(info.deactivated());
    });
    $("AboutBox-OKButton").addEventListener("click", OKButtonClick);
    $("AboutBox-close").addEventListener("click", OKButtonClick);
    $("AboutBox-close").addEventListener("pointerdown", (event) => event.preventDefault());

    $("errorBox-ok").addEventListener("click", () => errorBox.close());

    // The report's title while it is printed; the page's own afterwards.
    let title = document.title;
    window.addEventListener("beforeprint", () => {
      title = document.title;
      document.title = settings.printJobName;
    });
    window.addEventListener("afterprint", () => { document.title = title; });
    window.addEventListener("languagechange", () => {
      if (model) model.regionalSettingsChanged(decimalSeparator());
    });
  }

  // --- Keys typed before the core has arrived: the window shows and the
  // grade input has the keyboard at once; what is typed into it is held and
  // typed when the core can judge it, in the order it came.

  const held = [];
  const heldKeys = ["Backspace", "Delete", "Escape", "F1"];

  function holdKey(event) {
    if (core || composing(event)) return;
    // Keys that type nothing and move nothing (modifiers, Tab, arrows) act at once.
    if (Array.from(event.key).length !== 1 && !heldKeys.includes(event.key)) return;
    event.preventDefault();
    held.push({ press: keyOf(event) });
  }

  // A held key, as the grade input would have taken it.
  function typeHeld(key) {
    const answer = model.keyPressed(key.press, focusedControl(), false);
    if (answer.step === "PressButton") return $(answer.control).click();
    if (answer.step !== "ControlsOwn" || document.activeElement !== edit1) return;
    let start = edit1.selectionStart, end = edit1.selectionEnd;
    const text = edit1.value;
    if (start === end && key.press.name === "Backspace")
      start -= start > 0 ? Array.from(text.slice(0, start)).pop().length : 0;
    else if (start === end && key.press.name === "Delete")
      end += end < text.length ? Array.from(text.slice(end))[0].length : 0;
    if (!key.press.text && start === end) return;
    edit1.setRangeText(key.press.text, start, end, "end");
    edit1Change();
  }

  function typeHeldKeys() {
    document.removeEventListener("keydown", holdKey, true);
    // A key that brought up the error box leaves the rest to the box.
    for (const key of held.splice(0)) if (!errorBox.open) typeHeld(key);
  }

  function start(compiled) {
    core = compiled;
    settings = core.settings();
    model = new core.MainWindow(decimalSeparator());
    info = new core.InfoWindow();
    setUpAccessibility();
    setUpInfoWindow();
    connect();
    showDetails(model.detailsButtonFlat(), model.clientHeight());
    // The window as it starts: compact, the grade input taking the keyboard
    // with its start text selected, so the first digit replaces it.
    edit1.readOnly = false;
    // One character, as the desktop's box holds: a paste keeps its first.
    dezimal.maxLength = 1;
    document.documentElement.classList.add("ready");
    edit1.focus();
    edit1.select();
    // When the core answers, for the performance timeline.
    performance.mark("quotientling-ready");
    typeHeldKeys();
  }

  document.body.appendChild(hint);
  window.addEventListener("pointerdown", touchDown, true);
  window.addEventListener("pointermove", touchMove, true);
  window.addEventListener("pointerup", touchUp, true);
  window.addEventListener("pointercancel", () => { if (press) clearTimeout(press.timer); press = null; }, true);
  window.addEventListener("click", touchClick, true);
  window.addEventListener("contextmenu", touchMenu, true);
  coarse.addEventListener("change", layOutAllTouchAreas);
  // Before the core: the scale, and the areas of the window as it starts.
  window.addEventListener("resize", fit);
  fit();
  // The window as it starts, before the core: its start texts are the
  // page's own, the compact height the page's style.
  document.addEventListener("keydown", holdKey, true);
  document.documentElement.classList.add("shown");
  edit1.focus();
  edit1.select();
  // When the first key can be typed, for the performance timeline.
  performance.mark("quotientling-keys");
  // The core's loader, fetched already (preloaded), runs once the window
  // takes keys.
  const loader = document.createElement("script");
  loader.src = "quotientling.js";
  // eslint-disable-next-line no-undef
  loader.addEventListener("load", () => Quotientling().then(start), { once: true });
  document.head.appendChild(loader);

  if ("serviceWorker" in navigator) {
    // Kept at the first visit, so the program works offline; a new release
    // replaces it at the next.
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }
})();
