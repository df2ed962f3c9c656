#!/usr/bin/python3
"""The web page in headless Chromium on localhost (run by hand, never by ctest):
    /usr/bin/python3 bench/bench_web.py [--latency=MS] [SITE_DIR]   (default build-web/site)
(--latency: every request answered that much later, as from a host across a network)
prints the load to first interactive (navigation start to the window drawn and started, the
median of 10 cold loads) beside the same for a bare page that only fetches and compiles the
same .wasm (its loads in turn with the page's), a click to all captions shown (a check box
clicked through the same path as a mouse click: the event in the core, its answer applied to
the page; the median of 400), a pick (a pay grade chosen from its list, the same path; the
mean of 400 in one loop, as the browser's clock counts in steps of 0.1 ms), and the sizes of the core's .wasm and .js files."""
import functools
import http.server
import os
import statistics
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

args = [a for a in sys.argv[1:] if not a.startswith('--latency=')]
latency = float(next((a.split('=', 1)[1] for a in sys.argv[1:] if a.startswith('--latency=')), 0))
site = os.path.abspath(args[0] if args else 'build-web/site')


# The anchor: a page that fetches and compiles the core's .wasm and does nothing else.
BARE = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>bare</title>
<script type="module">
await WebAssembly.compileStreaming(fetch('js/quendril-core.wasm'));
performance.mark('quendril-ready');
document.documentElement.dataset.ready = 'true';
</script></head><body></body></html>"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path != '/bench-bare.html':
            return super().do_GET()
        self.send_response(200)
        self.send_header('Content-Type', 'text/html')
        self.send_header('Content-Length', str(len(BARE)))
        self.end_headers()
        self.wfile.write(BARE)

    def guess_type(self, path):
        return 'application/wasm' if str(path).endswith('.wasm') else super().guess_type(path)


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = 'http://127.0.0.1:%d/' % server.server_address[1]
o = Options()
for a in ('--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1000,800', '--disable-dev-shm-usage'):
    o.add_argument(a)
d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)


def wait_ready():
    for _ in range(400):
        t = d.execute_script('return document.documentElement.dataset.ready === "true" ? performance.now() : null')
        if t is not None:
            return
        time.sleep(0.01)
    raise SystemExit('the page did not start')


loads, bare, wasm_start = [], [], []
d.execute_cdp_cmd('Network.enable', {})
d.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
# The service worker would answer later loads from its cache: every load goes to the server.
d.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
if latency:
    d.execute_cdp_cmd('Network.emulateNetworkConditions',
                      {'offline': False, 'latency': latency, 'downloadThroughput': -1, 'uploadThroughput': -1})
for i in range(11):
    for page, times in ((url, loads), (url + 'bench-bare.html', bare)):
        d.get(page)
        wait_ready()
        # The moment the page was started, set by the page, from navigation start.
        ready = d.execute_script("return performance.getEntriesByName('quendril-ready')[0].startTime")
        if i:
            times.append(ready)  # the first loads warm the server and the browser up
            if times is loads:  # when the page asked for the .wasm, from navigation start
                wasm_start.append(d.execute_script(
                    "return performance.getEntriesByType('resource')"
                    ".find((e) => e.name.endsWith('/quendril-core.wasm')).startTime"))
d.get(url)
wait_ready()
clicks = d.execute_script("""
  const page = window.quendril, c = page.controller;
  const row = page.form.row('chk_Quarters');
  const times = [];
  for (let i = 0; i < 400; ++i) {
    const t0 = performance.now();
    c.act(row, null);
    times.push(performance.now() - t0);
  }
  return times;""")
picks = d.execute_script("""
  const page = window.quendril;
  const v = page.controller.view(page.form.row('cbx_PayGrade'));
  const t0 = performance.now();
  for (let i = 0; i < 400; ++i) v.onPick(5 + (i % 2));
  return (performance.now() - t0) / 400;""")
d.quit()
server.shutdown()
js = os.path.getsize(os.path.join(site, 'js', 'quendril-core.js'))
wasm = os.path.getsize(os.path.join(site, 'js', 'quendril-core.wasm'))
print('load to first interactive: median %.1f ms (min %.1f, max %.1f; target 300 ms)' %
      (statistics.median(loads), min(loads), max(loads)))
print('the .wasm requested at: median %.1f ms' % statistics.median(wasm_start))
print('bare page (fetch and compile the .wasm): median %.1f ms (min %.1f, max %.1f); ratio %.2f (target 1.5)' %
      (statistics.median(bare), min(bare), max(bare), statistics.median(loads) / statistics.median(bare)))
print('click to all captions shown: median %.3f ms (p90 %.3f; target 2 ms)' %
      (statistics.median(clicks), sorted(clicks)[int(len(clicks) * 0.9)]))
print('a pick (pay grade, two in turn): mean of 400 %.1f us (target 60 us)' % (picks * 1000))
print('quendril-core.wasm %d bytes, quendril-core.js %d bytes, together %.2f MB (aim 1.5 MB)' %
      (wasm, js, (wasm + js) / 1e6))
