#!/usr/bin/python3
"""The web page in headless Chromium on localhost (run by hand, never by ctest):
    /usr/bin/python3 bench/bench_web.py [SITE_DIR]   (default build-web/site)
prints the load to first interactive (navigation start to the window drawn and started, the
median of 10 cold loads), a click to all captions shown (a check box clicked through the same
path as a mouse click: the event in the core, its answer applied to the page; the median of
400), and the sizes of the core's .wasm and .js files."""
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

site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web/site')


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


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


loads = []
for i in range(11):
    d.execute_cdp_cmd('Network.enable', {})
    d.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    d.get(url)
    wait_ready()
    # The moment the page was started, set by the page, from navigation start.
    ready = d.execute_script("return performance.getEntriesByName('quendril-ready')[0].startTime")
    if i:
        loads.append(ready)  # the first load warms the server and the browser up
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
d.quit()
server.shutdown()
js = os.path.getsize(os.path.join(site, 'js', 'quendril-core.js'))
wasm = os.path.getsize(os.path.join(site, 'js', 'quendril-core.wasm'))
print('load to first interactive: median %.1f ms (min %.1f, max %.1f; target 300 ms)' %
      (statistics.median(loads), min(loads), max(loads)))
print('click to all captions shown: median %.3f ms (p90 %.3f; target 2 ms)' %
      (statistics.median(clicks), sorted(clicks)[int(len(clicks) * 0.9)]))
print('quendril-core.wasm %d bytes, quendril-core.js %d bytes, together %.2f MB (aim 1.5 MB)' %
      (wasm, js, (wasm + js) / 1e6))
