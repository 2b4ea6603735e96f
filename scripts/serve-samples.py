#!/usr/bin/env python3
"""Serves the bundled sample bulletins as a local bulletin archive, for trying downloads
without the internet: http://127.0.0.1:PORT/weather/data1/surface/syn/YYMMDDHH_syn.wmo

An observation time among the samples gets its file; any other time is answered 404, as a
real archive answers for a time it has no file of (the program then says so). With
--any-time, every other time gets the big sample (15 January 2024, 12 UTC) instead.
Listens on 127.0.0.1 only.
"""
import argparse
import http.server
import pathlib
import re

SAMPLES = pathlib.Path(__file__).resolve().parent.parent / "data" / "samples"
FALLBACK = SAMPLES / "big" / "24011512_syn.wmo"
PATH = re.compile(r"^/weather/data1/surface/syn/(\d{8}_syn\.wmo)$")


def samples():
    """The sample files by name, the big one included."""
    return {p.name: p for p in SAMPLES.rglob("*_syn.wmo") if p.is_file()}


class Archive(http.server.BaseHTTPRequestHandler):
    any_time = False
    files = {}

    def do_GET(self):
        match = PATH.match(self.path)
        sample = self.files.get(match.group(1)) if match else None
        if sample is None and match and self.any_time:
            sample = FALLBACK
        if sample is None:
            self.send_error(404, "Not Found")
            return
        body = sample.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("port", nargs="?", type=int, default=8000,
                        help="port on 127.0.0.1 (default 8000; 0: a free one, named at the start)")
    parser.add_argument("--any-time", action="store_true",
                        help="answer every other observation time with the big sample instead of 404")
    args = parser.parse_args()
    Archive.any_time = args.any_time
    Archive.files = samples()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Archive)
    port = server.server_address[1]  # the one given, or the free one port 0 asked for
    times = ", ".join(sorted(name[:8] for name in Archive.files))
    print(f"Bulletin archive on http://127.0.0.1:{port} (Ctrl+C ends it); times: {times}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass  # Ctrl+C is the way to end it, not a fault worth a traceback


if __name__ == "__main__":
    main()
