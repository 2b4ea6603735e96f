#!/usr/bin/env python3
"""HTTP(S) server for the download tests and benchmarks, on 127.0.0.1 only.

Prints its port on the first line of standard output, then answers every connection (each
in a thread of its own) until it is killed. Each request's bytes are appended to --log.

The first segment of the requested path picks the behaviour, so one server serves a whole
table of cases: /cut/24011512_syn.wmo answers with a cut body. A path whose first segment
is no mode gets --mode (default ok). With --tls-cert and --tls-key it speaks HTTPS.

Modes:
  ok            200 with Content-Length          http10      HTTP/1.0, no length, close
  upper         CONTENT-LENGTH in capitals       chunked     chunked transfer coding
  gzip          Content-Encoding: gzip           deflate     Content-Encoding: deflate
  r301, r302    redirect to /ok/... on this server
  loop          redirect to itself, for ever     downgrade   redirect to http:// (for HTTPS)
  s500, s403    that status with a short page    notfound    404 with a short page
  gone          410                              s404endless 404 with an endless body
  endlessheader header lines without end         cut         Content-Length, a tenth of the body
  overlong      Content-Length: 500, endless body
  chunkcut      chunked without the last chunk   badchunk    a good chunk, then a malformed size
  endless       200 without length, endless      silent      accepts, reads, never answers
  drip          200 with length, 1 KB every 50 ms
  stall         half the body, then waits        reset       part of the body, then a TCP reset
  s401endless   401 with an endless body         s407endless 407 (as a proxy) with an endless body
  twolengths    two Content-Length headers, the smaller first
  partial       206 Partial Content with half the body
  empty         200 with Content-Length: 0       login       200 with a short HTML login page
  gzipflush     gzip, flushed but never finished, no length, close
  gzipcutlen    gzip, flushed but never finished, its length announced
  http10cut     HTTP/1.0 without length, closed after the first bulletin's end-of-text mark
  http10mid     HTTP/1.0 without length, closed inside a bulletin
  slowbytes     200 with length, one byte every half second
  trickle       200 chunked, 4 KB every 100 ms for ever
  bomb          gzip, chunked, compressed zeros without end
  biglocation   302 with an 8 MB Location header
"""
import argparse
import gzip
import socket
import ssl
import struct
import sys
import threading
import time
import zlib

MODES = {
    "ok", "http10", "upper", "chunked", "gzip", "deflate", "r301", "r302", "loop", "downgrade",
    "s500", "s403", "notfound", "gone", "s404endless", "endlessheader", "cut", "overlong",
    "chunkcut", "badchunk", "endless", "silent", "drip", "stall", "reset",
    "s401endless", "s407endless", "twolengths", "partial", "empty", "login", "gzipflush", "gzipcutlen",
    "http10cut", "http10mid", "slowbytes", "trickle", "bomb", "biglocation",
}
LOG_LOCK = threading.Lock()
FILLER = (b"10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n" * 1200)[:65536]


def read_request(conn):
    data = b""
    conn.settimeout(10)
    while b"\r\n\r\n" not in data and len(data) < 65536:
        chunk = conn.recv(4096)
        if not chunk:
            break
        data += chunk
    return data


def header(status, fields, version="HTTP/1.1"):
    lines = [f"{version} {status}"] + fields + ["Connection: close", "", ""]
    return "\r\n".join(lines).encode()


def endless(conn, first=b""):
    conn.sendall(first)
    while True:
        conn.sendall(FILLER)


def chunks(body, size=1000):
    return b"".join(b"%x\r\n" % len(body[i:i + size]) + body[i:i + size] + b"\r\n" for i in range(0, len(body), size))


def page(conn, status, text):
    body = f"<html><body><h1>{text}</h1></body></html>".encode()
    conn.sendall(header(status, [f"Content-Length: {len(body)}", "Content-Type: text/html"]) + body)


def serve(conn, mode, rest, body, args):
    length = f"Content-Length: {len(body)}"
    if mode == "ok":
        conn.sendall(header("200 OK", [length]) + body)
    elif mode == "http10":
        conn.sendall(header("200 OK", [], "HTTP/1.0") + body)
    elif mode == "upper":
        conn.sendall(header("200 OK", [f"CONTENT-LENGTH: {len(body)}"]) + body)
    elif mode == "chunked":
        conn.sendall(header("200 OK", ["Transfer-Encoding: chunked"]) + chunks(body) + b"0\r\n\r\n")
    elif mode in ("gzip", "deflate"):
        packed = gzip.compress(body) if mode == "gzip" else zlib.compress(body)
        conn.sendall(header("200 OK", [f"Content-Encoding: {mode}", f"Content-Length: {len(packed)}"]) + packed)
    elif mode in ("r301", "r302"):
        status = "301 Moved Permanently" if mode == "r301" else "302 Found"
        conn.sendall(header(status, ["Location: /ok/" + rest, "Content-Length: 0"]))
    elif mode == "loop":
        conn.sendall(header("302 Found", ["Location: /loop/" + rest, "Content-Length: 0"]))
    elif mode == "downgrade":
        conn.sendall(header("302 Found", [f"Location: http://127.0.0.1:{args.port}/ok/{rest}",
                                          "Content-Length: 0"]))
    elif mode == "s500":
        page(conn, "500 Internal Server Error", "Internal Server Error")
    elif mode == "s403":
        page(conn, "403 Forbidden", "Forbidden")
    elif mode == "notfound":
        page(conn, "404 Not Found", "Not Found")
    elif mode == "gone":
        page(conn, "410 Gone", "Gone")
    elif mode == "s404endless":
        endless(conn, header("404 Not Found", ["Content-Type: text/html"]))
    elif mode == "endlessheader":
        conn.sendall(b"HTTP/1.1 200 OK\r\n")
        line = b"X-Padding: " + b"p" * 100 + b"\r\n"
        while True:
            conn.sendall(line * 500)
    elif mode == "cut":
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 10])
    elif mode == "overlong":
        endless(conn, header("200 OK", ["Content-Length: 500"]))
    elif mode == "chunkcut":
        # Cut inside the body, as a broken connection would.
        conn.sendall(header("200 OK", ["Transfer-Encoding: chunked"]) + chunks(body[: len(body) // 2]))
    elif mode == "badchunk":
        part = body[:300]
        conn.sendall(header("200 OK", ["Transfer-Encoding: chunked"]) + b"%x\r\n" % len(part) + part + b"\r\n"
                     + b"zz\r\n" + body[300:])
        time.sleep(0.5)
    elif mode == "endless":
        endless(conn, header("200 OK", []))
    elif mode == "silent":
        conn.settimeout(60)
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
    elif mode == "drip":
        conn.sendall(header("200 OK", [length]))
        for i in range(0, len(body), 1024):
            conn.sendall(body[i:i + 1024])
            time.sleep(0.05)
    elif mode == "halves":
        # The body in two parts with a pause between: at least two blocks reach the client.
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 2])
        time.sleep(0.3)
        conn.sendall(body[len(body) // 2:])
    elif mode == "stall":
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 2])
        conn.settimeout(30)
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
    elif mode == "s401endless":
        endless(conn, header("401 Unauthorized", ["WWW-Authenticate: Basic realm=\"archive\"",
                                                  "Content-Type: text/html"]))
    elif mode == "s407endless":
        endless(conn, header("407 Proxy Authentication Required", ["Proxy-Authenticate: Basic realm=\"proxy\"",
                                                                   "Content-Type: text/html"]))
    elif mode == "twolengths":
        conn.sendall(header("200 OK", [f"Content-Length: {len(body) // 2}", length]) + body)
    elif mode == "partial":
        half = body[: len(body) // 2]
        conn.sendall(header("206 Partial Content", [f"Content-Length: {len(half)}",
                                                    f"Content-Range: bytes 0-{len(half) - 1}/{len(body)}"]) + half)
    elif mode == "empty":
        conn.sendall(header("200 OK", ["Content-Length: 0"]))
    elif mode == "login":
        page_body = b"<html><body><form action=/login><input name=user></form></body></html>\n"
        conn.sendall(header("200 OK", [f"Content-Length: {len(page_body)}", "Content-Type: text/html"]) + page_body)
    elif mode in ("gzipflush", "gzipcutlen"):
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        packed = packer.compress(body) + packer.flush(zlib.Z_SYNC_FLUSH)
        fields = ["Content-Encoding: gzip"] + ([f"Content-Length: {len(packed)}"] if mode == "gzipcutlen" else [])
        conn.sendall(header("200 OK", fields) + packed)
    elif mode == "http10cut":
        end = body.find(b"\x03")
        conn.sendall(header("200 OK", [], "HTTP/1.0") + body[: end + 1])
    elif mode == "http10mid":
        conn.sendall(header("200 OK", [], "HTTP/1.0") + body[: len(body) // 2])
    elif mode == "slowbytes":
        conn.sendall(header("200 OK", [length]))
        for i in range(len(body)):
            conn.sendall(body[i:i + 1])
            time.sleep(0.5)
    elif mode == "trickle":
        conn.sendall(header("200 OK", ["Transfer-Encoding: chunked"]))
        while True:
            conn.sendall(b"1000\r\n" + FILLER[:4096] + b"\r\n")
            time.sleep(0.1)
    elif mode == "bomb":
        conn.sendall(header("200 OK", ["Content-Encoding: gzip", "Transfer-Encoding: chunked"]))
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        zeros = b"\0" * (1 << 20)
        while True:
            piece = packer.compress(zeros) + packer.flush(zlib.Z_SYNC_FLUSH)
            conn.sendall(b"%x\r\n" % len(piece) + piece + b"\r\n")
    elif mode == "biglocation":
        conn.sendall(b"HTTP/1.1 302 Found\r\nLocation: /" + b"a" * (8 << 20) + b"\r\nContent-Length: 0\r\n\r\n")
    elif mode == "reset":
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 2])
        time.sleep(0.2)
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


def handle(conn, args, body, context):
    try:
        if context is not None:
            conn = context.wrap_socket(conn, server_side=True)
        request = read_request(conn)
        if args.log:
            with LOG_LOCK, open(args.log, "ab") as log:
                log.write(request)
        target = request.split(b" ", 2)[1].decode("latin-1") if request.count(b" ") >= 2 else "/"
        segments = target.lstrip("/").split("/", 1)
        if segments[0] in MODES:
            mode, rest = segments[0], segments[1] if len(segments) > 1 else ""
        else:
            mode, rest = args.mode, target.rsplit("/", 1)[-1]
        serve(conn, mode, rest, body, args)
    except (OSError, ssl.SSLError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="ok")
    parser.add_argument("--file", default="")
    parser.add_argument("--log", default="")
    parser.add_argument("--tls-cert", default="")
    parser.add_argument("--tls-key", default="")
    args = parser.parse_args()
    body = open(args.file, "rb").read() if args.file else b""
    context = None
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    args.port = server.getsockname()[1]
    print(args.port, flush=True)
    server.settimeout(300)  # ends by itself if nobody comes
    while True:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            return
        threading.Thread(target=handle, args=(conn, args, body, context), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
