// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The floor's drawing: the four-bar's pose by circle intersection, mapped as the window maps
// it (0.1 mm at 96 dpi from the drawing area's bottom left), stroked with round caps.
'use strict';
const canvas = document.getElementById('floor');
const c = canvas.getContext('2d');
const left = 13, bottom = 414, px = 96 / 254;
const X = x => (x + 25) * 15 * px - left + 0.5;
const Y = y => bottom - (y + 25) * 15 * px + 0.5;
const Q = [30, 25], T = [60, -10];
let angle = 90;
// floor/?slider: the floor with a vertical range input moved every tick too, as the window
// moves its Angle slider; what the browser's frame costs for a moving input of its own.
let slider = null;
if (location.search.includes('slider')) {
  slider = document.createElement('input');
  slider.type = 'range';
  slider.min = 0;
  slider.max = 720;
  slider.className = 'slider';
  document.body.appendChild(slider);
}

function pose(a, len1, len2) {
  const t = a * Math.PI / 180;
  const p = [len1 * Math.cos(t), len1 * Math.sin(t)];
  const dx = Q[0] - p[0], dy = Q[1] - p[1], d = Math.hypot(dx, dy);
  const along = (900 + d * d - len2 * len2) / (2 * d);
  const h = Math.sqrt(Math.max(0, 900 - along * along));
  const g = [p[0] + (along * dx + h * dy) / d, p[1] + (along * dy - h * dx) / d];
  const hp = [2 * g[0] - p[0], 2 * g[1] - p[1]];
  const fx = hp[0] - T[0], fy = hp[1] - T[1], f = Math.hypot(fx, fy);
  return {p, g, h: hp, k: [T[0] + 40 * fx / f, T[1] + 40 * fy / f]};
}

function support(s, side, reach) {
  return [[s, [s[0] + 3, s[1] + 2 * side]],
          [[s[0] - 10, s[1] + reach * side], [s[0] - 10, s[1] + 2 * side],
           [s[0] + 10, s[1] + 2 * side], [s[0] + 10, s[1] + reach * side]],
          [[s[0] - 3, s[1] + 2 * side], s]];
}

function draw() {
  const s = pose(angle, 5, 20);
  const o = [0, 0];
  const lines = [[o, s.p, s.g, Q], [s.g, s.h], [T, s.k]]
      .concat(support(o, -1, 20), support(Q, 1, 20), support(T, -1, 10));
  const dots = [[s.p, 30], [s.g, 30], [o, 30], [Q, 30], [T, 30], [s.h, 50]];
  c.clearRect(0, 0, canvas.width, canvas.height);
  c.lineCap = 'round';
  c.lineJoin = 'round';
  c.lineWidth = 7 * px;
  c.strokeStyle = '#000';
  c.fillStyle = '#000';
  for (const line of lines) {
    c.beginPath();
    c.moveTo(X(line[0][0]), Y(line[0][1]));
    for (const q of line.slice(1)) c.lineTo(X(q[0]), Y(q[1]));
    c.stroke();
  }
  for (const [q, w] of dots) {
    c.beginPath();
    c.arc(X(q[0]), Y(q[1]), w * px / 2, 0, 2 * Math.PI);
    c.fill();
  }
  angle = angle >= 720 ? 0 : Math.min(720, angle + 3);
  if (slider) slider.value = angle;
}

draw();
setInterval(draw, 40);
