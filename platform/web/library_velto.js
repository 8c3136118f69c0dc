// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The page's side of the web port (page.h): the windows as DOM elements inside the page's
// #velto-desk, the canvas, the timers and the event queue. A DOM callback only puts an event on
// the queue and wakes the program; the program does all the rest in its event loops.
//
// Sections: the state and the queue; the application; windows; controls; keys; painting and
// the clipboard; the system menu.

mergeInto(LibraryManager.library, {
  // The state and the queue -------------------------------------------------------------------
  $Velto: {
    windows: {},   // number -> {element, kind, dialog, ...}
    menus: {},     // number -> {dialog, items: [{id, separator, text, checked}]}
    timers: {},    // "window:id" -> interval
    queue: [],
    waking: null,  // the program's wake-up while it waits for an event
    font: '8pt "Velto Sans"',
    post: function(kind, window, a, b) {
      // A timer is queued once however often it fires while the program is busy, as Windows
      // keeps one WM_TIMER pending.
      if (kind === 4) {
        for (var i = 0; i < Velto.queue.length; i++) {
          var e = Velto.queue[i];
          if (e[0] === 4 && e[1] === window && e[2] === a) return;
        }
      }
      Velto.queue.push([kind, window, a | 0, b | 0]);
      var wake = Velto.waking;
      if (wake) {
        Velto.waking = null;
        wake();
      }
    },
    desk: function() {
      return document.getElementById('velto-desk');
    },
    dialogOf: function(number) {
      var w = Velto.windows[number];
      return w && w.dialog ? Velto.windows[w.dialog] : w;
    },
    takesInput: function(number) {
      var d = Velto.dialogOf(number);
      return !!d && !d.element.inert && d.element.style.display !== 'none';
    },
    text: function(text) {
      // A tab separates an item's text from its shortcut; '&' marks the access key.
      var tab = text.indexOf('\t');
      var label = tab >= 0 ? text.substring(0, tab) : text;
      var key = '';
      var plain = '';
      for (var i = 0; i < label.length; i++) {
        if (label[i] === '&' && i + 1 < label.length) {
          i++;
          if (!key && label[i] !== '&') key = label[i].toLowerCase();
        }
        plain += label[i];
      }
      return {label: plain, key: key, shortcut: tab >= 0 ? text.substring(tab + 1) : ''};
    },

    // Keys ------------------------------------------------------------------------------------
    sliderKeys: {ArrowUp: 1, ArrowLeft: 1, ArrowDown: 2, ArrowRight: 2, PageUp: 3, PageDown: 4,
                 Home: 5, End: 6},
    sliderKey: function(number, event) {
      var key = Velto.sliderKeys[event.key];
      if (!key || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      // The trackbar's keys, not the browser's: Up and Left go toward the top or left end.
      event.preventDefault();
      event.stopPropagation();
      if (Velto.takesInput(number)) Velto.post(3, number, key, 0);
    },
    dialogKey: function(number, event) {
      if (!Velto.takesInput(number) || Velto.menuOpen) return;
      var d = Velto.windows[number];
      var key = event.key;
      if ((key === 'F10' && event.shiftKey) || key === 'ContextMenu' ||
          (key === ' ' && event.altKey)) {
        event.preventDefault();
        if (d.menu) Velto.openMenu(number, 0, 0, true);
        return;
      }
      if (event.altKey && key === 'F4') {
        event.preventDefault();
        Velto.post(3, number, 10, 0);
        return;
      }
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      if (key === 'Tab') {
        // Tab goes round the dialog's tab stops, in the template's order, and stays inside.
        var stops = Array.prototype.filter.call(d.client.querySelectorAll('[tabindex="0"]'),
                                                function(e) { return !e.disabled; });
        if (!stops.length) return;
        event.preventDefault();
        var at = stops.indexOf(document.activeElement);
        var next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
        stops[next].focus();
        return;
      }
      if (event.shiftKey) return;
      if (key === 'Escape') {
        event.preventDefault();
        Velto.post(3, number, 8, 0);
      } else if (key === 'Enter') {
        // A focused push button presses itself on Enter; elsewhere Enter is the default button.
        if (event.target.tagName === 'BUTTON') return;
        event.preventDefault();
        Velto.post(3, number, 7, 0);
      } else if (key === 'F1') {
        event.preventDefault();
        Velto.post(3, number, 9, 0);
      }
    },
    focusFirst: function(number) {
      var first = Velto.windows[number].client.querySelector('[tabindex="0"]');
      if (first) first.focus();
    },
    nameSliders: function(dialog) {
      // Each slider takes its name from the label that stands nearest above it or to its
      // left, as a sighted user reads the window.
      var sliders = [], labels = [];
      for (var key in Velto.windows) {
        var w = Velto.windows[key];
        if (w.dialog !== dialog) continue;
        if (w.kind === 6 || w.kind === 7) sliders.push(w);
        if (w.kind === 4 && w.element.textContent) labels.push(w);
      }
      sliders.forEach(function(s) {
        var best = null, bestGap = Infinity;
        labels.forEach(function(l) {
          var above = l.y + l.height <= s.y && l.x + l.width >= s.x && l.x <= s.x + s.width;
          var left = l.x + l.width <= s.x && l.y + l.height >= s.y && l.y <= s.y + s.height;
          if (!above && !left) return;
          var gap = above ? s.y - (l.y + l.height) : s.x - (l.x + l.width);
          if (gap < bestGap) {
            bestGap = gap;
            best = l;
          }
        });
        if (best) s.element.setAttribute('aria-label', best.element.textContent);
      });
    },

    // Value tips ------------------------------------------------------------------------------
    placeTip: function(number) {
      var w = Velto.windows[number];
      var e = w.element;
      var span = (+e.max) - (+e.min);
      var at = span > 0 ? ((+e.value) - (+e.min)) / span : 0;
      var thumb = 16;  // the thumb's length along the slider
      if (w.kind === 7) {
        var y = w.y + thumb / 2 + at * (w.height - thumb);
        w.tip.style.left = '';
        w.tip.style.right = (Velto.windows[w.dialog].width - w.x + 2) + 'px';
        w.tip.style.top = Math.round(y - w.tip.offsetHeight / 2) + 'px';
      } else {
        var x = w.x + thumb / 2 + at * (w.width - thumb);
        w.tip.style.right = '';
        w.tip.style.left = Math.round(x - w.tip.offsetWidth / 2) + 'px';
        w.tip.style.top = (w.y - w.tip.offsetHeight - 2) + 'px';
      }
    },
    hideTipSoon: function(number) {
      var w = Velto.windows[number];
      if (!w || !w.tip) return;
      clearTimeout(w.tipTimer);
      w.tipTimer = setTimeout(function() { Velto.hideTip(number); }, 1500);
    },
    hideTip: function(number) {
      var w = Velto.windows[number];
      if (!w || !w.tip) return;
      clearTimeout(w.tipTimer);
      w.tip.hidden = true;
    },

    // The system menu -------------------------------------------------------------------------
    menuOpen: null,
    openMenu: function(dialog, x, y, fromKeyboard) {
      var d = Velto.windows[dialog];
      var m = d && Velto.menus[d.menu];
      if (!m || !Velto.takesInput(dialog)) return;
      Velto.closeMenu();
      var list = document.createElement('div');
      list.className = 'velto-menu';
      list.setAttribute('role', 'menu');
      list.tabIndex = -1;
      var entries = [];
      m.items.forEach(function(item) {
        if (item.separator) {
          var line = document.createElement('div');
          line.className = 'velto-separator';
          line.setAttribute('role', 'separator');
          list.appendChild(line);
          return;
        }
        var t = Velto.text(item.text);
        var e = document.createElement('div');
        e.className = 'velto-item';
        e.setAttribute('role', item.id >= 0xF000 ? 'menuitem' : 'menuitemcheckbox');
        if (item.id < 0xF000) e.setAttribute('aria-checked', item.checked ? 'true' : 'false');
        // A page cannot move the browser's window.
        var disabled = item.id === 0xF010;
        if (disabled) e.setAttribute('aria-disabled', 'true');
        e.dataset.id = item.id;
        var mark = document.createElement('span');
        mark.className = 'velto-check';
        mark.textContent = item.checked ? '\u2713' : '';
        var label = document.createElement('span');
        label.className = 'velto-label';
        label.textContent = t.label;
        var shortcut = document.createElement('span');
        shortcut.className = 'velto-shortcut';
        shortcut.textContent = t.shortcut;
        e.appendChild(mark);
        e.appendChild(label);
        e.appendChild(shortcut);
        e.addEventListener('mousedown', function(event) { event.preventDefault(); });
        e.addEventListener('click', function() { if (!disabled) Velto.choose(item.id); });
        e.addEventListener('mousemove', function() { Velto.highlight(entries.indexOf(entry)); });
        var entry = {element: e, id: item.id, key: t.key, disabled: disabled};
        entries.push(entry);
        list.appendChild(e);
      });
      document.body.appendChild(list);
      if (fromKeyboard) {
        var r = d.element.getBoundingClientRect();
        x = r.left;
        y = r.top + d.client.offsetTop;
      }
      x = Math.max(0, Math.min(x, window.innerWidth - list.offsetWidth));
      y = Math.max(0, Math.min(y, window.innerHeight - list.offsetHeight));
      list.style.left = Math.round(x + window.scrollX) + 'px';
      list.style.top = Math.round(y + window.scrollY) + 'px';
      Velto.menuOpen = {dialog: dialog, element: list, entries: entries, at: -1,
                        focus: document.activeElement};
      list.focus();
      if (fromKeyboard) Velto.highlight(Velto.step(-1, 1));
      Velto.outside = function(event) {
        if (!list.contains(event.target)) Velto.closeMenu();
      };
      document.addEventListener('mousedown', Velto.outside, true);
    },
    step: function(from, by) {
      var entries = Velto.menuOpen.entries;
      for (var n = 1; n <= entries.length; n++) {
        var i = ((from + by * n) % entries.length + entries.length) % entries.length;
        if (!entries[i].disabled) return i;
      }
      return -1;
    },
    highlight: function(at) {
      var open = Velto.menuOpen;
      open.entries.forEach(function(e, i) { e.element.classList.toggle('velto-hot', i === at); });
      open.at = at;
    },
    menuKey: function(event) {
      var open = Velto.menuOpen;
      event.preventDefault();
      event.stopPropagation();
      if (event.key === 'Escape' || event.key === 'Tab' || (event.key === 'F10' && event.shiftKey)) {
        Velto.closeMenu();
      } else if (event.key === 'ArrowDown') {
        Velto.highlight(Velto.step(open.at, 1));
      } else if (event.key === 'ArrowUp') {
        Velto.highlight(Velto.step(open.at < 0 ? 0 : open.at, -1));
      } else if (event.key === 'Enter' || event.key === ' ') {
        if (open.at >= 0) Velto.choose(open.entries[open.at].id);
      } else if (event.key.length === 1) {
        var key = event.key.toLowerCase();
        for (var i = 0; i < open.entries.length; i++) {
          var e = open.entries[i];
          if (e.key === key && !e.disabled) {
            Velto.choose(e.id);
            return;
          }
        }
      }
    },
    choose: function(id) {
      var dialog = Velto.menuOpen.dialog;
      Velto.closeMenu();
      Velto.post(5, dialog, id, 0);
    },
    closeMenu: function() {
      var open = Velto.menuOpen;
      if (!open) return;
      Velto.menuOpen = null;
      document.removeEventListener('mousedown', Velto.outside, true);
      open.element.remove();
      if (open.focus && open.focus.focus && document.contains(open.focus)) open.focus.focus();
    },
  },

  // The application --------------------------------------------------------------------------
  velto_page_open__deps: ['$Velto', '$Asyncify'],
  velto_page_open: function(baseX, baseY) {
    return Asyncify.handleSleep(function(wakeUp) {
      document.fonts.load(Velto.font, 'Velto').then(function() {
        // The dialog's base units, as the toolkits compute them from the font: the average
        // width of a-z and A-Z, halved and rounded, and the line height.
        var context = document.createElement('canvas').getContext('2d');
        context.font = Velto.font;
        var metrics = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
        var width = Math.round(metrics.width);
        HEAP32[baseX >> 2] = ((width / 26 | 0) + 1) / 2 | 0;
        HEAP32[baseY >> 2] =
            Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
        document.addEventListener('keydown', function(event) {
          if (Velto.menuOpen) Velto.menuKey(event);
        }, true);
        // A page cannot close itself: once the program has ended it can start it again.
        var again = document.getElementById('velto-again');
        if (again) again.addEventListener('click', function() { location.reload(); });
        wakeUp();
      });
    });
  },

  velto_page_ended__deps: ['$Velto'],
  velto_page_ended: function(status) {
    for (var key in Velto.timers) clearInterval(Velto.timers[key]);
    Velto.timers = {};
    var ended = document.getElementById('velto-ended');
    if (ended) {
      ended.hidden = false;
      ended.dataset.status = status;
      var again = ended.querySelector('button');
      if (again) again.focus();
    }
    document.title = 'Velto (ended)';
  },

  velto_next_event__deps: ['$Velto'],
  velto_next_event: function(event) {
    var e = Velto.queue.shift();
    if (!e) return 0;
    HEAP32.set(e, event >> 2);
    return 1;
  },

  velto_wait_event__deps: ['$Velto', '$Asyncify'],
  velto_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (Velto.queue.length) {
        setTimeout(wakeUp, 0);
      } else {
        Velto.waking = wakeUp;
      }
    });
  },

  // Windows ----------------------------------------------------------------------------------
  velto_create_dialog__deps: ['$Velto'],
  velto_create_dialog: function(number, owner, caption, width, height, systemMenu) {
    var frame = document.createElement('div');
    frame.className = 'velto-window';
    frame.style.display = 'none';
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-modal', owner ? 'true' : 'false');
    var bar = document.createElement('div');
    bar.className = 'velto-caption';
    var title = document.createElement('span');
    title.className = 'velto-title';
    title.textContent = UTF8ToString(caption);
    title.id = 'velto-title-' + number;
    frame.setAttribute('aria-labelledby', title.id);
    if (systemMenu) {
      var menuButton = document.createElement('button');
      menuButton.className = 'velto-menu-button';
      menuButton.tabIndex = -1;
      menuButton.title = 'System menu';
      menuButton.setAttribute('aria-label', 'System menu');
      menuButton.setAttribute('aria-haspopup', 'menu');
      var icon = document.createElement('img');
      icon.src = 'velto-32.png';
      icon.alt = '';
      menuButton.appendChild(icon);
      menuButton.addEventListener('mousedown', function(event) { event.preventDefault(); });
      menuButton.addEventListener('click', function() {
        var r = menuButton.getBoundingClientRect();
        Velto.openMenu(number, r.left, r.bottom);
      });
      bar.appendChild(menuButton);
    }
    bar.appendChild(title);
    // A click on the caption leaves the focus where it was, as on a desktop.
    bar.addEventListener('mousedown', function(event) { event.preventDefault(); });
    if (systemMenu) {
      var close = document.createElement('button');
      close.className = 'velto-close';
      close.tabIndex = -1;
      close.title = 'Close';
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u00d7';
      close.addEventListener('mousedown', function(event) { event.preventDefault(); });
      close.addEventListener('click', function() { Velto.post(5, number, 0xF060, 0); });
      bar.appendChild(close);
      bar.addEventListener('contextmenu', function(event) {
        event.preventDefault();
        Velto.openMenu(number, event.clientX, event.clientY);
      });
    }
    var client = document.createElement('div');
    client.className = 'velto-client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    client.style.font = Velto.font;
    client.addEventListener('contextmenu', function(event) {
      // Only the dialog's own surface opens the system menu; its controls are not part of it.
      if (event.target !== client && event.target.className !== 'velto-text' &&
          event.target.className !== 'velto-group') return;
      event.preventDefault();
      if (systemMenu) Velto.openMenu(number, event.clientX, event.clientY);
    });
    frame.appendChild(bar);
    frame.appendChild(client);
    frame.addEventListener('keydown', function(event) { Velto.dialogKey(number, event); });
    // Coming back to the window gives the focus back to the control that had it, as Windows
    // does.
    frame.addEventListener('focusin', function(event) {
      if (client.contains(event.target)) Velto.windows[number].lastFocus = event.target;
    });
    Velto.desk().appendChild(frame);
    Velto.windows[number] = {element: frame, client: client, kind: 'dialog', owner: owner,
                             width: width, height: height, focusFirst: false};
  },

  velto_place_dialog__deps: ['$Velto'],
  velto_place_dialog: function(number, owner) {
    var w = Velto.windows[number];
    var o = Velto.windows[owner];
    w.element.style.display = '';
    var width = w.element.offsetWidth;
    var height = w.element.offsetHeight;
    w.element.style.display = 'none';
    var left, top;
    if (o) {
      // Centred over its owner, as Windows centres a dialog.
      left = o.element.offsetLeft + (o.element.offsetWidth - width) / 2;
      top = o.element.offsetTop + (o.element.offsetHeight - height) / 2;
    } else {
      left = Math.max(0, (Velto.desk().clientWidth - width) / 2);
      top = 0;
    }
    w.element.style.left = Math.round(Math.max(0, left)) + 'px';
    w.element.style.top = Math.round(Math.max(0, top)) + 'px';
  },

  velto_show__deps: ['$Velto'],
  velto_show: function(number, show) {
    var w = Velto.windows[number];
    if (!w) return;
    w.element.style.display = show ? '' : 'none';
    if (show && w.kind === 'dialog' && w.focusFirst) {
      w.focusFirst = false;
      Velto.focusFirst(number);
    }
  },

  velto_enable__deps: ['$Velto'],
  velto_enable: function(number, enable) {
    var w = Velto.windows[number];
    if (!w) return;
    if (w.kind === 'dialog') {
      // A disabled dialog keeps painting and ticking but takes no input.
      w.element.inert = !enable;
      w.element.classList.toggle('velto-disabled', !enable);
    } else {
      w.element.disabled = !enable;
    }
  },

  velto_focus__deps: ['$Velto'],
  velto_focus: function(number) {
    var w = Velto.windows[number];
    if (!w) return;
    if (w.kind === 'dialog') {
      if (w.element.contains(document.activeElement)) return;
      if (w.lastFocus && w.client.contains(w.lastFocus) && !w.lastFocus.disabled) {
        w.lastFocus.focus();
      } else {
        Velto.focusFirst(number);
      }
    } else if (w.element.focus) {
      w.element.focus();
    }
  },

  velto_focus_first__deps: ['$Velto'],
  velto_focus_first: function(number) {
    var w = Velto.windows[number];
    if (!w) return;
    if (w.element.style.display === 'none') {
      w.focusFirst = true;
      return;
    }
    var first = w.client.querySelector('[tabindex="0"]');
    if (first) first.focus();
  },

  velto_destroy__deps: ['$Velto'],
  velto_destroy: function(number) {
    var w = Velto.windows[number];
    if (!w) return;
    if (Velto.menuOpen && Velto.menuOpen.dialog === number) Velto.closeMenu();
    w.element.remove();
    for (var key in Velto.windows) {
      if (Velto.windows[key].dialog === number) delete Velto.windows[key];
    }
    delete Velto.windows[number];
  },

  velto_set_timer__deps: ['$Velto'],
  velto_set_timer: function(number, id, ms) {
    var key = number + ':' + id;
    if (Velto.timers[key]) clearInterval(Velto.timers[key]);
    Velto.timers[key] = setInterval(function() { Velto.post(4, number, id, 0); }, ms);
  },

  velto_kill_timer__deps: ['$Velto'],
  velto_kill_timer: function(number, id) {
    var key = number + ':' + id;
    if (Velto.timers[key]) clearInterval(Velto.timers[key]);
    delete Velto.timers[key];
  },

  // Controls ---------------------------------------------------------------------------------
  velto_create_control__deps: ['$Velto'],
  velto_create_control: function(number, dialog, kind, text, x, y, width, height, tabStop) {
    var d = Velto.windows[dialog];
    var label = UTF8ToString(text);
    var e;
    if (kind === 1 || kind === 2) {
      e = document.createElement('button');
      e.type = 'button';
      e.className = kind === 2 ? 'velto-button velto-default' : 'velto-button';
      e.textContent = label;
      e.addEventListener('click', function() { Velto.post(1, number, 0, 0); });
    } else if (kind === 3) {
      e = document.createElement('div');
      e.className = 'velto-group';
      if (label) {
        var legend = document.createElement('span');
        legend.className = 'velto-legend';
        legend.textContent = label;
        e.appendChild(legend);
      }
    } else if (kind === 4) {
      e = document.createElement('div');
      e.className = 'velto-text';
      e.textContent = label;
    } else if (kind === 5) {
      e = document.createElement('img');
      e.className = 'velto-icon';
      e.alt = '';
      width = height = 32;
    } else if (kind === 6 || kind === 7) {
      e = document.createElement('input');
      e.type = 'range';
      e.className = kind === 7 ? 'velto-slider velto-vertical' : 'velto-slider';
      e.setAttribute('aria-orientation', kind === 7 ? 'vertical' : 'horizontal');
      e.addEventListener('input', function() { Velto.post(2, number, +e.value, 0); });
      e.addEventListener('keydown', function(event) { Velto.sliderKey(number, event); });
      e.addEventListener('pointerup', function() { Velto.hideTipSoon(number); });
      e.addEventListener('blur', function() { Velto.hideTip(number); });
    } else {
      e = document.createElement('div');
    }
    e.style.left = x + 'px';
    e.style.top = y + 'px';
    e.style.width = width + 'px';
    e.style.height = height + 'px';
    e.tabIndex = tabStop ? 0 : -1;
    e.dataset.control = number;
    d.client.appendChild(e);
    Velto.windows[number] = {element: e, kind: kind, dialog: dialog, x: x, y: y,
                             width: width, height: height};
    // A slider is named for screen readers after the label nearest above it or to its left.
    Velto.nameSliders(dialog);
  },

  velto_set_icon__deps: ['$Velto'],
  velto_set_icon: function(number, rgba, width, height) {
    var w = Velto.windows[number];
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    context.putImageData(image, 0, 0);
    w.element.src = canvas.toDataURL('image/png');
  },

  velto_slider__deps: ['$Velto'],
  velto_slider: function(number, minimum, maximum, position) {
    // The element is told only what changed: setting a range input's value costs a layout.
    var w = Velto.windows[number];
    var e = w.element;
    if (w.min !== minimum) e.min = w.min = minimum;
    if (w.max !== maximum) e.max = w.max = maximum;
    if (w.value !== position || +e.value !== position) e.value = w.value = position;
    if (w.tip && !w.tip.hidden) Velto.placeTip(number);
  },

  velto_show_tip__deps: ['$Velto'],
  velto_show_tip: function(number, text) {
    var w = Velto.windows[number];
    if (!w.tip) {
      w.tip = document.createElement('div');
      w.tip.className = 'velto-tip';
      w.tip.setAttribute('role', 'status');
      Velto.windows[w.dialog].client.appendChild(w.tip);
    }
    w.tip.textContent = UTF8ToString(text);
    w.tip.hidden = false;
    Velto.placeTip(number);
    Velto.hideTipSoon(number);
  },

  velto_hide_tip__deps: ['$Velto'],
  velto_hide_tip: function(number) {
    Velto.hideTip(number);
  },

  // Painting and the clipboard ---------------------------------------------------------------
  velto_canvas__deps: ['$Velto'],
  velto_canvas: function(dialog, left, top, right, bottom) {
    var d = Velto.windows[dialog];
    var canvas = document.createElement('canvas');
    canvas.className = 'velto-canvas';
    var ratio = window.devicePixelRatio || 1;
    // The canvas has a pixel for each of the screen's, so lines stay sharp at any zoom.
    canvas.width = Math.round((right - left) * ratio);
    canvas.height = Math.round((bottom - top) * ratio);
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = (right - left) + 'px';
    canvas.style.height = (bottom - top) + 'px';
    canvas.dataset.left = left;
    canvas.dataset.top = top;
    canvas.setAttribute('aria-hidden', 'true');
    d.client.insertBefore(canvas, d.client.firstChild);
    d.canvas = canvas;
    d.ratio = ratio;
    d.canvasLeft = left;
    d.canvasTop = top;
    // At another zoom or on another screen the canvas takes the new ratio and is painted anew.
    function watch() {
      var query = matchMedia('(resolution: ' + d.ratio + 'dppx)');
      query.addEventListener('change', function() {
        if (!Velto.windows[dialog]) return;
        d.ratio = window.devicePixelRatio || 1;
        canvas.width = Math.round((right - left) * d.ratio);
        canvas.height = Math.round((bottom - top) * d.ratio);
        d.context = null;
        Velto.post(6, dialog, 0, 0);
        watch();
      }, {once: true});
    }
    watch();
  },

  velto_paint__deps: ['$Velto'],
  velto_paint: function(dialog, left, top, right, bottom, strokes, count) {
    var d = Velto.windows[dialog];
    if (!d || !d.canvas) return;
    // An opaque canvas in the dialog's face: the browser need not blend it over what lies
    // beneath.
    var c = d.context || (d.context = d.canvas.getContext('2d', {alpha: false}));
    if (!d.face) d.face = getComputedStyle(d.client).backgroundColor;
    var ratio = d.ratio;
    var minimum = 1 / ratio;  // one device pixel
    c.setTransform(ratio, 0, 0, ratio, -d.canvasLeft * ratio, -d.canvasTop * ratio);
    c.save();
    c.beginPath();
    c.rect(left, top, right - left, bottom - top);
    c.clip();
    c.fillStyle = d.face;
    c.fillRect(left, top, right - left, bottom - top);
    c.lineCap = 'round';
    c.lineJoin = 'round';
    var f = HEAPF32.subarray(strokes >> 2, (strokes >> 2) + count * 6);
    // Device pixels are the pixels' corners; a stroke runs through their centres, so that a
    // one-pixel line covers one row of pixels.
    var open = false, width = -1, colour = -1, lastX = NaN, lastY = NaN;
    function style(w, rgb) {
      return '#' + (0x1000000 + rgb).toString(16).substring(1);
    }
    for (var i = 0; i < count; i++) {
      var x0 = f[i * 6] + 0.5, y0 = f[i * 6 + 1] + 0.5, x1 = f[i * 6 + 2] + 0.5,
          y1 = f[i * 6 + 3] + 0.5;
      var w = Math.max(f[i * 6 + 4], minimum), rgb = f[i * 6 + 5];
      if (x0 === x1 && y0 === y1) {
        // A zero-length line with round ends is a dot as wide as the pen.
        if (open) c.stroke();
        open = false;
        c.fillStyle = style(w, rgb);
        c.beginPath();
        c.arc(x0, y0, w / 2, 0, 2 * Math.PI);
        c.fill();
        lastX = NaN;
        continue;
      }
      if (!open || w !== width || rgb !== colour) {
        if (open) c.stroke();
        c.beginPath();
        c.lineWidth = w;
        c.strokeStyle = style(w, rgb);
        width = w;
        colour = rgb;
        open = true;
        c.moveTo(x0, y0);
      } else if (x0 !== lastX || y0 !== lastY) {
        c.moveTo(x0, y0);
      }
      c.lineTo(x1, y1);
      lastX = x1;
      lastY = y1;
    }
    if (open) c.stroke();
    c.restore();
  },

  velto_paint_text__deps: ['$Velto'],
  velto_paint_text: function(dialog, left, top, right, bottom, textLeft, textTop, textRight,
                             textBottom, text) {
    var d = Velto.windows[dialog];
    if (!d || !d.context) return;
    var c = d.context, ratio = d.ratio;
    c.setTransform(ratio, 0, 0, ratio, -d.canvasLeft * ratio, -d.canvasTop * ratio);
    c.save();
    c.beginPath();
    c.rect(Math.max(left, textLeft), Math.max(top, textTop),
           Math.min(right, textRight) - Math.max(left, textLeft),
           Math.min(bottom, textBottom) - Math.max(top, textTop));
    c.clip();
    // The dialog's font, in the window text colour, as Windows' DrawText writes it: lines
    // broken at '\n' only, each a line's height below the one before.
    var style = getComputedStyle(d.client);
    c.font = style.font;
    c.fillStyle = '#000000';
    c.textBaseline = 'top';
    var lineHeight = parseFloat(style.lineHeight) || 13;
    var lines = UTF8ToString(text).split('\n');
    for (var i = 0; i < lines.length; i++) {
      c.fillText(lines[i], textLeft, textTop + i * lineHeight);
    }
    c.restore();
  },

  velto_copy_strokes__deps: ['$Velto'],
  velto_copy_strokes: function(width, height, ratio, background, strokes, count, svg) {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return 0;
    var copy = document.createElement('canvas');
    copy.width = Math.round(width * ratio);
    copy.height = Math.round(height * ratio);
    var c = copy.getContext('2d', {alpha: false});
    var rgb = function(v) { return '#' + (0x1000000 + v).toString(16).substring(1); };
    c.fillStyle = rgb(((background & 0xFF) << 16) | (background & 0xFF00) | ((background >> 16) & 0xFF));
    c.fillRect(0, 0, copy.width, copy.height);
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.lineCap = 'round';
    c.lineJoin = 'round';
    var f = HEAPF32.subarray(strokes >> 2, (strokes >> 2) + count * 6);
    var minimum = 1 / ratio;
    for (var i = 0; i < count; i++) {
      var x0 = f[i * 6] + 0.5, y0 = f[i * 6 + 1] + 0.5, x1 = f[i * 6 + 2] + 0.5,
          y1 = f[i * 6 + 3] + 0.5, w = Math.max(f[i * 6 + 4], minimum), colour = rgb(f[i * 6 + 5]);
      c.beginPath();
      if (x0 === x1 && y0 === y1) {
        c.fillStyle = colour;
        c.arc(x0, y0, w / 2, 0, 2 * Math.PI);
        c.fill();
      } else {
        c.strokeStyle = colour;
        c.lineWidth = w;
        c.moveTo(x0, y0);
        c.lineTo(x1, y1);
        c.stroke();
      }
    }
    var png = new Promise(function(resolve) { copy.toBlob(resolve, 'image/png'); });
    var vector = UTF8ToString(svg);
    var done = function() {
      document.body.dataset.copied = Number(document.body.dataset.copied || 0) + 1;
    };
    var failed = function(error) { console.warn('velto: the clipboard took no picture: ' + error); };
    try {
      var items = {'image/png': png};
      // The vector picture beside the bitmap where the browser takes it.
      if (vector && ClipboardItem.supports && ClipboardItem.supports('image/svg+xml')) {
        items['image/svg+xml'] = new Blob([vector], {type: 'image/svg+xml'});
      }
      navigator.clipboard.write([new ClipboardItem(items)]).then(done, function() {
        navigator.clipboard.write([new ClipboardItem({'image/png': png})]).then(done, failed);
      });
    } catch (error) {
      failed(error);
      return 0;
    }
    return 1;
  },

  velto_describe__deps: ['$Velto'],
  velto_describe: function(window, text) {
    var w = Velto.windows[window];
    var element = w && (w.element || w.client);
    if (!element) return;
    var value = UTF8ToString(text);
    if (value) element.setAttribute('aria-description', value);
    else element.removeAttribute('aria-description');
  },

  // The system menu --------------------------------------------------------------------------
  velto_menu_clear__deps: ['$Velto'],
  velto_menu_clear: function(menu) {
    var m = Velto.menus[menu];
    if (m) m.items = [];
  },

  velto_menu_attach__deps: ['$Velto'],
  velto_menu_attach: function(menu, dialog) {
    Velto.menus[menu] = {dialog: dialog, items: []};
    Velto.windows[dialog].menu = menu;
  },

  velto_menu_append__deps: ['$Velto'],
  velto_menu_append: function(menu, id, separator, text) {
    Velto.menus[menu].items.push(
        {id: id, separator: !!separator, text: UTF8ToString(text), checked: false});
  },

  velto_menu_check__deps: ['$Velto'],
  velto_menu_check: function(menu, id, checked) {
    var items = Velto.menus[menu].items;
    for (var i = 0; i < items.length; i++) {
      if (!items[i].separator && items[i].id === id) items[i].checked = !!checked;
    }
  },

  velto_menu_open__deps: ['$Velto'],
  velto_menu_open: function(dialog) {
    var d = Velto.windows[dialog];
    var r = d.element.getBoundingClientRect();
    Velto.openMenu(dialog, r.left, r.top + d.client.offsetTop, true);
  },
});
