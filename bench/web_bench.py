"""The web player against references, in one run, printing ratios:

- the page's start to its first painted location, against a static page with
  the same picture and text, in headless Chromium (goal: 1.5x at most);
- fib(27) and a loop of a million steps in the player core as WebAssembly
  under node, against the native build (goal: 2.0x at most), and the cost of
  the Asyncify that lets boxes wait, against the same engine without it;
- the size of the page's player part: all but the quest and its media (goal:
  600 KB at most).
"""
import argparse
import base64
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import page_test  # noqa: E402  (its Chromium set-up)


def engine_times(command):
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return {name: float(ms) for name, ms in (line.split() for line in out.splitlines() if line.strip())}


def first_frame(path, runs=7):
    """Medians of the first frame's time (the page marks it in the frame's
    requestAnimationFrame) and of the browser's first contentful paint."""
    times, paints = [], []
    for _ in range(runs):
        driver = page_test.chromium()
        try:
            driver.get("file://" + path)
            page_test.wait_for(lambda: driver.execute_script("return document.documentElement.dataset.firstFrame"),
                               timeout=30, what="the first frame")
            times.append(float(driver.execute_script("return document.documentElement.dataset.firstFrame")))
            page_test.wait_for(lambda: driver.execute_script(
                "return performance.getEntriesByName('first-contentful-paint').length"), timeout=30, what="a paint")
            paints.append(float(driver.execute_script(
                "return performance.getEntriesByName('first-contentful-paint')[0].startTime")))
        finally:
            driver.quit()
    return statistics.median(times), statistics.median(paints)


STATIC_PAGE = """<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>static</title>
<style>body{margin:0} #f{position:relative;width:688px;height:447px;background:url("data:image/jpeg;base64,%(bg)s")}
#m{position:absolute;left:8px;top:8px;width:305px;height:137px;white-space:pre-wrap;font:11px sans-serif}
.a{position:absolute;left:24px;font:11px sans-serif;color:navy}</style></head>
<body><div id="f"><div id="m">%(text)s</div>%(actions)s</div>
<script>requestAnimationFrame(() => { document.documentElement.dataset.firstFrame = performance.now(); });</script>
</body></html>"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--wasm-plain", required=True)
    parser.add_argument("--publish", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    env = dict(os.environ)

    # Taken in turns, the median of each: a busy machine slows all three alike.
    runs = {"native": [], "wasm": [], "plain": []}
    for _ in range(5):
        for key, command in (("native", [args.native]), ("wasm", ["node", args.wasm]),
                             ("plain", ["node", args.wasm_plain])):
            runs[key].append(engine_times(command))
    native, wasm, plain = ({name: statistics.median(r[name] for r in runs[key]) for name in runs[key][0]}
                           for key in ("native", "wasm", "plain"))
    print("%-24s %10s %10s %10s %8s %8s" % ("case", "native ms", "wasm ms", "no-async", "ratio", "asyncify"))
    for name in native:
        print("%-24s %10.1f %10.1f %10.1f %7.2fx %7.2fx" % (
            name, native[name], wasm[name], plain[name], wasm[name] / native[name], wasm[name] / plain[name]))

    folder = tempfile.mkdtemp(prefix="kelto-bench-web-")
    page = os.path.join(folder, "demo.html")
    report = subprocess.run([args.publish, os.path.join(args.source, "examples", "demo.kti"), "-o", page],
                            capture_output=True, text=True, check=True, env=env).stdout
    player = re.search(r"(?:плеер|player): ([\d.]+) (?:КБ|KB)", report).group(1)
    print("player part of the page: %s KB (goal 600 KB)" % player)

    with open(os.path.join(args.source, "player", "resources", "background.jpg"), "rb") as f:
        bg = base64.b64encode(f.read()).decode()
    # The demo's first location, as the page shows it.
    text = ("Фонарщик\nКогда-то над площадью этого города каждую ночь горел большой огонь на башне. Теперь фонари "
            "погасли, и город тонет в темноте.")
    static = os.path.join(folder, "static.html")
    with open(static, "w", encoding="utf-8") as f:
        f.write(STATIC_PAGE % {"bg": bg, "text": text, "actions": '<div class="a" style="top:296px">Начать игру</div>'})
    ours, ours_paint = first_frame(page)
    reference, reference_paint = first_frame(static)
    print("first frame: page %.1f ms, static page %.1f ms, ratio %.2fx (goal 1.5x)" % (ours, reference,
                                                                                      ours / reference))
    print("first contentful paint: page %.1f ms, static page %.1f ms, ratio %.2fx" % (
        ours_paint, reference_paint, ours_paint / reference_paint))


if __name__ == "__main__":
    main()
