#!/usr/bin/env python3
"""HTTP server for the download tests and benchmarks, on 127.0.0.1 only.

Prints its port on the first line of standard output, then answers every connection
according to --mode until it is killed. Each request's bytes are appended to --log.

Modes: ok, upper (CONTENT-LENGTH), notfound, split-header (header alone first),
split-one (header and one body byte first), chunked, nolength, stall (half the body,
then waits for the client), reset (part of the body, then a TCP reset), longheader.
"""
import argparse
import socket
import struct
import sys
import time


def read_request(conn):
    data = b""
    conn.settimeout(10)
    while b"\r\n\r\n" not in data and len(data) < 65536:
        chunk = conn.recv(4096)
        if not chunk:
            break
        data += chunk
    return data


def header(status, fields):
    lines = [f"HTTP/1.1 {status}"] + fields + ["Connection: close", "", ""]
    return "\r\n".join(lines).encode()


def serve(conn, mode, body):
    length = f"Content-Length: {len(body)}"
    if mode == "notfound":
        page = b"<html><body><h1>Not Found</h1></body></html>"
        conn.sendall(header("404 Not Found", [f"Content-Length: {len(page)}", "Content-Type: text/html"]) + page)
    elif mode == "ok":
        conn.sendall(header("200 OK", [length]) + body)
    elif mode == "upper":
        conn.sendall(header("200 OK", [f"CONTENT-LENGTH: {len(body)}"]) + body)
    elif mode == "longheader":
        padding = [f"X-Padding-{i}: " + "p" * 60 for i in range(10)]
        conn.sendall(header("200 OK", padding + [length]) + body)
    elif mode == "split-header":
        conn.sendall(header("200 OK", [length]))
        time.sleep(0.3)
        conn.sendall(body)
    elif mode == "split-one":
        conn.sendall(header("200 OK", [length]) + body[:1])
        time.sleep(0.3)
        conn.sendall(body[1:])
    elif mode == "chunked":
        out = header("200 OK", ["Transfer-Encoding: chunked"])
        for i in range(0, len(body), 1000):
            part = body[i:i + 1000]
            out += b"%x\r\n" % len(part) + part + b"\r\n"
        conn.sendall(out + b"0\r\n\r\n")
    elif mode == "nolength":
        conn.sendall(header("200 OK", []) + body)
    elif mode == "stall":
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 2])
        conn.settimeout(30)
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
    elif mode == "reset":
        conn.sendall(header("200 OK", [length]) + body[: len(body) // 2])
        time.sleep(0.2)
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="ok")
    parser.add_argument("--file", default="")
    parser.add_argument("--log", default="")
    args = parser.parse_args()
    body = open(args.file, "rb").read() if args.file else b""

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    print(server.getsockname()[1], flush=True)
    server.settimeout(300)  # ends by itself if nobody comes
    while True:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            return
        request = read_request(conn)
        if args.log:
            with open(args.log, "ab") as log:
                log.write(request)
        try:
            serve(conn, args.mode, body)
        except OSError:
            pass


if __name__ == "__main__":
    sys.exit(main())
