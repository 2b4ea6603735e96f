#!/usr/bin/env python3
"""Serves the bundled sample bulletins as a local bulletin archive, for trying downloads
without the internet: http://127.0.0.1:PORT/weather/data1/surface/syn/YYMMDDHH_syn.wmo

A name that is among the samples gets that file; any other observation time gets the big
sample (15 January 2024, 12 UTC), so every date the program offers can be tried.
Listens on 127.0.0.1 only. Usage: python3 scripts/serve-samples.py [PORT]  (default 8000)
"""
import http.server
import pathlib
import re
import sys

SAMPLES = pathlib.Path(__file__).resolve().parent.parent / "data" / "samples"
FALLBACK = SAMPLES / "big" / "24011512_syn.wmo"
PATH = re.compile(r"^/weather/data1/surface/syn/(\d{8}_syn\.wmo)$")


class Archive(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        match = PATH.match(self.path)
        if not match:
            self.send_error(404, "Not Found")
            return
        sample = SAMPLES / match.group(1)
        body = (sample if sample.is_file() else FALLBACK).read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    print(f"Bulletin archive on http://127.0.0.1:{port} (Ctrl+C ends it)", flush=True)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), Archive).serve_forever()
