"""A mail server for the tests on 127.0.0.1: prints "PORT n" once it listens,
keeps every message it accepts as DIR/NNN.eml (with DIR/NNN.envelope: the
sender, then the recipients) and stops when its standard input closes.

  smtp_server.py DIR [--starttls CERT KEY] [--tls CERT KEY] [--auth USER PASS]
                     [--silent]
--silent accepts connections and never answers (for time-out tests)."""
import argparse
import logging
import os
import socket
import ssl
import sys
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".envelope", "w") as f:
            f.write("\n".join([envelope.mail_from] + list(envelope.rcpt_tos)) + "\n")
        return "250 Message accepted"


def context(cert, key):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    return ctx


def main():
    # The tests read their own results; the server's notes would only hide them.
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--starttls", nargs=2)
    p.add_argument("--tls", nargs=2)
    p.add_argument("--auth", nargs=2)
    p.add_argument("--silent", action="store_true")
    a = p.parse_args()
    port = free_port()

    if a.silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", port))
        listener.listen()
        held = []
        threading.Thread(target=lambda: [held.append(listener.accept()) for _ in iter(int, 1)], daemon=True).start()
        print("PORT %d" % port, flush=True)
        sys.stdin.read()
        return

    options = {}
    if a.auth:
        user, password = a.auth[0].encode(), a.auth[1].encode()

        def check(server, session, envelope, mechanism, data):
            ok = getattr(data, "login", None) == user and getattr(data, "password", None) == password
            return AuthResult(success=ok, handled=False)

        options.update(authenticator=check, auth_required=True, auth_require_tls=bool(a.starttls))
    if a.starttls:
        options.update(tls_context=context(*a.starttls), require_starttls=True)
    controller_options = {}
    if a.tls:
        controller_options["ssl_context"] = context(*a.tls)
    controller = Controller(Keeper(a.folder), hostname="127.0.0.1", port=port, **controller_options, **options)
    controller.start()
    print("PORT %d" % port, flush=True)
    sys.stdin.read()
    controller.stop()


main()
