"""The published page in a real browser: headless Chromium driven by Selenium.

Each test publishes its quest with kelto-publish and opens the page from disk
(file://), as a reader would.
"""
import argparse
import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ARGS = None


def chromium(size="900,600", profile=None, phone=False, lang="ru"):
    options = webdriver.ChromeOptions()
    # The page's own words follow the browser's language: Russian unless a
    # test asks for another.
    options.add_argument("--lang=" + lang)
    options.add_experimental_option("prefs", {"intl.accept_languages": lang})
    if phone:  # a phone held upright, touch and all
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2.0, "touch": True}})
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--autoplay-policy=no-user-gesture-required", "--window-size=" + size):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + (profile or tempfile.mkdtemp(prefix="kelto-chromium-")))
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(predicate, timeout=10.0, what="condition"):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Page:
    """What a reader sees and does, in the page's own terms."""

    def __init__(self, driver):
        self.d = driver

    def open(self, path):
        self.d.get("file://" + path)
        return wait_for(lambda: self.d.execute_script("return document.documentElement.dataset.ready"),
                        what="the engine to start")

    def js(self, code, *args):
        return self.d.execute_script(code, *args)

    def description(self):
        return self.js("return document.getElementById('Memo').textContent")

    def action(self, k):
        return self.js("const a = document.getElementById('lblA' + arguments[0]);"
                       "return {text: a.textContent, shown: !a.hidden, enabled: !a.disabled};", k)

    def box(self):
        """The open box: its caption, text and buttons, or None."""
        return self.js("const o = document.querySelector('#boxes .overlay'); if (!o) return null;"
                       "return {caption: o.querySelector('.caption').textContent,"
                       " text: o.querySelector('.text').textContent,"
                       " input: !!o.querySelector('input'),"
                       " buttons: [...o.querySelectorAll('button')].map(b => b.textContent)};")

    def wait_box(self, timeout=10.0):
        return wait_for(self.box, timeout, "a box")

    def answer(self, button=None, text=None):
        overlay = self.d.find_element(By.CSS_SELECTOR, "#boxes .overlay")
        if text is not None:
            field = overlay.find_element(By.TAG_NAME, "input")
            field.clear()
            field.send_keys(text)
            field.send_keys(Keys.ENTER)
        else:
            for b in overlay.find_elements(By.TAG_NAME, "button"):
                if b.text == button:
                    b.click()
                    break
            else:
                raise AssertionError("no button " + button)
        wait_for(lambda: not self.js("return !!document.querySelector('#boxes .overlay')") or self.box(),
                 what="the box to close")

    def idle(self):
        wait_for(lambda: self.js("return document.documentElement.dataset.busy !== 'true'"), what="the script to end")

    def settle(self):
        """Until the script has ended or waits in a box."""
        wait_for(lambda: self.box() or self.js("return document.documentElement.dataset.busy !== 'true'"),
                 what="the script to end or ask")

    def press(self, key):
        self.d.find_element(By.TAG_NAME, "body").send_keys(key)

    def click(self, k):
        self.d.find_element(By.ID, "lblA%d" % k).click()

    def text(self):
        return self.js("""return [document.getElementById('Memo').textContent,
            document.getElementById('lblTimer').hidden ? '' : document.getElementById('lblTimer').textContent,
            document.getElementById('titrImage').textContent,
            document.getElementById('titrCaption').textContent].join('\\n')""")


def publish(quest, page, *more):
    result = subprocess.run([ARGS.publish, quest, "-o", page, *more], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("kelto-publish failed: " + result.stderr)
    return result.stdout


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="kelto-web-")
        cls.examples = os.path.join(ARGS.source, "examples")
        cls.demo = os.path.join(cls.dir, "demo.html")
        publish(os.path.join(cls.examples, "demo.kti"), cls.demo)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def setUp(self):
        self.driver = chromium()
        self.page = Page(self.driver)

    def tearDown(self):
        self.driver.quit()

    def quest(self, name, description, *actions):
        kti = os.path.join(self.dir, name + ".kti")
        subprocess.run([ARGS.write_quest, kti, description, *actions], check=True)
        html = os.path.join(self.dir, name + ".html")
        publish(kti, html)
        return html

    def test_demo_plays_to_its_end_by_clicks_and_keys(self):
        """Follows the demo's own walkthrough: keys on odd moves, clicks on even ones."""
        p = self.page
        self.assertEqual(p.open(self.demo), "game")
        self.assertEqual(self.driver.title, "demo")
        moves = 0
        with open(os.path.join(self.examples, "demo.walk"), encoding="utf-8") as walk:
            lines = [line.rstrip("\n") for line in walk if line.strip() and not line.startswith("#")]
        for line in lines:
            if line.startswith("expect "):
                self.expect(line[len("expect "):])
            elif line.startswith("tick "):
                pass  # the browser's own clock ticks; the next expectation waits for it
            elif re.fullmatch(r"[1-6]", line) and not p.box():
                if moves % 2:
                    p.click(int(line))
                else:
                    p.press(line)
                moves += 1
                p.settle()
            else:
                box = p.wait_box()
                self.assertTrue(box["input"], box)
                p.answer(text=line)
                p.settle()

    def expect(self, text):
        p = self.page
        m = re.fullmatch(r"([1-6])\. (.*?)( \(недоступно\))?", text)
        if m:
            k, caption, locked = int(m.group(1)), m.group(2), bool(m.group(3))
            wait_for(lambda: p.action(k) == {"text": caption, "shown": True, "enabled": not locked},
                     what="action %d %r" % (k, caption))
            return
        m = re.fullmatch(r"\[(\w+): (.*)\]", text)
        if m:
            kind, name = m.groups()
            if kind == "заголовок":
                wait_for(lambda: self.driver.title == name, what="title " + name)
            elif kind == "картинка":
                wait_for(lambda: p.js("const i = document.getElementById('img');"
                                      "return !i.hidden && i.naturalWidth > 0"), what="the picture")
            elif kind in ("музыка", "звук"):
                channel = "0" if kind == "музыка" else "1"
                wait_for(lambda: p.js("return document.documentElement.dataset['sound' + arguments[0]]",
                                      channel) == name, what="sound " + name)
            elif kind == "титры":
                wait_for(lambda: p.js("return !document.getElementById('TitrForm').hidden"), what="the credits")
                self.assertEqual(p.js("return document.getElementById('titrCaption').textContent"), name)
            return
        if text == "[квест закрыт]":
            wait_for(lambda: p.js("return !document.getElementById('closed').hidden"), what="the closing screen")
            self.assertEqual(p.js("return document.getElementById('again').textContent"), "Начать заново")
            return
        if text.startswith("Инвентарь: "):
            for item in text[len("Инвентарь: "):].split("), "):
                name, hint = item.rstrip(")").split(" (", 1)
                wait_for(lambda: p.js("""return [...document.querySelectorAll('.param')].some(
                    l => l.textContent === arguments[0] && l.title === arguments[1])""", name, hint),
                         what="inventory " + item)
            return
        if text == "3" or text.startswith("tick"):
            return
        # The credits lie on a canvas; its fallback text holds their lines.
        if "ваш счёт" in text:
            text = text[:text.index("ваш счёт") + len("ваш счёт")]  # the seconds left depend on the browser's clock
        if "Осталось секунд" in text:
            wait_for(lambda: text in p.text(), timeout=15, what=text)
        else:
            wait_for(lambda: text in p.text(), what=text)
        if text == "Спасибо за игру!":
            self.driver.find_element(By.ID, "BitBtn1").click()

    def test_runaway_script_is_asked_about_and_ended(self):
        p = self.page
        p.open(self.quest("runaway", "Начало", "Зациклиться", "begin while true do ; end.",
                          "Сказать", "begin AddText('жив'); end."))
        p.click(1)
        box = p.wait_box(timeout=30)
        self.assertEqual(box["text"], "Скрипт выполняется слишком долго. Прервать его?")
        self.assertEqual(box["buttons"], ["Да", "Нет"])
        p.answer("Да")
        p.idle()
        p.press("2")
        wait_for(lambda: p.description() == "Начало\r\nжив" or p.description() == "Начало\nжив",
                 what="the page to answer again")

    def test_timer_ticks_while_a_box_waits(self):
        p = self.page
        p.open(self.quest("ticking", "Начало", "Ждать",
                          "begin timer(0, 'plus', 'Прошло', 'AddText(''тик'');'); InputParam('param1', 'Имя', 'Как?');"
                          " AddText('имя: ' + _param1_); end."))
        p.click(1)
        self.assertTrue(p.wait_box()["input"])
        # The ticks go on inside the wait, as on the desktop.
        wait_for(lambda: p.js("return document.getElementById('lblTimer').textContent") == "Прошло 2",
                 timeout=5, what="two ticks")
        self.assertTrue(p.box())
        p.answer(text="Петя")
        p.idle()
        wait_for(lambda: "имя: Петя" in p.description(), what="the script to go on after the box")
        self.assertIn("тик", p.description())

    def test_box_waits_deep_inside_routines_and_callbacks(self):
        # A box suspends the whole run: here inside a function called for each
        # element by Map, inside try, with its result used in an expression.
        p = self.page
        p.open(self.quest("deep", "Начало", "Спросить",
                          "function Ask(n: Integer): Integer; var s: String; begin"
                          " try s := 'шаг ' + IntToStr(n); InputParam('param1', 'Вопрос', s);"
                          " Result := Length(_param1_) * 10 + n; except Result := -1; end; end;"
                          " procedure Say(n: Integer); begin AddText(IntToStr(n)); end;"
                          " var a := [1, 2]; a.Map(Ask).ForEach(Say); AddText('конец');"))
        p.click(1)
        self.assertEqual(p.wait_box()["text"], "шаг 1")
        p.answer(text="ab")
        wait_for(lambda: (p.box() or {}).get("text") == "шаг 2", what="the second box")
        p.answer(text="cde")
        p.idle()
        self.assertEqual(p.description().split(), ["Начало", "21", "32", "конец"])

    def test_saved_game_survives_a_reload(self):
        p = self.page
        p.open(self.demo)
        p.press("1")
        p.answer(text="Вася")
        p.idle()
        p.press("4")
        p.idle()
        p.press("1")
        p.idle()
        self.assertIn("Вася, вы стоите на площади", p.description())
        p.press(Keys.CONTROL + "s")
        self.assertEqual(p.wait_box()["text"], "Игра сохранена.")
        p.answer("OK")
        self.driver.refresh()
        p.open(self.demo)
        self.assertIn("Фонарщик", p.description())
        p.press(Keys.CONTROL + "l")
        wait_for(lambda: "Вася, вы стоите на площади" in p.description(), what="the saved game")
        self.assertIn("Ключ", p.js("return [...document.querySelectorAll('.param')].map(l => l.textContent)"))
        self.assertEqual(self.driver.title, "Фонарщик - ночной город")

    def test_page_speaks_the_browsers_language(self):
        """An English browser gets the page's few words in English; the quest stays as written."""
        self.driver.quit()
        self.driver = chromium(lang="en-US")
        p = self.page = Page(self.driver)
        self.assertEqual(p.open(self.demo), "game")
        self.assertEqual(self.driver.execute_script("return navigator.language"), "en-US")
        self.assertIn("Фонарщик", p.description())
        self.assertEqual(p.js("return document.getElementById('Label1').textContent"), "Inventory")
        self.assertEqual(p.js("return document.getElementById('menuSave').firstChild.textContent"), "Save game")
        self.assertEqual(p.js("return document.getElementById('xpCon').title"), "Show the console...")
        p.press(Keys.CONTROL + "l")
        self.assertEqual(p.wait_box()["text"], "No saved game.")
        p.answer("OK")

    def test_damaged_quest_shows_the_players_message(self):
        with open(self.demo, encoding="utf-8") as page:
            html = page.read()
        # A count that is no number, scrambled as the payload is.
        plain = "три\xae".encode("cp1251")
        key = b"harbour"
        scrambled = bytes((b + key[(j + 1) % len(key)]) % 256 for j, b in enumerate(plain))
        html = re.sub(r'(id="kelto-quest">)[^<]*', lambda m: m.group(1) + base64.b64encode(scrambled).decode(), html)
        damaged = os.path.join(self.dir, "damaged.html")
        with open(damaged, "w", encoding="utf-8") as page:
            page.write(html)
        p = self.page
        self.assertEqual(p.open(damaged), "failed")
        box = p.wait_box()
        self.assertTrue(box["text"].startswith("Квест в этом файле повреждён.\n"), box)
        self.assertEqual(box["caption"], "demo")  # the page's own name, as the player's file name

    def test_quest_text_is_never_markup(self):
        markup = "<img src=x onerror=alert(1)>"
        p = self.page
        p.open(self.quest("markup", markup, markup, "begin AddText('<b>жирный</b>'); end."))
        self.assertEqual(p.description(), markup)
        self.assertEqual(p.action(1)["text"], markup)
        p.click(1)
        p.idle()
        self.assertIn("<b>жирный</b>", p.description())
        self.assertEqual(p.js("return document.querySelectorAll('#Form1 img').length"), 1)  # the picture box's own
        self.assertEqual(p.js("return document.querySelectorAll('#Memo *, .action *').length"), 0)
        with self.assertRaises(NoAlertPresentException):
            self.driver.switch_to.alert.text

    def test_first_generation_quest_plays_by_ktplayers_rules(self):
        kt2 = os.path.join(self.dir, "old.kt2")
        subprocess.run([ARGS.write_quest, kt2], check=True)
        page = os.path.join(self.dir, "old.html")
        publish(kt2, page)
        p = self.page
        self.assertEqual(p.open(page), "game")
        self.assertEqual(self.driver.title, "old \u2014 ktplayer")
        self.assertEqual(p.description(), "Дверь закрыта. Ключ лежит рядом.")
        self.assertEqual(p.js("return [...document.querySelectorAll('#Memo .word')].map(w => w.textContent)"), ["Ключ"])
        self.assertEqual(p.action(1), {"text": "1. Войти", "shown": True, "enabled": True})
        p.press("1")
        wait_for(lambda: p.description() == "Вы внутри.", what="location 2")
        self.assertTrue(p.js("return document.getElementById('lblA2').hidden"))
        p.click(1)
        wait_for(lambda: p.description().startswith("Дверь"), what="location 1 again")
        p.press(Keys.F1)
        self.assertEqual(p.wait_box()["text"], "Автор квеста")
        p.answer("OK")
        p.press("2")
        wait_for(lambda: p.js("return !document.getElementById('closed').hidden"), what="the closing screen")

    def test_first_location_is_laid_out_as_the_desktop_window(self):
        with open(os.path.join(ARGS.source, "player", "main_window.cpp"), encoding="utf-8") as source:
            code = source.read()
        memo = [int(n) for n in re.search(r"kDescriptionRect\((\d+), (\d+), (\d+), (\d+)\)", code).groups()]
        img = [int(n) for n in re.search(r"img->setGeometry\((\d+), (\d+), (\d+), (\d+)\)", code).groups()]
        act = [int(n) for n in re.search(r"label->move\((\d+), (\d+) \+ (\d+) \* \(k - 1\)\)", code).groups()]
        size = [int(n) for n in re.search(r"setFixedSize\((\d+), (\d+)\)", code).groups()]
        for window in ("900,600", "1600,1000"):
            with self.subTest(window=window):
                driver = chromium(window)
                try:
                    p = Page(driver)
                    p.open(self.demo)
                    form = p.js("const r = document.getElementById('Form1').getBoundingClientRect();"
                                "return [r.left, r.top, r.width, r.height];")
                    scale = form[2] / size[0]
                    self.assertAlmostEqual(form[3] / size[1], scale, delta=0.01)

                    def rect(element):
                        r = p.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                                 "return [r.left, r.top, r.width, r.height];", element)
                        return [(r[0] - form[0]) / scale, (r[1] - form[1]) / scale, r[2] / scale, r[3] / scale]

                    for got, want in zip(rect("Memo"), memo):
                        self.assertAlmostEqual(got, want, delta=1.0)
                    for got, want in zip(rect("pictureBox"), img):
                        self.assertAlmostEqual(got, want, delta=1.0)
                    first = rect("lblA1")
                    self.assertAlmostEqual(first[0], act[0], delta=1.0)
                    self.assertAlmostEqual(first[1], act[1], delta=1.0)
                    p.press("1")
                    p.answer(text="Вася")
                    p.idle()
                    fourth = rect("lblA4")
                    self.assertAlmostEqual(fourth[1], act[1] + 3 * act[2], delta=1.0)
                finally:
                    driver.quit()

    def test_phone_gets_one_column_that_fits(self):
        driver = chromium("360,740", phone=True)
        try:
            p = Page(driver)
            p.open(self.demo)
            width = p.js("return window.innerWidth")
            self.assertEqual(width, 360)
            self.assertLessEqual(p.js("return document.documentElement.scrollWidth"), width)
            button = p.js("const r = document.getElementById('lblA1').getBoundingClientRect();"
                          "return [r.left, r.width, r.height];")
            self.assertGreaterEqual(button[2], 44)  # room for a finger
            self.assertGreater(button[1], width * 0.8)
            # Readable: no smaller than the desktop's text.
            self.assertGreaterEqual(p.js("return parseFloat(getComputedStyle(document.getElementById('Memo')).fontSize)"), 14)
            p.click(1)
            p.answer(text="Вася")
            p.idle()
            self.assertIn("Вася", p.description())
        finally:
            driver.quit()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--publish", required=True)
    parser.add_argument("--write-quest", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
