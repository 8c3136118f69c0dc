#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
"""The site end to end in headless Chromium, driven through Selenium and chromedriver with real
key and mouse input: the window's layout in dialog units, the controls and their ranges, the
tab order, Start and Stop, the Angle slider by keys, the About box modal over the running
animation, the system menu, the trace, Copy Picture read back, the joints where the solver
puts them, and Esc and Enter ending the program.

Usage: page_test.py SITE_DIR. Exits 77 (a skip) with the reason where Chromium, chromedriver
or Selenium is missing."""

import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import unittest

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    webdriver = None

# The dialog's base units at DejaVu Sans 8 pt, 96 dpi, as the Linux build computes them: the
# 52 letters are 358 pixels wide (358 / 26 = 13, (13 + 1) / 2 = 7) and a line is 13 high.
BASE_X, BASE_Y = 7, 13
# Dialog units to pixels (rounded half away from zero, as MulDiv does).
CLIENT = (704, 419)  # 402 x 258 units
QUIT_RECT = (604, 382, 88, 23)  # 345, 235, 50, 14
ANGLE_RECT = (630, 33, 26, 187)  # 360, 20, 15, 115
FRAME_RECT = (12, 65, 578, 343)  # 7, 40, 330, 211

# The drawing area (client pixels): the frame's inside, inside its two-pixel lines and below the
# middle of its 13-pixel caption line: 14, 73 to 588, 406 (574 x 333).
DRAWING_AREA = (14, 73, 588, 406)
# The picture, 1554 x 983 logical units at its own size, does not fit the area less a pixel of
# slack a side (572 x 331): fitted by its height, with the pens unscaled (4 logical units of
# reach above and below), at (331 x 254/96 - 8) / (983 - 8) = 0.8900, centred with the logical
# origin at (-31, 429).
PICTURE_SCALE = (331.0 * 254 / 96 - 8) / (983 - 8)
PICTURE_ORIGIN = (-31, 429)


def client_pixel(x, y):
    """A model point's client pixel: (v + 25) x 15 0.1 mm at the picture's scale, truncated,
    then MM_LOMETRIC at 96 dpi (96 / 254 pixels a unit, y up) from the picture's origin."""
    def logical(v):
        return int((v + 25) * 15 * PICTURE_SCALE)
    return (round(PICTURE_ORIGIN[0] + logical(x) * 96 / 254),
            round(PICTURE_ORIGIN[1] - logical(y) * 96 / 254))


# The joints at Angle 90, Len 1 5, Len 2 20 (the window's start): (95, 303), (95, 278),
# (246, 278), (398, 278), (246, 177), (398, 353).
JOINTS_AT_START = {
    "O (0, 0)": client_pixel(0, 0),
    "P (0, 5)": client_pixel(0, 5),
    "G (30, 5)": client_pixel(30, 5),
    "H (60, 5)": client_pixel(60, 5),
    "Q (30, 25)": client_pixel(30, 25),
    "T (60, -10)": client_pixel(60, -10),
}
assert JOINTS_AT_START["O (0, 0)"] == (95, 303) and JOINTS_AT_START["T (60, -10)"] == (398, 353)
# The same at Angle 180, Len 1 10, Len 2 20.
JOINTS_AT_180_10_20 = {
    "P (-10, 0)": client_pixel(-10, 0),
    "G (18.789, 8.437)": client_pixel(18.789, 8.437),
    "H (47.579, 16.874)": client_pixel(47.579, 16.874),
    "O (0, 0)": client_pixel(0, 0),
    "Q (30, 25)": client_pixel(30, 25),
    "T (60, -10)": client_pixel(60, -10),
}
# A spot of the drawing area no stroke reaches at the start: 12 pixels above the coupler and
# left of the follower.
EMPTY_AT_START = (386, 266)
# The picture's black and the dialog's face (#efefef, the Linux desktop's), as RGBA.
BLACK = [0, 0, 0, 255]
FACE = [239, 239, 239, 255]

TIMEOUT = 10


def missing_tools():
    if webdriver is None:
        return "no Selenium for " + sys.executable + " (Debian: python3-selenium)"
    if not os.access(CHROMIUM, os.X_OK):
        return "no Chromium at " + CHROMIUM + " (Debian: chromium)"
    if not os.access(CHROMEDRIVER, os.X_OK):
        return "no chromedriver at " + CHROMEDRIVER + " (Debian: chromium-driver)"
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser(unittest.TestCase):
    """A headless Chromium at SCALE device pixels a CSS pixel, on a server of the site."""
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = "http://127.0.0.1:%d/" % cls.server.server_address[1]
        cls.profile = tempfile.mkdtemp(prefix="velto-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        flags = ["--headless", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + cls.profile,
                 "--window-size=1000,800", "--force-device-scale-factor=%d" % cls.SCALE]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)

    # What the tests read of the page ---------------------------------------------------------

    def setUp(self):
        self.driver.get(self.url)
        self.wait_for(lambda: self.js("return !!document.querySelector('.velto-client')"
                                      " && document.querySelector('.velto-window')"
                                      ".style.display !== 'none'"), "the window")
        # The first tick has solved and painted the pose.
        self.wait_for(lambda: self.pixel(*JOINTS_AT_START["P (0, 5)"]) == BLACK,
                      "the first picture")

    def wait_for(self, condition, what, timeout=TIMEOUT):
        try:
            return WebDriverWait(self.driver, timeout).until(lambda d: condition())
        except TimeoutException:
            self.fail("timed out waiting for " + what)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def slider(self, name):
        return self.driver.find_element(
            By.CSS_SELECTOR, ".velto-window input[type=range][aria-label='%s']" % name)

    def button(self, text):
        for b in self.driver.find_elements(By.CSS_SELECTOR, ".velto-window button.velto-button"):
            if b.text == text:
                return b
        self.fail("no button " + text)

    def value(self, name):
        return int(self.slider(name).get_attribute("value"))

    def pixel(self, x, y):
        """The canvas's RGBA at client pixel (x, y) of the main window (its top-left device
        pixel at another scale)."""
        return self.js("""
            const canvas = document.querySelector('.velto-canvas');
            const s = arguments[2];
            const x = (arguments[0] - canvas.dataset.left) * s;
            const y = (arguments[1] - canvas.dataset.top) * s;
            return Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data);""",
                       x, y, self.SCALE)

    def picture(self):
        """A digest of the whole canvas, to see whether the picture changed."""
        return self.js("""
            const canvas = document.querySelector('.velto-canvas');
            const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let h = 0;
            for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i + 3] + d[i] * 7) | 0;
            return h;""")

    def trace_pixels(self):
        """How many canvas pixels are the trace's blue, (0, 102, 204), or its antialiased edge:
        blue well above red, which neither the face, the black links nor their grey edges are."""
        return self.js("""
            const canvas = document.querySelector('.velto-canvas');
            const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let n = 0;
            for (let i = 0; i < d.length; i += 4) if (d[i + 2] > d[i] + 60) n++;
            return n;""")

    def focused_name(self):
        return self.js("""
            const e = document.activeElement;
            return e.getAttribute('aria-label') || e.textContent;""")

    def menu_items(self):
        return self.js("""
            return Array.from(document.querySelectorAll('.velto-menu .velto-item')).map(e => [
                e.querySelector('.velto-label').textContent,
                e.getAttribute('aria-checked'), e.getAttribute('aria-disabled')]);""")

    def open_menu_by_keys(self):
        self.chord(Keys.SHIFT, Keys.F10)
        self.wait_for(lambda: self.menu_items(), "the system menu")

    def about_box(self):
        return self.js("""
            const w = Array.from(document.querySelectorAll('.velto-window'));
            return w.length > 1 && w[1].style.display !== 'none' ? w[1].textContent : null;""")

    def ended(self):
        return self.js("return !document.getElementById('velto-ended').hidden")



class Page(Browser):
    # The window ------------------------------------------------------------------------------

    def test_layout_is_the_linux_windows_in_dialog_units(self):
        rects = self.js("""
            const r = e => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight];
            const client = document.querySelector('.velto-client');
            const quit = Array.from(client.querySelectorAll('button')).find(b => b.textContent == 'Quit');
            return {client: [client.offsetWidth, client.offsetHeight], quit: r(quit),
                    angle: r(client.querySelector("[aria-label='Angle']")),
                    frame: r(client.querySelector('.velto-group')),
                    font: getComputedStyle(client).fontFamily,
                    size: getComputedStyle(client).fontSize};""")
        self.assertEqual(tuple(rects["client"]), CLIENT)
        self.assertEqual(tuple(rects["quit"]), QUIT_RECT)
        self.assertEqual(tuple(rects["angle"]), ANGLE_RECT)
        self.assertEqual(tuple(rects["frame"]), FRAME_RECT)
        self.assertIn("Velto Sans", rects["font"])
        self.assertTrue(self.js("return document.fonts.check('8pt \"Velto Sans\"')"))
        # The font is the page's own: no request went anywhere but its origin.
        origins = self.js("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertTrue(origins)
        for name in origins:
            self.assertTrue(name.startswith(self.url), name)

    def test_controls_and_their_ranges(self):
        expected = {"Angle": (0, 720, 90), "Speed": (0, 300, 30), "Len 1": (1, 10, 5),
                    "Len 2": (20, 25, 20)}
        for name, (low, high, start) in expected.items():
            with self.subTest(slider=name):
                s = self.slider(name)
                self.assertEqual(int(s.get_attribute("min")), low)
                self.assertEqual(int(s.get_attribute("max")), high)
                self.assertEqual(int(s.get_attribute("value")), start)
        for text in ("Start", "Stop", "Quit"):
            self.assertTrue(self.button(text).is_displayed())
        orientation = self.js("""
            return Array.from(document.querySelectorAll('.velto-slider')).map(
                e => [e.getAttribute('aria-label'), getComputedStyle(e).writingMode]);""")
        self.assertEqual(dict(orientation), {"Angle": "vertical-lr", "Speed": "horizontal-tb",
                                             "Len 1": "vertical-lr", "Len 2": "vertical-lr"})

    def test_a_vertical_slider_has_its_minimum_at_the_top(self):
        angle = self.slider("Angle")
        half = ANGLE_RECT[3] // 2
        ActionChains(self.driver).move_to_element_with_offset(angle, 0, -half + 3).click().perform()
        self.wait_for(lambda: self.value("Angle") < 40, "Angle near 0 at the top")
        ActionChains(self.driver).move_to_element_with_offset(angle, 0, half - 3).click().perform()
        self.wait_for(lambda: self.value("Angle") > 680, "Angle near 720 at the bottom")

    def test_tab_order_follows_the_template(self):
        self.assertEqual(self.focused_name(), "Quit")
        order = []
        for _ in range(7):
            self.keys(Keys.TAB)
            order.append(self.focused_name())
        self.assertEqual(order, ["Angle", "Start", "Stop", "Speed", "Len 2", "Len 1", "Quit"])
        self.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.focused_name(), "Len 1")

    def test_start_turns_the_picture_and_stop_halts_it(self):
        before = self.picture()
        self.button("Start").click()
        self.wait_for(lambda: self.value("Angle") >= 99, "Angle to pass 99 (3 a tick)")
        self.assertNotEqual(self.picture(), before)
        # The crank has left P's place at 90 degrees.
        self.wait_for(lambda: self.pixel(*JOINTS_AT_START["P (0, 5)"]) == FACE, "P to move")
        self.button("Stop").click()
        stopped = self.value("Angle")
        # A change of Len 1 shows at the next tick: once it shows, ticks have come since Stop.
        shown = self.picture()
        self.slider("Len 1").send_keys(Keys.END)
        self.wait_for(lambda: self.picture() != shown, "the tick after Len 1 moved")
        self.assertEqual(self.value("Len 1"), 10)
        self.assertIn(self.value("Angle"), (stopped, stopped + 3))
        held = self.value("Angle")
        shown = self.picture()
        self.slider("Len 1").send_keys(Keys.HOME)
        self.wait_for(lambda: self.picture() != shown, "the tick after Len 1 moved back")
        self.assertEqual(self.value("Angle"), held)

    def test_angle_slider_by_keys(self):
        angle = self.slider("Angle")
        angle.click()
        # A line is 1, a page a fifth of the range (144); Up and Left go toward the top.
        steps = [(Keys.HOME, 0), (Keys.DOWN, 1), (Keys.RIGHT, 2), (Keys.UP, 1), (Keys.LEFT, 0),
                 (Keys.LEFT, 0), (Keys.PAGE_DOWN, 144), (Keys.PAGE_DOWN, 288), (Keys.PAGE_UP, 144),
                 (Keys.END, 720), (Keys.DOWN, 720)]
        for key, expected in steps:
            self.keys(key)
            self.wait_for(lambda: self.value("Angle") == expected, "Angle %d" % expected)
        # The value tip shows the position, in degrees.
        tip = self.js("const t = document.querySelector('.velto-tip');"
                      "return t && !t.hidden ? t.textContent : null")
        self.assertEqual(tip, "720")
        self.wait_for(lambda: self.pixel(*JOINTS_AT_START["P (0, 5)"]) == FACE,
                      "the picture at Angle 720 (the crank pin to the right)")

    def test_speed_tip_shows_degrees_a_tick(self):
        self.slider("Speed").click()
        self.keys(Keys.HOME)
        self.keys(Keys.PAGE_DOWN)
        self.wait_for(lambda: self.value("Speed") == 60, "Speed 60")
        tip = self.js("return Array.from(document.querySelectorAll('.velto-tip'))"
                      ".filter(t => !t.hidden).map(t => t.textContent)")
        self.assertEqual(tip, ["6"])

    # The system menu and the About box -------------------------------------------------------

    def test_system_menu_holds_every_item(self):
        expected = [["Move", None, "true"], ["Close", None, None],
                    ["About Velto...", "false", None], ["Trace Coupler Point", "false", None],
                    ["Label Points", "false", None], ["Show Values", "false", None],
                    ["Copy Picture", "false", None]]
        self.open_menu_by_keys()
        self.assertEqual(self.menu_items(), expected)
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda: not self.menu_items(), "the menu to close")
        self.assertFalse(self.ended(), "Esc in the menu closes the menu only")
        # The caption's button, a right-click on the caption, and the Menu key open it too.
        self.driver.find_element(By.CSS_SELECTOR, ".velto-menu-button").click()
        self.wait_for(lambda: self.menu_items() == expected, "the menu from its button")
        self.keys(Keys.ESCAPE)
        ActionChains(self.driver).context_click(
            self.driver.find_element(By.CSS_SELECTOR, ".velto-title")).perform()
        self.wait_for(lambda: self.menu_items() == expected, "the menu from the caption")
        self.keys(Keys.ESCAPE)
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "ContextMenu", "code": "ContextMenu",
                "windowsVirtualKeyCode": 93})
        self.wait_for(lambda: self.menu_items() == expected, "the menu from the Menu key")
        self.keys(Keys.ESCAPE)

    def test_about_box_is_modal_over_the_running_animation(self):
        self.button("Start").click()
        self.open_menu_by_keys()
        self.keys("a")
        self.wait_for(lambda: self.about_box(), "the About box")
        self.assertIn("Velto Version 1.0", self.about_box())
        self.assertIn("A four-bar linkage in motion", self.about_box())
        self.assertEqual(self.focused_name(), "OK")
        self.assertTrue(self.js("return document.querySelector('.velto-window').inert"))
        # The animation runs on under the box.
        first = self.value("Angle")
        self.wait_for(lambda: self.value("Angle") != first, "a tick under the About box")
        # Input to the main window goes nowhere: Tab stays in the box, Stop cannot be reached.
        self.keys(Keys.TAB)
        self.assertEqual(self.focused_name(), "OK")
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda: not self.about_box(), "the About box to close")
        self.assertFalse(self.ended())
        # The focus is back on the control that had it (Start, clicked last).
        self.assertEqual(self.focused_name(), "Start")
        self.assertFalse(self.js("return document.querySelector('.velto-window').inert"))
        turning = self.value("Angle")
        self.wait_for(lambda: self.value("Angle") != turning, "turning after the About box")
        # Its OK button closes it too.
        self.open_menu_by_keys()
        self.keys("a")
        self.wait_for(lambda: self.about_box(), "the About box again")
        self.button("OK").click()
        self.wait_for(lambda: not self.about_box(), "OK to close the About box")

    def dark_pixels(self, left, top, right, bottom):
        """How many canvas pixels of a client rectangle are dark (under 128 red)."""
        return self.js("""
            const canvas = document.querySelector('.velto-canvas');
            const x0 = arguments[0] - canvas.dataset.left, y0 = arguments[1] - canvas.dataset.top;
            const d = canvas.getContext('2d').getImageData(x0, y0, arguments[2] - arguments[0],
                                                           arguments[3] - arguments[1]).data;
            let n = 0;
            for (let i = 0; i < d.length; i += 4) if (d[i] < 128) n++;
            return n;""", left, top, right, bottom)

    def test_label_points_and_show_values(self):
        # The readout's corner, the drawing area's top-left 160 x 90 pixels, holds no stroke at
        # the start; the letters add dark pixels across the area.
        left, top, _, _ = DRAWING_AREA
        corner = (left, top, left + 160, top + 90)
        self.assertEqual(self.dark_pixels(*corner), 0)
        area = self.dark_pixels(*DRAWING_AREA)
        self.open_menu_by_keys()
        self.keys("l")
        self.wait_for(lambda: self.dark_pixels(*DRAWING_AREA) > area + 100, "the letters")
        self.open_menu_by_keys()
        self.assertEqual(self.menu_items()[4], ["Label Points", "true", None])
        self.keys("v")
        self.wait_for(lambda: self.dark_pixels(*corner) > 50, "the readout")
        # The readout is the frame's description for a screen reader too.
        described = self.js("""
            const e = document.querySelector('[aria-description]');
            return e ? e.getAttribute('aria-description') : '';""")
        self.assertIn("Angle 90", described)
        self.assertIn("Len 1 5", described)

    def test_trace_on_and_off(self):
        self.assertEqual(self.trace_pixels(), 0)
        self.open_menu_by_keys()
        self.keys("t")
        # The coupler point's path over a turn at Len 1 5, a small loop around H, in velto-pose's
        # blue for it: over 200 pixels (about 300 at 96 dpi and the window's scale).
        self.wait_for(lambda: self.trace_pixels() > 200, "the trace's blue")
        self.open_menu_by_keys()
        self.assertEqual(self.menu_items()[3], ["Trace Coupler Point", "true", None])
        self.keys("t")
        self.wait_for(lambda: self.trace_pixels() == 0, "the trace to go")
        self.open_menu_by_keys()
        self.assertEqual(self.menu_items()[3], ["Trace Coupler Point", "false", None])
        self.keys(Keys.ESCAPE)

    def test_copy_picture_reads_back_as_velto_pose_draws_it(self):
        self.open_menu_by_keys()
        self.keys("p")
        self.wait_for(lambda: self.js("return document.body.dataset.copied") == "1",
                      "the clipboard to take the picture")
        # Twice the drawing area's 574 x 333 pixels, drawn as velto-pose draws a picture of
        # that size: on white, the default picture at the largest whole 152/96 that fits,
        # centred, its logical origin at (35, 658); the joints at the start where that puts
        # them, and a corner white.
        joints = [(259, 434), (259, 389), (529, 389), (798, 389), (529, 209), (798, 523)]
        corner = (2, 2)
        read = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const points = arguments[0];
            navigator.clipboard.read().then(async items => {
                const types = items[0].types;
                const blob = await items[0].getType('image/png');
                const image = await createImageBitmap(blob);
                const c = document.createElement('canvas');
                c.width = image.width;
                c.height = image.height;
                const x = c.getContext('2d');
                x.drawImage(image, 0, 0);
                let svg = '';
                if (types.includes('image/svg+xml')) {
                    svg = await (await items[0].getType('image/svg+xml')).text();
                }
                done({size: [image.width, image.height], types: types, svg: svg,
                      pixels: points.map(p => Array.from(x.getImageData(p[0], p[1], 1, 1).data))});
            }).catch(e => done({error: String(e)}));""", joints + [corner])
        self.assertNotIn("error", read)
        self.assertIn("image/png", read["types"])
        self.assertEqual(tuple(read["size"]), (1148, 666))
        for point, rgba in zip(joints, read["pixels"]):
            self.assertEqual(rgba, BLACK, point)
        self.assertEqual(read["pixels"][-1], [255, 255, 255, 255])
        # Where the browser takes a vector picture beside the bitmap, it is the SVG of the same
        # size in pixels.
        if "image/svg+xml" in read["types"]:
            self.assertIn('width="1148" height="666"', read["svg"])

    # The picture -----------------------------------------------------------------------------

    def test_joints_where_the_solver_puts_them(self):
        for name, (x, y) in JOINTS_AT_START.items():
            with self.subTest(joint=name):
                self.assertEqual(self.pixel(x, y), BLACK)
        self.assertEqual(self.pixel(*EMPTY_AT_START), FACE)
        # The canvas has the page's pixel ratio (1 here) and the frame column's size.
        size = self.js("const c = document.querySelector('.velto-canvas');"
                       "return [c.width, c.height, +c.dataset.left, +c.dataset.top]")
        self.assertEqual(size, [576, 407, 13, 0])

    def test_joints_follow_the_sliders(self):
        self.slider("Len 1").send_keys(Keys.END)
        angle = self.slider("Angle")
        angle.send_keys(Keys.HOME, Keys.PAGE_DOWN, *([Keys.DOWN] * 36))
        self.wait_for(lambda: self.value("Angle") == 180 and self.value("Len 1") == 10,
                      "Angle 180 and Len 1 10")
        self.wait_for(lambda: self.pixel(*JOINTS_AT_180_10_20["H (47.579, 16.874)"]) == BLACK,
                      "the picture at Angle 180")
        for name, (x, y) in JOINTS_AT_180_10_20.items():
            with self.subTest(joint=name):
                self.assertEqual(self.pixel(x, y), BLACK)
        # The joints of the start have gone from where they stood.
        for name in ("P (0, 5)", "G (30, 5)", "H (60, 5)"):
            with self.subTest(gone=name):
                self.assertNotEqual(self.pixel(*JOINTS_AT_START[name]), BLACK)

    # The end ---------------------------------------------------------------------------------

    def test_esc_ends_the_program_and_the_page_offers_to_start_again(self):
        self.keys(Keys.ESCAPE)
        self.wait_for(self.ended, "the page to say Velto has ended")
        self.assertIn("Velto has ended", self.js(
            "return document.getElementById('velto-ended').textContent"))
        self.assertEqual(self.js("return document.querySelectorAll('.velto-window').length"), 0)
        self.driver.find_element(By.ID, "velto-again").click()
        self.wait_for(lambda: self.js("return !!document.querySelector('.velto-client')"),
                      "Velto to start again")
        self.assertFalse(self.ended())

    def test_enter_presses_quit(self):
        self.slider("Len 2").click()
        self.keys(Keys.ENTER)
        self.wait_for(self.ended, "Enter on a slider to press Quit")

    def test_alt_f4_and_the_close_button_end_the_program(self):
        self.chord(Keys.ALT, Keys.F4)
        self.wait_for(self.ended, "Alt+F4 to close the window")
        self.driver.find_element(By.ID, "velto-again").click()
        self.wait_for(lambda: self.js("return !!document.querySelector('.velto-close')"),
                      "Velto to start again")
        self.driver.find_element(By.CSS_SELECTOR, ".velto-close").click()
        self.wait_for(self.ended, "the caption's close button to close the window")

    def test_quit_ends_the_program(self):
        self.button("Quit").click()
        self.wait_for(self.ended, "Quit to end the program")


class PageAtTwice(Browser):
    """The page on a screen of two device pixels a CSS pixel (a 200 % zoom, a HiDPI laptop)."""
    SCALE = 2

    def test_canvas_has_the_screens_pixels_and_the_layout_stays(self):
        size = self.js("""
            const c = document.querySelector('.velto-canvas');
            const client = document.querySelector('.velto-client');
            return [c.width, c.height, client.offsetWidth, client.offsetHeight,
                    window.devicePixelRatio];""")
        self.assertEqual(size, [1152, 814, CLIENT[0], CLIENT[1], 2])
        for name, (x, y) in JOINTS_AT_START.items():
            with self.subTest(joint=name):
                self.assertEqual(self.pixel(x, y), BLACK)
        # The links (0.7 mm, 2.6 CSS pixels) are drawn at the screen's resolution: 5 device
        # pixels across the crank (from O up to P) are dark at their centre.
        # The canvas begins at client x 13; the crank's middle lies between O and P.
        x = JOINTS_AT_START["O (0, 0)"][0]
        y = (JOINTS_AT_START["O (0, 0)"][1] + JOINTS_AT_START["P (0, 5)"][1]) // 2
        row = self.js("""
            const c = document.querySelector('.velto-canvas');
            return Array.from(c.getContext('2d').getImageData(
                (arguments[0] - 13) * 2 - 4, arguments[1] * 2, 10, 1).data)
                .filter((v, i) => i % 4 == 0);""", x, y)
        self.assertGreaterEqual(sum(1 for r in row if r < 128), 4, row)
        self.assertEqual(row[0], FACE[0], row)
        self.assertEqual(row[-1], FACE[0], row)


# Counts the page's canvas calls and timer ticks, for the test below; the page is not changed.
COUNTER = """
(() => {
  const t = {calls: 0, ticks: 0};
  window.__counted = t;
  const P = CanvasRenderingContext2D.prototype;
  for (const name of ['stroke', 'fill', 'fillRect', 'clearRect', 'drawImage', 'putImageData']) {
    const f = P[name];
    P[name] = function() { t.calls++; return f.apply(this, arguments); };
  }
  const every = window.setInterval;
  window.setInterval = function(fn, ms) {
    return every.call(window, function() { t.ticks++; return fn.apply(this, arguments); }, ms);
  };
})();
"""


class StandingPage(Browser):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTER})

    def counted(self):
        return self.js("return Object.assign({}, window.__counted)")

    def test_a_tick_that_changes_nothing_draws_nothing(self):
        # The first picture is the whole client area's, the ticks' the drawing area's.
        self.wait_for(lambda: self.counted()["ticks"] >= 3, "three ticks")
        before = self.counted()
        self.wait_for(lambda: self.counted()["ticks"] >= before["ticks"] + 25, "25 more ticks")
        self.assertEqual(self.counted()["calls"], before["calls"])
        # A change does draw, at the next tick.
        self.slider("Len 1").send_keys(Keys.END)
        self.wait_for(lambda: self.counted()["calls"] > before["calls"], "the tick after Len 1")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: page_test.py SITE_DIR")
    SITE = sys.argv[1]
    reason = missing_tools()
    if reason:
        print("web_page: skipped: " + reason)
        sys.exit(77)
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        sys.exit("web_page: no site in " + SITE)
    unittest.main(argv=[sys.argv[0], "-v"])
