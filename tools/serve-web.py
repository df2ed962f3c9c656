#!/usr/bin/python3
"""Serves the web page (build-web/site) on this machine, as ./build.sh web runs it:

    tools/serve-web.py [--port N] [--bind ADDRESS] [--directory SITE]

The port is --port, else QUENDRIL_WEB_PORT, else 8096. Every answer carries the headers the
site's _headers file names (the Content-Security-Policy with frame-ancestors, nosniff), as a
static host given that file sends them. Ctrl-C or SIGTERM ends it.
"""
import argparse
import errno
import functools
import http.server
import os
import signal
import sys

DEFAULT_PORT = 8096


def read_headers(site):
    """The headers of the _headers file's "/*" block, as (name, value) pairs."""
    path = os.path.join(site, '_headers')
    headers, in_block = [], False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            if not line[0].isspace():
                in_block = line.strip() == '/*'
                continue
            if in_block:
                name, _, value = line.strip().partition(':')
                headers.append((name.strip(), value.strip()))
    return headers


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def __init__(self, *args, site_headers=(), **kwargs):
        self.site_headers = site_headers
        super().__init__(*args, **kwargs)

    def end_headers(self):
        for name, value in self.site_headers:
            self.send_header(name, value)
        super().end_headers()


class SiteServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that drops a request it no longer needs (a reload while the offline
        # worker fetches the site) is no fault of the server's.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def port_number(text, source):
    try:
        port = int(text)
    except ValueError:
        port = -1
    if not 0 <= port <= 65535:
        sys.exit(f'serve-web: {source} {text!r} is not a port number (0 to 65535)')
    return port


def main():
    ap = argparse.ArgumentParser(description='Serves the Quendril web page on this machine.')
    ap.add_argument('--port', help=f'the port (default: QUENDRIL_WEB_PORT, else {DEFAULT_PORT})')
    ap.add_argument('--bind', default='127.0.0.1', help='the address to listen on (default 127.0.0.1)')
    ap.add_argument('--directory', default='build-web/site', help='the site folder (default build-web/site)')
    a = ap.parse_args()
    if a.port is not None:
        port = port_number(a.port, '--port')
    elif os.environ.get('QUENDRIL_WEB_PORT'):
        port = port_number(os.environ['QUENDRIL_WEB_PORT'], 'QUENDRIL_WEB_PORT')
    else:
        port = DEFAULT_PORT
    site = os.path.abspath(a.directory)
    try:
        headers = read_headers(site)
    except OSError as e:
        sys.exit(f'serve-web: cannot read the site\'s headers file: {e}')
    handler = functools.partial(SiteHandler, directory=site, site_headers=headers)
    try:
        server = SiteServer((a.bind, port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f'serve-web: port {port} on {a.bind} is in use (another server, or the page served '
                     f'already). Choose another: ./build.sh web --port N, or QUENDRIL_WEB_PORT=N.')
        sys.exit(f'serve-web: cannot listen on {a.bind} port {port}: {e.strerror}')
    host, port = server.server_address[:2]
    print(f'Quendril: http://{host}:{port}/ (Ctrl-C ends)', flush=True)
    # Asked to end (a session's end, kill, a service manager), it ends as Ctrl-C ends it, also
    # where it was started with Ctrl-C ignored (in the background of a script).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
