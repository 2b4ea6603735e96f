#!/usr/bin/env python3
"""The sample archive script as a user runs it: --help, a sample's time, times it has no
file of, paths that are no bulletin, and --any-time. Each server listens on a free port."""
import pathlib
import subprocess
import sys
import unittest
import urllib.error
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "serve-samples.py"
SAMPLES = ROOT / "data" / "samples"
SYN = "/weather/data1/surface/syn/"


class Server:
    """serve-samples.py on port 0; the port is read from its first line."""

    def __init__(self, *args):
        self.process = subprocess.Popen([sys.executable, str(SCRIPT), "0", *args],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.split("http://127.0.0.1:")[1].split()[0])

    def get(self, path):
        """(status, body) of a GET."""
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}{path}", timeout=10) as reply:
                return reply.status, reply.read()
        except urllib.error.HTTPError as e:
            return e.code, b""

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


class ServeSamples(unittest.TestCase):
    def test_help_shows_the_usage(self):
        done = subprocess.run([sys.executable, str(SCRIPT), "--help"], capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("usage:", done.stdout)
        self.assertIn("--any-time", done.stdout)

    def test_answers(self):
        big = (SAMPLES / "big" / "24011512_syn.wmo").read_bytes()
        small = next(SAMPLES.glob("*_syn.wmo"))
        cases = [
            # (server arguments, path, status, body or None, why)
            ([], SYN + "24011512_syn.wmo", 200, big, "the big sample's time"),
            ([], SYN + small.name, 200, small.read_bytes(), "a small sample's time"),
            ([], SYN + "99123100_syn.wmo", 404, None, "a time without a sample"),
            ([], SYN + "24011513_syn.wmo", 404, None, "the hour after a sample"),
            ([], "/other/24011512_syn.wmo", 404, None, "not the archive's folder"),
            ([], SYN + "2401151_syn.wmo", 404, None, "not a bulletin name"),
            (["--any-time"], SYN + "99123100_syn.wmo", 200, big, "any time gets the big sample"),
            (["--any-time"], SYN + small.name, 200, small.read_bytes(), "a sample's own time still its own"),
            (["--any-time"], "/favicon.ico", 404, None, "not a bulletin even then"),
        ]
        servers = {}  # one server for each set of arguments
        try:
            for args, path, status, body, why in cases:
                with self.subTest(why):
                    if tuple(args) not in servers:
                        servers[tuple(args)] = Server(*args)
                    got_status, got_body = servers[tuple(args)].get(path)
                    self.assertEqual(got_status, status)
                    if body is not None:
                        self.assertEqual(got_body, body)
        finally:
            for server in servers.values():
                server.close()


if __name__ == "__main__":
    unittest.main()
