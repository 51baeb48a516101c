#!/usr/bin/env python3
"""Local HTTP server for end-to-end tests: serves one folder on 127.0.0.1 with a free port.

Usage: http_server.py <folder> <port file> <request log>

The port is written to <port file> (through a rename, so a reader never sees half of it) once the
server listens. Each request appends "<method> <path> range=<Range header>" to <request log>.

The first path element may choose how the file after it is served:
  /<file>             the file; a "Range: bytes=N-" request gets the rest from N (206)
  /404/<file>         always "404 Not Found"
  /drop/<file>        announces the whole length, sends half of the file, closes the connection
  /dropfirst/<file>   like /drop the first time this file is asked for, normally afterwards
  /stall/<file>       announces the whole length, sends half, then keeps the connection silent
  /slow/<file>        the whole file in 4 KiB pieces, 50 ms apart
  /noLength/<file>    the whole file without Content-Length, ended by closing the connection
"""
import http.server
import os
import sys
import threading
import time

folder, port_file, log_file = sys.argv[1], sys.argv[2], sys.argv[3]
log_lock = threading.Lock()
dropped_once = set()
stop = threading.Event()  # never set: a stalled answer waits until the server is stopped


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def do_HEAD(self):
        self.serve(head=True)

    def do_GET(self):
        self.serve(head=False)

    def serve(self, head):
        with log_lock, open(log_file, "a") as log:
            log.write(f"{self.command} {self.path} range={self.headers.get('Range', '')}\n")
        parts = self.path.split("?", 1)[0].lstrip("/").split("/", 1)
        mode, name = (parts[0], parts[1]) if len(parts) == 2 and parts[0] in MODES else ("", "/".join(parts))
        path = os.path.realpath(os.path.join(folder, name))
        if mode == "404" or not path.startswith(os.path.realpath(folder) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        if mode == "dropfirst":
            mode = "drop" if name not in dropped_once else ""
            dropped_once.add(name)

        start = 0
        rng = self.headers.get("Range", "")
        if mode == "" and rng.startswith("bytes=") and rng.endswith("-"):
            start = int(rng[6:-1])
            if start >= len(data):
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{len(data)}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {start}-{len(data) - 1}/{len(data)}")
        else:
            self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Accept-Ranges", "bytes")
        if mode == "noLength":
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(data) - start))
        self.end_headers()
        if head:
            return
        body = data[start:]
        if mode in ("drop", "stall"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if mode == "stall":
                stop.wait()
            self.close_connection = True
            self.connection.shutdown(2)
        elif mode == "slow":
            for i in range(0, len(body), 4096):
                self.wfile.write(body[i : i + 4096])
                self.wfile.flush()
                if stop.wait(0.05):
                    return
        else:
            self.wfile.write(body)


MODES = ("404", "drop", "dropfirst", "stall", "slow", "noLength")

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
